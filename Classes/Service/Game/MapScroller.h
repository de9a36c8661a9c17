#pragma once

namespace engine {
class Layer;
class TMXTiledMap;
} // namespace engine

class MapService;

// Scrolls the tower of the map world it is made for after the hero: the front container moves
// down toward the layer height that puts the hero at screen height 540 (at the square root of a
// third of the distance, at most 3 units per 1/60 s; a higher target is reached only by a snap
// within one step's travel), clamped to the tower; the middle containers follow at 0.6 and 0.3
// of it and their two copies repeat endlessly; a segment is appended before the top of the tower
// comes into view; shapes that left the bottom of the screen are dropped. Made for one call on a
// MapService it does not own.
class MapScroller {
public:
    explicit MapScroller(MapService& map) : map(map) {}

    // dt in seconds, or negative for a single full step that moves the layers even at a map end.
    void move(float dt);
    void updateTMXLayer();

private:
    float scrollStep(float y, float target, float frames);
    void setLayersY(float y);
    void placeMiddleCopies(engine::Layer* container, engine::TMXTiledMap* (&copies)[2], bool facingRight);
    void dropShapesBelowScreen();
    void appendWhileScrolling(float y);
    bool heroFacingRight() const;

    MapService& map;
};
