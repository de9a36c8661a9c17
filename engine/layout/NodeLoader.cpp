/*
 * Makes a node from its layout description and applies the properties. loadNode runs the steps in
 * a fixed order: createNode, then size, anchor and position, then each remaining property through
 * onHandleProperty. Derived loaders override single steps, and this base handles the properties
 * shared by all types.
 */
#include "engine/layout/NodeLoader.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutNodeInfo.h"
#include "engine/layout/LayoutValues.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The pointer leads into `info` and is good only as long as `info` lives unchanged. Null means the
// layout does not set the property.
const Value* findProperty(const LayoutNodeInfo& info, const char* name)
{
    auto it = info.properties.find(name);
    return it == info.properties.end() ? nullptr : &it->second;
}

// A missing unit counts as points.
bool inPercent(const LayoutNodeInfo& info, const char* unitProperty)
{
    const Value* unit = findProperty(info, unitProperty);
    return unit && unit->asString() == "percent";
}

// Must name the same properties that applyGeometry reads. One missing here would also be offered
// to onHandleProperty, which the base does not take and loadNode would log.
bool isGeometry(const std::string& name)
{
    return name == "size" || name == "sizeUnit" || name == "anchor" || name == "ignoreAnchor" || name == "position" ||
           name == "positionUnit";
}

} // namespace

NodeLoader* NodeLoader::loader()
{
    auto* loader = new NodeLoader();
    loader->autorelease();
    return loader;
}

Node* NodeLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& /*info*/, const Size& /*parentSize*/,
                             LayoutReader* /*reader*/)
{
    return Node::create();
}

Node* NodeLoader::loadNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader)
{
    Node* node = createNode(parent, info, parentSize, reader);
    if (!node) {
        ENGINE_TRACE("layout node %s (%s) could not be made", info.path.c_str(), info.type.c_str());
        return nullptr;
    }
    // Geometry goes first so that the handlers below work on a node that already has its size,
    // whatever order the properties come in.
    applyGeometry(node, info, parentSize);
    for (const auto& [name, value] : info.properties) {
        if (isGeometry(name)) continue;
        // A property nobody takes costs a log line, not the node.
        if (!onHandleProperty(node, name, value)) {
            ENGINE_TRACE("layout node %s: its loader does not take property \"%s\"", info.path.c_str(), name.c_str());
        }
    }
    return node;
}

// Properties the layout leaves out keep the values the node was made with. A percent size of [50,
// 25] in a parent of 480 x 320 gives 240 x 80; percent positions are worked out the same way.
void NodeLoader::applyGeometry(Node* node, const LayoutNodeInfo& info, const Size& parentSize)
{
    if (const Value* size = findProperty(info, "size")) {
        Size value = layoutSize(*size);
        if (inPercent(info, "sizeUnit"))
            value = {parentSize.width * value.width / 100.0f, parentSize.height * value.height / 100.0f};
        setNodeSize(node, value);
    }
    if (const Value* anchor = findProperty(info, "anchor")) node->setAnchorPoint(layoutPoint(*anchor));
    if (const Value* ignore = findProperty(info, "ignoreAnchor"))
        node->setIgnoreAnchorPointForPosition(ignore->asBool());
    if (const Value* position = findProperty(info, "position")) {
        Vec2 value = layoutPoint(*position);
        if (inPercent(info, "positionUnit"))
            value = {parentSize.width * value.x / 100.0f, parentSize.height * value.y / 100.0f};
        node->setPosition(value);
    }
}

bool NodeLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    if (name == "scale") {
        Vec2 scale = layoutScale(value);
        node->setScaleX(scale.x);
        node->setScaleY(scale.y);
    } else if (name == "rotation") {
        node->setRotation(value.asFloat());
    } else if (name == "visible") {
        node->setVisible(value.asBool());
    } else if (name == "tag") {
        node->setTag(value.asInt());
    } else if (name == "z") {
        node->setLocalZOrder(value.asInt());
    } else if (name == "opacity") {
        // The cast keeps only the low 8 bits, so it relies on the 0..255 range that the opacity
        // rule sets.
        node->setOpacity(static_cast<uint8_t>(value.asInt()));
    } else if (name == "colour") {
        node->setColor(layoutColour(value));
    } else if (name == "name") {
        node->setName(value.asString());
    } else {
        // False lets the caller know the name was not taken; a derived loader that passes its
        // unknown names on here should return this result.
        return false;
    }
    return true;
}

void NodeLoader::setNodeSize(Node* node, const Size& size)
{
    node->setContentSize(size);
}

void NodeLoader::addLoadedChild(Node* node, Node* child)
{
    node->addChild(child);
}

bool NodeLoader::bindSelector(Node* /*node*/, Ref* /*target*/, const ControlHandler& /*handler*/, int /*controlEvents*/)
{
    return false;
}

} // namespace engine
