/*
 * Gives a host call its log text and its equality, which also compares the class name that
 * describe leaves out, so unequal calls can read alike.
 */
#include "platform/HostCall.h"

namespace platform {

std::string HostCall::describe() const
{
    std::string text = method + " " + signature + " (";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ", ";
        text += arguments[i].describe();
    }
    return text + ")";
}

bool HostCall::operator==(const HostCall& other) const
{
    return className == other.className && method == other.method && signature == other.signature &&
           arguments == other.arguments;
}

} // namespace platform
