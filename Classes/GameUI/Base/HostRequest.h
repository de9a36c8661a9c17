#pragma once

#include <functional>
#include <memory>
#include <utility>

// A screen's request to the host whose result comes later (a rewarded video, a share): pending
// from the ask until one of its results runs; a result reaches the screen only while the screen
// is open. The screen owns it and closes it when it leaves the scene (onExit), so a late result
// touches nothing.
class HostRequest {
public:
    using Callback = std::function<void()>;

    HostRequest() : _state(std::make_shared<State>()) {}

    bool isPending() const { return _state->pending; }
    bool isOpen() const { return _state->open; }
    // Marks the request pending and gives the two results to hand to the host: each clears the
    // pending mark and runs its callback unless the screen closed (or went) meanwhile.
    std::pair<Callback, Callback> start(Callback onSuccess, Callback onFailure);
    // The screen left: later results do nothing.
    void close();
    // The screen is shown again.
    void open() { _state->open = true; }

private:
    struct State {
        bool pending = false;
        bool open = true;
    };
    static Callback guarded(const std::weak_ptr<State>& state, Callback callback);

    std::shared_ptr<State> _state;
};
