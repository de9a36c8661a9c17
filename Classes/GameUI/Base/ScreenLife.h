#pragma once

#include <memory>

// A screen's life as the callbacks it leaves behind see it (a video's result, a timer of another
// object): the screen holds one ScreenLife as a member, a callback keeps a watch() and reaches the
// screen only while alive(watch) holds. The watch outlives the screen; nothing is retained.
class ScreenLife {
public:
    using Watch = std::weak_ptr<const int>;

    ScreenLife() : _token(std::make_shared<const int>(0)) {}
    ScreenLife(const ScreenLife&) = delete;
    ScreenLife& operator=(const ScreenLife&) = delete;

    Watch watch() const { return _token; }
    static bool alive(const Watch& watch) { return !watch.expired(); }

private:
    std::shared_ptr<const int> _token;
};
