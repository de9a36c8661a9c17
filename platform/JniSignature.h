#pragma once

#include "platform/HostValue.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A JNI method signature such as "(ILjava/lang/String;J)V", limited to the types the host methods
// use: boolean (Z), int (I), long (J), java.lang.String and a void (V) result.
class JniSignature {
public:
    // Empty when the text is not a signature of those types.
    static std::optional<JniSignature> parse(const std::string& text);

    const std::vector<HostType>& parameters() const { return _parameters; }
    HostType returnType() const { return _returnType; }
    // True when the arguments match the parameters in number and kind.
    bool accepts(const std::vector<HostValue>& arguments) const;

private:
    std::vector<HostType> _parameters;
    HostType _returnType = HostType::Void;
};

} // namespace platform
