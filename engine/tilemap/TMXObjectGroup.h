#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

#include <string>

namespace engine {

// One object group of a TMX map: its objects in file order, each a ValueMap (see TMXMapInfo for
// the keys and the y-up conversion), and the group's own properties.
class TMXObjectGroup : public Ref {
public:
    // Autoreleased.
    static TMXObjectGroup* create(const std::string& groupName);

    const std::string& getGroupName() const { return _groupName; }
    // In file order. The mutable form lets a loader adjust objects in place.
    const ValueVector& getObjects() const { return _objects; }
    ValueVector& getObjects() { return _objects; }
    // A copy of the first object with that "name"; an empty map when there is none.
    ValueMap getObject(const std::string& objectName) const;
    const ValueMap& getProperties() const { return _properties; }
    ValueMap& getProperties() { return _properties; }
    // The property, or the none value (Value::Null) when absent.
    const Value& getProperty(const std::string& propertyName) const;
    // The group's offset in map units, y up.
    const Vec2& getPositionOffset() const { return _positionOffset; }
    void setPositionOffset(const Vec2& offset) { _positionOffset = offset; }

private:
    explicit TMXObjectGroup(const std::string& groupName) : _groupName(groupName) {}

    std::string _groupName;
    ValueVector _objects;
    ValueMap _properties;
    Vec2 _positionOffset;
};

} // namespace engine
