/*
 * Creates object groups and looks up their objects and properties by name.
 */
#include "engine/tilemap/TMXObjectGroup.h"

namespace engine {

TMXObjectGroup* TMXObjectGroup::create(const std::string& groupName)
{
    auto* group = new TMXObjectGroup(groupName);
    group->autorelease();
    return group;
}

ValueMap TMXObjectGroup::getObject(const std::string& objectName) const
{
    for (const Value& object : _objects) {
        const ValueMap& map = object.asValueMap();
        auto it = map.find("name");
        // An entry without a "name" is passed over, since callers can add or change objects
        // through the mutable list.
        if (it != map.end() && it->second.asString() == objectName) return map;
    }
    return ValueMap();
}

const Value& TMXObjectGroup::getProperty(const std::string& propertyName) const
{
    auto it = _properties.find(propertyName);
    return it == _properties.end() ? Value::Null : it->second;
}

} // namespace engine
