#pragma once

#include "platform/HostValue.h"

namespace platform {

// How a host call ended: the method ran and answered, the host has no such method, or the method
// raised an exception (which the boundary cleared).
enum class HostStatus { Answered, Missing, Threw };

const char* hostStatusName(HostStatus status);

struct HostResult {
    HostStatus status = HostStatus::Missing;
    HostValue value; // the method's result; void for "()V" methods and for every other status

    static HostResult answered(HostValue result = HostValue()) { return {HostStatus::Answered, std::move(result)}; }
    static HostResult missing() { return {HostStatus::Missing, HostValue()}; }
    static HostResult threw() { return {HostStatus::Threw, HostValue()}; }
    bool isAnswered() const { return status == HostStatus::Answered; }
};

} // namespace platform
