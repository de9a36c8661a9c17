/*
 * Stands in for drawing into a texture by recording which sprites a node would draw. create sets
 * up a child sprite covering the whole area. draw visits the node with a temporary Renderer, then
 * copies the state of each recorded sprite into _drawn, which grows with each call.
 */
#include "engine/widgets/RenderTexture.h"

#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* texture = new RenderTexture();
    const Size size(static_cast<float>(width), static_cast<float>(height));
    texture->setContentSize(size);
    texture->_sprite = Sprite::create();
    texture->_sprite->setTexture(kTextureName);
    texture->_sprite->setTextureRect(Rect(Vec2::ZERO, size));
    texture->_sprite->setAnchorPoint(Vec2::ZERO);
    texture->addChild(texture->_sprite);
    texture->autorelease();
    return texture;
}

void RenderTexture::draw(Node* node)
{
    if (!node) return;
    // Holds the node until its draw records, which point at nodes, have been read; the release at
    // the end balances it.
    node->retain();
    Renderer renderer;
    node->visit(&renderer);
    renderer.render();
    for (const Renderer::DrawRecord& record : renderer.getDrawRecords()) {
        auto* sprite = dynamic_cast<const Sprite*>(record.node);
        // Records of other node types are left out.
        if (!sprite) continue;
        DrawnSprite drawn;
        drawn.textureName = sprite->getTextureName();
        drawn.frameName = sprite->getSpriteFrameName();
        drawn.textureRect = sprite->getTextureRect();
        const Node* parent = sprite->getParent();
        // A sprite's position is relative to its parent, so the parent converts it; without a
        // parent it is used as it is.
        drawn.position = parent ? parent->convertToWorldSpace(sprite->getPosition()) : sprite->getPosition();
        drawn.rotation = sprite->getRotation();
        drawn.scaleX = sprite->getScaleX();
        drawn.scaleY = sprite->getScaleY();
        drawn.flippedX = sprite->isFlippedX();
        drawn.flippedY = sprite->isFlippedY();
        drawn.opacity = sprite->getOpacity();
        _drawn.push_back(drawn);
    }
    node->release();
}

} // namespace engine
