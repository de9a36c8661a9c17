#pragma once

#include "platform/HostValue.h"

#include <string>
#include <vector>

namespace platform {

// The Java class whose static methods the game calls and whose natives it exports.
inline constexpr const char* kHostServiceClass = "com/dolvek/service/JniService";

// One call of a static host method: class (JNI form, slashes), method name, JNI signature and the
// arguments in order.
struct HostCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<HostValue> arguments;

    // "submitScoreToGP (II)V (1, 500)", for logs and call listings.
    std::string describe() const;
    bool operator==(const HostCall& other) const;
};

} // namespace platform
