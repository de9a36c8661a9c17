#pragma once

#include "platform/HostBridge.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// A host inside the process, for the desktop host and tests. It has no methods until some are
// supplied; every call is recorded in order, answered or not, the record bounded for long runs:
// once kRecordLimit calls are held, the older half is dropped before the next one (a call still
// under way then keeps the status it was recorded with). Safe to use from several threads;
// a handler runs without the host's lock held, so it may call back into the game.
class InProcessHost : public HostBridge {
public:
    using Handler = std::function<HostResult(const HostCall& call)>;

    struct Record {
        HostCall call;
        HostStatus status;
    };
    using Observer = std::function<void(const Record& record)>;

    InProcessHost() = default;
    ~InProcessHost() override = default;

    // Supplies a method of the host service class; the handler decides each answer.
    void supply(const std::string& method, const std::string& signature, Handler handler);
    // Supplies a method that answers every call with `result` (void by default).
    void supplyResult(const std::string& method, const std::string& signature, HostValue result = HostValue());
    // Supplies a method that raises an exception at every call.
    void supplyThrowing(const std::string& method, const std::string& signature);
    void supplyForClass(const std::string& className, const std::string& method, const std::string& signature,
                        Handler handler);
    void withdraw(const std::string& method, const std::string& signature);

    static constexpr std::size_t kRecordLimit = 4096;

    // Copies of what was recorded, oldest first.
    std::vector<Record> records() const;
    std::vector<HostCall> calls() const;
    std::vector<HostCall> callsTo(const std::string& method) const;
    void clearCalls();
    // Called after each recorded call, on the calling thread (the desktop host prints them).
    void setObserver(Observer observer);
    // Forgets methods, calls and the observer.
    void reset();

protected:
    HostResult invokeStatic(const HostCall& call, const JniSignature& signature) override;
    bool findStaticMethod(const std::string& className, const std::string& method,
                          const std::string& signature) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    mutable std::mutex _mutex;
    std::map<Key, Handler> _methods;
    std::vector<Record> _records;
    std::uint64_t _generation = 0; // bumped when the records are cleared
    Observer _observer;
};

} // namespace platform
