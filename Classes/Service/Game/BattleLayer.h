#pragma once

// The battle layer that the battle controller and the map world drive: the layer the map's root
// goes into, the home screen's parent and the owner of the battle's timelines. Until the battle
// layer itself is built, the placeholder stands in for it; swapping the alias for the real class
// is the only change the controller and the map world need.
class PlaceholderGameLayer;
using GameLayer = PlaceholderGameLayer;
