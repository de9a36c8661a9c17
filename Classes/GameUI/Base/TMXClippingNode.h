#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class ClippingNode;
class LayerColor;
class RenderTexture;
class Sprite;
class TMXLayer;
class TMXTiledMap;
} // namespace engine

// A clipping node cut out by a tile map: every tile of each layer whose property "noClipping" is 0
// is drawn, flips and rotation honoured, into a render texture of the map's size, which is the
// stencil (alpha threshold 0.2). Nodes added with addObject show only where the tiles are. With the
// settings-file key "TMXClipping" non-zero, a white layer of opacity 100 shows the clipped area.
class TMXClippingNode : public engine::Node {
public:
    static constexpr float kAlphaThreshold = 0.2f;
    static constexpr uint8_t kOverlayOpacity = 100;

    // Autoreleased; null with a log line when the map cannot be read.
    static TMXClippingNode* create(const std::string& tmxFile);

    // Shows the node under the clipped content (the node is retained as a child).
    void addObject(engine::Node* node);

    engine::ClippingNode* getClippingNode() const { return _clipper; }
    engine::RenderTexture* getStencilContent() const { return _stencil; }
    // Null unless the overlay is switched on.
    engine::LayerColor* getOverlay() const { return _overlay; }

    // Places a tile sprite's flips and rotation for the gid's flag bits.
    static void applyTileFlags(engine::Sprite* sprite, uint32_t flags);

protected:
    TMXClippingNode() = default;

private:
    bool initWithMap(engine::TMXTiledMap* map);
    void drawLayer(engine::TMXTiledMap* map, engine::TMXLayer* layer);

    engine::ClippingNode* _clipper = nullptr;   // a child
    engine::RenderTexture* _stencil = nullptr;  // the clipper's stencil
    engine::LayerColor* _overlay = nullptr;     // a child of the clipper, when on
};
