/*
 * Parses the text of a JNI method signature into host types and checks argument lists against it.
 * `parse` walks the text with one position that `readType` moves past each descriptor, and leaves
 * it in place on failure.
 */
#include "platform/JniSignature.h"

namespace platform {

namespace {

const std::string kStringDescriptor = "Ljava/lang/String;";

// Reads one type descriptor at `pos` and moves past it; empty for anything unsupported.
std::optional<HostType> readType(const std::string& text, std::size_t& pos)
{
    if (pos >= text.size()) return std::nullopt;
    switch (text[pos]) {
    case 'V':
        ++pos;
        return HostType::Void;
    case 'Z':
        ++pos;
        return HostType::Bool;
    case 'I':
        ++pos;
        return HostType::Int;
    case 'J':
        ++pos;
        return HostType::Long;
    case 'L':
        // `compare` stops at the end of the text, so a truncated class name is simply unequal.
        if (text.compare(pos, kStringDescriptor.size(), kStringDescriptor) != 0) return std::nullopt;
        pos += kStringDescriptor.size();
        return HostType::String;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<JniSignature> JniSignature::parse(const std::string& text)
{
    if (text.empty() || text[0] != '(') return std::nullopt;
    JniSignature signature;
    std::size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        const std::optional<HostType> type = readType(text, pos);
        // Void is valid only as a result.
        if (!type || *type == HostType::Void) return std::nullopt;
        signature._parameters.push_back(*type);
    }
    if (pos >= text.size()) return std::nullopt;
    ++pos;
    const std::optional<HostType> result = readType(text, pos);
    if (!result || pos != text.size()) return std::nullopt;
    signature._returnType = *result;
    return signature;
}

bool JniSignature::accepts(const std::vector<HostValue>& arguments) const
{
    if (arguments.size() != _parameters.size()) return false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Kinds must be equal, with no widening: an Int is refused where the signature has J.
        if (arguments[i].type() != _parameters[i]) return false;
    }
    return true;
}

} // namespace platform
