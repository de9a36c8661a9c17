#pragma once

#include <string>

namespace engine {
class Ref;
}

// The game's notifications that carry data carry one int: the event's user data points to it.
// Posting and reading go through here so every poster and observer agrees on that form.
class NotificationPayload {
public:
    NotificationPayload() = delete;

    // Posts `name` with `value` as its int (delivered at once, inside this call).
    static void post(const std::string& name, int value);
    // Posts `name` without data.
    static void post(const std::string& name);
    // The int a handler was given: false (and `out` untouched) when there is no event or it
    // carries no data. `payload` is the handler's argument, borrowed.
    static bool read(engine::Ref* payload, int& out);
};
