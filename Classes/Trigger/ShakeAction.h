#pragma once

#include "Trigger/SpriteAction.h"

// Shakes the map by the kind in the "actionId" of the event's trigger row. Its name is not entered
// into the class registry, so no trigger row can make one.
class ShakeAction : public SpriteAction {
public:
    // A new action (one reference, the caller's) after init(name).
    static ShakeAction* create(const std::string& name);

    bool init(const std::string& name) override { return true; }
    void exec(GameEvent* event) override;

private:
    ShakeAction() = default;
};
