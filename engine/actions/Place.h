#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    // Autoreleased.
    static Place* create(const Vec2& position);

    Place* clone() const override;
    // None: logs and returns null.
    Place* reverse() const override;
    void update(float t) override;

private:
    Place() = default;

    Vec2 _position;
};

} // namespace engine
