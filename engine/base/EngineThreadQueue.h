#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the engine thread from other threads (host natives, HTTP replies). Any thread
// may post; the director drains the queue on the engine thread at the start of every frame,
// also while the frame loop is stopped.
class EngineThreadQueue {
public:
    static EngineThreadQueue* getInstance();

    void post(std::function<void()> work);
    // Runs what was posted before the call, in posting order; work posted meanwhile waits for
    // the next drain.
    void drain();
    std::size_t pendingCount() const;
    void resetForTest();

private:
    EngineThreadQueue() = default;
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

} // namespace engine
