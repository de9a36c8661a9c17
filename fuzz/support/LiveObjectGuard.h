#pragma once

// Around one input: at the end the release pool is drained and the number of live engine objects
// must be back where it was, else the run stops (a reference leak or an extra release).
namespace fuzzsupport {

class LiveObjectGuard {
public:
    LiveObjectGuard();
    ~LiveObjectGuard();
    LiveObjectGuard(const LiveObjectGuard&) = delete;
    LiveObjectGuard& operator=(const LiveObjectGuard&) = delete;

private:
    long _atStart;
};

} // namespace fuzzsupport
