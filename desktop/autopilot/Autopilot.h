#pragma once

#include "engine/base/EventTap.h"
#include "engine/base/Vec2.h"

#include <set>
#include <string>

namespace engine {
class Node;
}
class GameLayer;

// tower_sim --autopilot: plays on its own. Before each frame (after the host's natives and the
// scenario's steps) it makes at most one tap through the touch path, printing an "autopilot" line
// for what it does and the tap's "input" line: the topmost screen's way out (a stand-in screen's
// first way, a built screen's button from the screen table, nothing for the screens it waits
// out), else in the battle the start tap and the shots whose ray reaches an enemy first. A
// "stuck" line, once per cause, reports a screen it cannot leave for 300 frames or 3,600 frames
// without an answered tap (a battle tap the battle ignores is not answered). It draws no random
// number and reads no wall clock.
class Autopilot {
public:
    // The battle's taps go here: inside the battle layer and on none of its controls.
    static const engine::Vec2 kBattlePoint;
    static constexpr long kScreenPatience = 300;
    static constexpr long kTapPatience = 3600;
    // A screen tapped is given this long to react before it is tapped again.
    static constexpr long kScreenTapInterval = 30;

    void beforeFrame(long frame);
    int getStuckCount() const { return static_cast<int>(_stuckCauses.size()); }

private:
    struct Waiting {
        std::string screen;
        long since = 0;
    };

    void onScreen(engine::Node* node, const std::string& name, bool placeholder, long frame);
    void onBattle(long frame);
    // A screen without a way to take: "stuck" once it has stayed topmost for kScreenPatience.
    void waitOn(const std::string& screen, const std::string& button, const char* reason, long frame);
    void tapScreen(long frame, const engine::Node* node, const std::string& name, const std::string& button,
                   const engine::Vec2& point);
    // True when the touch path took the tap.
    bool tap(long frame, const char* action, const std::string& screen, const std::string& button,
             const engine::Vec2& point, engine::EventFields extra = {});
    // A tap at the battle: answered when the battle closed its touch for it.
    void battleTap(long frame, const GameLayer* layer, const char* action, engine::EventFields extra);
    void stuck(const std::string& screen, const std::string& button, const char* reason);

    std::set<std::string> _stuckCauses;
    Waiting _waiting;
    const engine::Node* _lastTapped = nullptr;
    long _lastTapFrame = -kScreenTapInterval;
    long _lastAnsweredFrame = 0;
};
