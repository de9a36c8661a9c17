#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class InputInjector;
class Scene;
class Scheduler;

// The director: the running scene, the scene stack, the view, the scheduler and the frame loop.
// Process-wide, created on first use and never destroyed. Time moves only through mainLoop(dt).
//
// One frame: advance the clock; hand over work queued from other threads; advance the timed restart;
// if the frame loop is stopped, drain the release pool and stop there; otherwise run the scheduler
// (action manager, per-frame updates, timers), apply the scene changes asked for meanwhile, count the
// frame and drain the release pool.
class Director {
public:
    static Director* getInstance();

    // Retained; replaces the current view.
    void setOpenGLView(GLView* view);
    // Not retained for the caller; null until the host or the game sets one.
    GLView* getOpenGLView() const { return _view; }
    // The design size (zero without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // The first scene, entered at once (onEnter, onEnterTransitionDidFinish). Refused while a scene runs.
    void runWithScene(Scene* scene);
    // Takes effect after the scheduler step of the next frame that runs: until then the current scene
    // stays the running one; then it gets onExit and cleanup and is released. Without a running scene
    // it is runWithScene. The scene is retained.
    void replaceScene(Scene* scene);
    // Like replaceScene, but the covered scene only gets onExit and stays on the stack.
    void pushScene(Scene* scene);
    // Takes effect like replaceScene: the top scene exits and is cleaned up, the one below enters.
    // Refused (log) when only one scene is on the stack.
    void popScene();
    // Not retained for the caller.
    Scene* getRunningScene() const { return _stack.empty() ? nullptr : _stack.back(); }

    // Owned by the director; they live as long as the process.
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    // The one event dispatcher of the engine (touches, keys, custom events).
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // Feeds touches and keys into the event dispatcher; hosts and tests drive input through it.
    InputInjector* getInputInjector() const { return _inputInjector; }

    // Stops the frame loop: mainLoop still advances the clock, hands over queued work and the timed
    // restart, but runs no scheduler step (no callbacks, actions or scene changes).
    void stopAnimation() { _animating = false; }
    // Restarts the frame loop; cancels a pending timed restart.
    void startAnimation();
    // Restarts the frame loop once `seconds` of mainLoop time have passed, also while it is stopped.
    void startAnimationAfter(float seconds);
    bool isAnimating() const { return _animating; }
    bool hasPendingRestart() const { return _restartPending; }

    // The only source of time (seconds). Ignored when called from inside a frame.
    void mainLoop(float dt);
    // Frames in which the scheduler ran.
    unsigned int getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }
    // The frame interval the host paces real-time runs with (default 1/60 s).
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    // Tears down every scene (onExit, cleanup, release), drops pending changes and the view, clears
    // the scheduler, the action manager and the event listeners, lifts fingers still down, restarts the loop, zeroes the counters and drains the pool.
    void resetForTest();

private:
    enum class ChangeKind { Replace, Push, Pop };
    struct SceneChange {
        ChangeKind kind;
        Scene* scene; // retained; null for Pop
    };

    Director();
    void applySceneChanges();
    void applySceneChange(const SceneChange& change);
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);
    void advanceRestartTimer(float dt);

    GLView* _view = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    InputInjector* _inputInjector = nullptr;
    std::vector<Scene*> _stack;
    std::vector<SceneChange> _pending;
    bool _animating = true;
    bool _restartPending = false;
    double _restartDelay = 0.0;
    double _restartElapsed = 0.0;
    bool _inMainLoop = false;
    unsigned int _totalFrames = 0;
    float _deltaTime = 0.0f;
    double _animationInterval = 1.0 / 60.0;
};

} // namespace engine
