#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Sprite;

// A node that nodes are drawn into, headless: drawing a node visits its subtree and records, for
// every sprite drawn, what it shows and where (in the texture's space, which is the drawn tree's
// world space). The texture is shown by a sprite of the texture's size, the node's child.
class RenderTexture : public Node {
public:
    static constexpr const char* kTextureName = "<render texture>";

    struct DrawnSprite {
        std::string textureName;
        std::string frameName;
        Rect textureRect;
        Vec2 position; // of the sprite's anchor point
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        bool flippedX = false;
        bool flippedY = false;
        uint8_t opacity = 255;
    };

    // Autoreleased.
    static RenderTexture* create(int width, int height);

    // Draws the node and its subtree into the texture (the node is not kept).
    void draw(Node* node);
    using Node::draw;
    // Empties the texture.
    void clear() { _drawn.clear(); }
    const std::vector<DrawnSprite>& getDrawnSprites() const { return _drawn; }
    // The sprite that shows the texture; not retained for the caller.
    Sprite* getSprite() const { return _sprite; }

protected:
    RenderTexture() = default;

private:
    Sprite* _sprite = nullptr; // a child
    std::vector<DrawnSprite> _drawn;
};

} // namespace engine
