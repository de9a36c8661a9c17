/*
 * Answers host calls from a table of handlers keyed by class, method and signature, and lists the
 * calls made with how each ended. invokeStatic finds the handler, lists the call, runs the
 * handler, writes the status back and tells the observer. One mutex guards the table, the list,
 * its generation and the observer, but handlers and the observer run with it released, so they may
 * call back into this host.
 */
#include "platform/InProcessHost.h"

namespace platform {

void InProcessHost::supply(const std::string& method, const std::string& signature, Handler handler)
{
    supplyForClass(kHostServiceClass, method, signature, std::move(handler));
}

void InProcessHost::supplyResult(const std::string& method, const std::string& signature, HostValue result)
{
    supply(method, signature, [result](const HostCall&) { return HostResult::answered(result); });
}

void InProcessHost::supplyThrowing(const std::string& method, const std::string& signature)
{
    supply(method, signature, [](const HostCall&) { return HostResult::threw(); });
}

void InProcessHost::supplyForClass(const std::string& className, const std::string& method,
                                   const std::string& signature, Handler handler)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Supplying the same key again replaces the earlier handler.
    _methods[Key(className, method, signature)] = std::move(handler);
}

void InProcessHost::withdraw(const std::string& method, const std::string& signature)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.erase(Key(kHostServiceClass, method, signature));
}

std::vector<InProcessHost::Record> InProcessHost::records() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _records;
}

std::vector<HostCall> InProcessHost::calls() const
{
    std::vector<HostCall> result;
    // records() returns a copy made under the lock, so the loop itself needs none.
    for (const Record& record : records())
        result.push_back(record.call);
    return result;
}

std::vector<HostCall> InProcessHost::callsTo(const std::string& method) const
{
    std::vector<HostCall> result;
    for (const Record& record : records()) {
        if (record.call.method == method) result.push_back(record.call);
    }
    return result;
}

void InProcessHost::clearCalls()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _records.clear();
    // Tells calls still running that the index they remember no longer points at their record.
    ++_generation;
}

void InProcessHost::setObserver(Observer observer)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _observer = std::move(observer);
}

void InProcessHost::reset()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.clear();
    _records.clear();
    ++_generation;
    _observer = nullptr;
}

HostResult InProcessHost::invokeStatic(const HostCall& call, const JniSignature&)
{
    // The call is listed before its handler runs, so calls a handler makes come after it.
    Handler handler;
    std::size_t index = 0;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _methods.find(Key(call.className, call.method, call.signature));
        // Copied, so the handler survives a withdraw or reset made while it runs.
        if (found != _methods.end()) handler = found->second;
        if (_records.size() >= kRecordLimit) {
            // At the limit the older half goes. The remaining records move to lower indexes, hence
            // the new generation; a call still running then stays listed as Missing.
            _records.erase(_records.begin(), _records.begin() + kRecordLimit / 2);
            ++_generation;
        }
        index = _records.size();
        generation = _generation;
        _records.push_back(Record{call, HostStatus::Missing});
    }
    const HostResult result = handler ? handler(call) : HostResult::missing();
    Observer observer;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // If a call listed at index 0 clears the list from its handler and then makes another
        // call, index 0 belongs to that second call; the changed generation keeps this status out
        // of it.
        if (generation == _generation && index < _records.size()) _records[index].status = result.status;
        observer = _observer;
    }
    // Told the final status even when the record itself is gone from the list.
    if (observer) observer(Record{call, result.status});
    return result;
}

bool InProcessHost::findStaticMethod(const std::string& className, const std::string& method,
                                     const std::string& signature)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Matches the exact signature text and lists no call.
    return _methods.count(Key(className, method, signature)) > 0;
}

} // namespace platform
