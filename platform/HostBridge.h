#pragma once

#include "platform/HostCall.h"
#include "platform/HostResult.h"
#include "platform/JniSignature.h"

#include <string>

namespace platform {

// The game's way to the host's static methods. Two implementations: JniHost (a real JVM, on a
// phone and in the JVM host test) and InProcessHost (the desktop host and unit tests). The game
// calls the host on the engine thread only; implementations are safe to call from any thread.
class HostBridge {
public:
    HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;
    virtual ~HostBridge();

    // Calls the static method. A signature the boundary does not carry, arguments that do not
    // match it, or a result of the wrong kind give Missing and one log line.
    HostResult callStatic(const HostCall& call);
    // True when the host has the method, without calling it.
    bool hasStaticMethod(const std::string& className, const std::string& method, const std::string& signature);

    // The host the game talks to: the one installed, else a process-wide in-process host that
    // has no methods. Not owned; an installed host must outlive its installation.
    static HostBridge* getCurrent();
    // Installs `host` (nullptr restores the default in-process host).
    static void setCurrent(HostBridge* host);
    // Test hook: restores the default host and forgets its methods and calls.
    static void resetForTest();

protected:
    virtual HostResult invokeStatic(const HostCall& call, const JniSignature& signature) = 0;
    virtual bool findStaticMethod(const std::string& className, const std::string& method,
                                  const std::string& signature) = 0;
};

} // namespace platform
