#pragma once

#include "skeleton/geom/Transform.h"

#include <rapidjson/document.h>

#include <limits>
#include <string>

namespace skeleton::json {

// Small readers over a JSON object: a missing or mistyped member gives the default.

inline float getFloat(const rapidjson::Value& object, const char* key, float fallback)
{
    if (!object.IsObject()) return fallback;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsNumber()) return fallback;
    return member->value.GetFloat();
}

// A number outside the int range reads as the nearest end of it.
inline int getInt(const rapidjson::Value& object, const char* key, int fallback)
{
    if (!object.IsObject()) return fallback;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsNumber()) return fallback;
    if (member->value.IsInt()) return member->value.GetInt();
    const double value = member->value.GetDouble();
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline std::string getString(const rapidjson::Value& object, const char* key, const std::string& fallback = "")
{
    if (!object.IsObject()) return fallback;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return fallback;
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// The array member of that name, or null when it is missing or not an array.
inline const rapidjson::Value* getArray(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject()) return nullptr;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsArray()) return nullptr;
    return &member->value;
}

inline const rapidjson::Value* getObject(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject()) return nullptr;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsObject()) return nullptr;
    return &member->value;
}

constexpr float kRadiansPerDegree = 0.017453292519943295f;

// The files are written in the editor's y-down space; y is turned upwards here. Rotations are
// degrees growing clockwise in both spaces, so only their unit changes.
inline Transform readTransform(const rapidjson::Value& owner, float scale)
{
    Transform transform;
    const rapidjson::Value* value = getObject(owner, "transform");
    if (!value) return transform;
    transform.x = getFloat(*value, "x", 0.0f) * scale;
    transform.y = -getFloat(*value, "y", 0.0f) * scale;
    const float skewX = getFloat(*value, "skX", 0.0f);
    transform.rotation = getFloat(*value, "skY", skewX) * kRadiansPerDegree;
    transform.scaleX = getFloat(*value, "scX", 1.0f);
    transform.scaleY = getFloat(*value, "scY", 1.0f);
    return transform;
}

} // namespace skeleton::json
