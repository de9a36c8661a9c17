#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger on the screen, in world coordinates (design units, y up). The input injector owns the
// touches it creates and keeps each alive from its began to its ended or cancelled phase.
class Touch : public Ref {
public:
    Touch() = default;

    // The first call sets the start point; later calls move the current point and keep the previous one.
    void setTouchInfo(int id, const Vec2& location);

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    // Current minus previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }

private:
    int _id = 0;
    bool _started = false;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
