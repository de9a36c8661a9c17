/*
 * Wraps both results around a weak reference to the shared state, so a result still outstanding
 * doesn't keep that state alive.
 */
#include "GameUI/Base/HostRequest.h"

std::pair<HostRequest::Callback, HostRequest::Callback> HostRequest::start(Callback onSuccess, Callback onFailure)
{
    _state->pending = true;
    const std::weak_ptr<State> state = _state;
    return {guarded(state, std::move(onSuccess)), guarded(state, std::move(onFailure))};
}

HostRequest::Callback HostRequest::guarded(const std::weak_ptr<State>& state, Callback callback)
{
    return [state, callback = std::move(callback)] {
        const std::shared_ptr<State> alive = state.lock();
        if (!alive) return;
        // Cleared before the callback runs, so a callback that starts the next request leaves it
        // pending.
        alive->pending = false;
        if (alive->open && callback) callback();
    };
}

void HostRequest::close()
{
    _state->open = false;
    _state->pending = false;
}
