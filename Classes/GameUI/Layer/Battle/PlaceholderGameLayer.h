#pragma once

#include "engine/base/Vec2.h"

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

// The battle layer until it is built: it holds the map world's root under its map node, puts
// the home screen over the battle, and records what the battle controller asks
// of it (continue timelines, wait and touch switches, the kill bar, the shield button, the
// balloon time, timelines) so that the flow can be followed. Its node name is "GameLayer".
// It takes the battle's taps (a one-by-one touch listener): the hero's side of a tap starts the
// walk to the first enemy or fires a shot; the turn that follows a shot is not scheduled yet.
//
// Made by create() (autoreleased); the running scene holds it.
class PlaceholderGameLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PlaceholderGameLayer)

    // The map world's root goes in at this local z-order.
    static constexpr int kMapZOrder = -100;
    static constexpr int kHomeZOrder = 9999;
    // The balloon-mode walk-in of the first tap.
    static constexpr float kBalloonWalkSeconds = 0.5f;
    static constexpr float kBalloonWalk = 222.0f;

    bool init() override;

    // Adds `node` (retained as a child) at z-order -100.
    void addObjToMapNode(engine::Node* node);
    // Adds the home screen (HomeDialog, named "HomeDialog") at z-order 9999 and returns it (a
    // child of this layer); null when its layout cannot be read.
    engine::Node* addHomeLayer();
    void runContinueAnimation(int kind);
    void setWaitStart(bool wait) { _waitStart = wait; }
    void setCanTouch(bool canTouch) { _canTouch = canTouch; }
    void setKillProgress(float percent) { _killProgress = percent; }
    void resumeShieldButton() { ++_shieldButtonResumes; }
    void loadBalloonTime() { ++_balloonTimeLoads; }
    // Records the timeline name.
    void runTimeline(const std::string& name);
    // The hit feedback of the battle screen; recorded until the battle layer lands.
    struct FloatingFigure {
        int value;
        engine::Vec2 point;
        int kind;
    };
    void flashScreen() { ++_screenFlashes; }
    void showHeadAttack(int count) { _headAttacks.push_back(count); }
    void scoreNum(int score) { _scores.push_back(score); }
    void driftingblood(int value, const engine::Vec2& point, int kind) { _figures.push_back({value, point, kind}); }
    int getScreenFlashes() const { return _screenFlashes; }
    const std::vector<int>& getHeadAttacks() const { return _headAttacks; }
    const std::vector<int>& getScores() const { return _scores; }
    const std::vector<FloatingFigure>& getFigures() const { return _figures; }
    // The tutorial step, read from the setting "guild1" by init.
    int getGuild() const { return _guild; }
    void setGuild(int step) { _guild = step; }
    // The hero's side of a tap (see the class comment); true: the touch is claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool getWaitStart() const { return _waitStart; }
    bool getCanTouch() const { return _canTouch; }
    float getKillProgress() const { return _killProgress; }
    int getShieldButtonResumes() const { return _shieldButtonResumes; }
    int getBalloonTimeLoads() const { return _balloonTimeLoads; }
    int getHomeLayersAdded() const { return _homeLayersAdded; }
    // The continue kinds and the timelines asked for, in order.
    const std::vector<int>& getContinueAnimations() const { return _continueAnimations; }
    const std::vector<std::string>& getTimelines() const { return _timelines; }

private:
    bool tapAllowed() const;
    void tapInBalloonMode();
    void tapInOtherModes();

    bool _waitStart = false;
    bool _canTouch = false;
    int _guild = 0;
    float _killProgress = 100.0f;
    int _shieldButtonResumes = 0;
    int _balloonTimeLoads = 0;
    int _homeLayersAdded = 0;
    std::vector<int> _continueAnimations;
    std::vector<std::string> _timelines;
    int _screenFlashes = 0;
    std::vector<int> _headAttacks;
    std::vector<int> _scores;
    std::vector<FloatingFigure> _figures;
};
