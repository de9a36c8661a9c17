#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Hides the target.
class Hide : public ActionInstant {
public:
    // Autoreleased.
    static Hide* create();

    Hide* clone() const override;
    // A Show.
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Hide() = default;
};

} // namespace engine
