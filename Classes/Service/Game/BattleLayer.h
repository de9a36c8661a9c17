#pragma once

// The battle layer that the battle controller and the map world drive: the layer the map's root
// goes into, the home screen's parent and the owner of the battle's timelines.
class GameLayer;
