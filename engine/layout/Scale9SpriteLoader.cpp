/*
 * Builds a nine-slice sprite whose picture and insets are read together in createNode, since the
 * insets belong to the picture; onHandleProperty later only swallows those names and passes the
 * others to NodeLoader.
 */
#include "engine/layout/Scale9SpriteLoader.h"

#include "engine/base/Value.h"
#include "engine/layout/LayoutNodeInfo.h"
#include "engine/layout/LayoutValues.h"
#include "engine/widgets/Scale9Sprite.h"

namespace engine {

Scale9SpriteLoader* Scale9SpriteLoader::loader()
{
    auto* loader = new Scale9SpriteLoader();
    loader->autorelease();
    return loader;
}

Node* Scale9SpriteLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& info, const Size& /*parentSize*/,
                                     LayoutReader* /*reader*/)
{
    Scale9Sprite* sprite = Scale9Sprite::create();
    auto insets = info.properties.find("capInsets");
    // Without "capInsets" a zero rectangle is handed on, in both branches below.
    Rect capInsets = insets == info.properties.end() ? Rect::ZERO : layoutRect(insets->second);
    auto frame = info.properties.find("frame");
    auto texture = info.properties.find("texture");
    if (frame != info.properties.end()) {
        // A frame takes its insets in the same call, while a texture gets them in a second call
        // once it is set. "frame" wins over "texture".
        sprite->setSpriteFrame(frame->second.asString(), capInsets);
    } else if (texture != info.properties.end()) {
        sprite->setTexture(texture->second.asString());
        sprite->setCapInsets(capInsets);
    }
    return sprite;
}

bool Scale9SpriteLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    if (name == "frame" || name == "texture" || name == "capInsets") return true; // taken when it was made
    return NodeLoader::onHandleProperty(node, name, value);
}

} // namespace engine
