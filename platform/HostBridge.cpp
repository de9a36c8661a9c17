/*
 * Checks the game's calls to static host methods and keeps the process-wide pointer to the bridge
 * in use. callStatic parses the signature, lets the subclass run the call through invokeStatic,
 * then checks the kind of the answer. With no bridge installed, getCurrent falls back to a default
 * in-process host.
 */
#include "platform/HostBridge.h"

#include "platform/AndroidLog.h"
#include "platform/InProcessHost.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<HostBridge*>& installedHost()
{
    static std::atomic<HostBridge*> host{nullptr};
    return host;
}

InProcessHost& defaultHost()
{
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static InProcessHost* host = new InProcessHost();
    return *host;
}

bool resultFits(const HostResult& result, HostType expected)
{
    return result.status != HostStatus::Answered || result.value.type() == expected;
}

} // namespace

const char* hostStatusName(HostStatus status)
{
    switch (status) {
    case HostStatus::Answered:
        return "answered";
    case HostStatus::Missing:
        return "missing";
    case HostStatus::Threw:
        return "threw";
    }
    return "?";
}

HostBridge::~HostBridge()
{
    HostBridge* self = this;
    // Clears the slot only if it still holds this bridge; destroying one that was already replaced
    // leaves its successor installed.
    installedHost().compare_exchange_strong(self, nullptr);
}

HostResult HostBridge::callStatic(const HostCall& call)
{
    const std::optional<JniSignature> signature = JniSignature::parse(call.signature);
    // Tested before invokeStatic, so a subclass only gets arguments that match the parsed
    // signature.
    if (!signature || !signature->accepts(call.arguments)) {
        androidLogPrint(LogPriority::Error, "HostBridge", "call does not match its signature: %s",
                        call.describe().c_str());
        return HostResult::missing();
    }
    HostResult result = invokeStatic(call, *signature);
    if (!resultFits(result, signature->returnType())) {
        androidLogPrint(LogPriority::Error, "HostBridge", "host answered %s with a %s, expected a %s",
                        call.describe().c_str(), hostTypeName(result.value.type()),
                        hostTypeName(signature->returnType()));
        // The method has already run here: an "()I" method that answers a String reports Missing,
        // but its side effects stay.
        return HostResult::missing();
    }
    // Drops any value a subclass left beside a Missing or Threw status.
    if (result.status != HostStatus::Answered) result.value = HostValue();
    return result;
}

bool HostBridge::hasStaticMethod(const std::string& className, const std::string& method, const std::string& signature)
{
    if (!JniSignature::parse(signature)) return false;
    return findStaticMethod(className, method, signature);
}

HostBridge* HostBridge::getCurrent()
{
    HostBridge* host = installedHost().load();
    return host ? host : &defaultHost();
}

void HostBridge::setCurrent(HostBridge* host)
{
    installedHost().store(host);
}

void HostBridge::resetForTest()
{
    setCurrent(nullptr);
    defaultHost().reset();
}

} // namespace platform
