/*
 * Creates an empty sprite and gives it its picture and flips afterwards, property by property;
 * names it does not know go to NodeLoader.
 */
#include "engine/layout/SpriteLoader.h"

#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteLoader* SpriteLoader::loader()
{
    auto* loader = new SpriteLoader();
    loader->autorelease();
    return loader;
}

Node* SpriteLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& /*info*/, const Size& /*parentSize*/,
                               LayoutReader* /*reader*/)
{
    return Sprite::create();
}

bool SpriteLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return NodeLoader::onHandleProperty(node, name, value);
    // Picture properties are applied as they arrive, so when a node has both "frame" and "texture"
    // both setters run, in the order the properties are handed over.
    if (name == "frame") {
        sprite->setSpriteFrame(value.asString());
    } else if (name == "texture") {
        sprite->setTexture(value.asString());
    } else if (name == "flipX") {
        sprite->setFlippedX(value.asBool());
    } else if (name == "flipY") {
        sprite->setFlippedY(value.asBool());
    } else {
        return NodeLoader::onHandleProperty(node, name, value);
    }
    return true;
}

} // namespace engine
