/*
 * Builds a progress timer in two stages. createNode reads the picture straight from the node's
 * property map, because the timer is created around its sprite, and onHandleProperty then applies
 * the timer's own settings one by one and leaves the rest to NodeLoader.
 */
#include "engine/layout/ProgressTimerLoader.h"

#include "engine/base/Value.h"
#include "engine/layout/LayoutNodeInfo.h"
#include "engine/layout/LayoutValues.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"

namespace engine {

ProgressTimerLoader* ProgressTimerLoader::loader()
{
    auto* loader = new ProgressTimerLoader();
    loader->autorelease();
    return loader;
}

Node* ProgressTimerLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& info, const Size& /*parentSize*/,
                                      LayoutReader* /*reader*/)
{
    // A missing picture is logged by the sprite; the timer is still made over an empty sprite.
    Sprite* sprite = Sprite::create();
    auto frame = info.properties.find("frame");
    auto texture = info.properties.find("texture");
    // "frame" wins when both are given; "texture" is then ignored.
    if (frame != info.properties.end()) {
        sprite->setSpriteFrame(frame->second.asString());
    } else if (texture != info.properties.end()) {
        sprite->setTexture(texture->second.asString());
    }
    return ProgressTimer::create(sprite);
}

bool ProgressTimerLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    auto* timer = dynamic_cast<ProgressTimer*>(node);
    if (!timer) return NodeLoader::onHandleProperty(node, name, value);
    // Answering true without acting marks the name as handled, so NodeLoader is not asked about
    // it.
    if (name == "frame" || name == "texture") return true; // taken when it was made
    if (name == "progressType") {
        // Anything except exactly "bar" gives a radial timer, an empty or misspelt value included.
        timer->setType(value.asString() == "bar" ? ProgressTimer::Type::BAR : ProgressTimer::Type::RADIAL);
    } else if (name == "percentage") {
        timer->setPercentage(value.asFloat());
    } else if (name == "midpoint") {
        timer->setMidpoint(layoutPoint(value));
    } else if (name == "barChangeRate") {
        timer->setBarChangeRate(layoutPoint(value));
    } else if (name == "reverse") {
        timer->setReverseDirection(value.asBool());
    } else {
        return NodeLoader::onHandleProperty(node, name, value);
    }
    return true;
}

} // namespace engine
