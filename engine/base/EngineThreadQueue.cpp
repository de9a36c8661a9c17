/*
 * Passes closures between threads through one mutex-guarded vector: post appends to it, and drain
 * takes the whole vector and runs it.
 */
#include "engine/base/EngineThreadQueue.h"

namespace engine {

EngineThreadQueue* EngineThreadQueue::getInstance()
{
    static EngineThreadQueue* queue = new EngineThreadQueue();
    return queue;
}

void EngineThreadQueue::post(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(work));
}

void EngineThreadQueue::drain()
{
    std::vector<std::function<void()>> batch;
    {
        // The lock covers the swap alone, so work that itself calls post does not deadlock on the
        // non-recursive mutex.
        std::lock_guard<std::mutex> lock(_mutex);
        batch.swap(_pending);
    }
    for (auto& work : batch) {
        if (work) work();
    }
}

std::size_t EngineThreadQueue::pendingCount() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void EngineThreadQueue::resetForTest()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.clear();
}

} // namespace engine
