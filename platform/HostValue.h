#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace platform {

// The value kinds that cross the host boundary, one per JNI type the host methods use.
enum class HostType { Void, Bool, Int, Long, String };

// One typed argument or result of a host call. Strings are UTF-8; a Java null string arrives as "".
class HostValue {
public:
    HostValue() = default;
    static HostValue ofBool(bool value);
    static HostValue ofInt(std::int32_t value);
    static HostValue ofLong(std::int64_t value);
    static HostValue ofString(std::string value);

    HostType type() const { return _type; }
    // Each reader gives the value when the kind matches and false / 0 / "" otherwise.
    bool asBool() const;
    std::int32_t asInt() const;
    std::int64_t asLong() const;
    const std::string& asString() const;

    // The value as written in a call listing: 1, 500, true, "text" (quotes and backslashes escaped).
    std::string describe() const;

    bool operator==(const HostValue& other) const;
    bool operator!=(const HostValue& other) const { return !(*this == other); }

private:
    HostType _type = HostType::Void;
    std::int64_t _number = 0;
    std::string _text;
};

const char* hostTypeName(HostType type);
std::ostream& operator<<(std::ostream& out, const HostValue& value);

} // namespace platform
