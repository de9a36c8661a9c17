/*
 * Drives each frame and owns the stack of scenes, whose top is the running one. Scene changes are
 * queued in _pending while a scene runs and applied after the scheduler step, so a scene is not
 * torn down by a change requested from its own callbacks. The queue and the stack each hold their
 * own reference to a scene. The restart timer runs ahead of the check for a stopped loop, which is
 * how a stopped loop can start again.
 */
#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/ActionManager.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

Director* Director::getInstance()
{
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _inputInjector(new InputInjector(_eventDispatcher))
{
    _scheduler->setActionManager(_actionManager);
}

void Director::setOpenGLView(GLView* view) { assignRetained(_view, view); }

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        ENGINE_TRACE("runWithScene without a scene");
        return;
    }
    if (!_stack.empty()) {
        ENGINE_TRACE("runWithScene while a scene is running; use replaceScene");
        return;
    }
    scene->retain();
    // On the stack before it is entered, so getRunningScene already returns it during onEnter.
    _stack.push_back(scene);
    enterScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        ENGINE_TRACE("replaceScene without a scene");
        return;
    }
    // With changes still queued, a new one must queue behind them even if the stack is empty, to
    // keep the order of requests.
    if (_stack.empty() && _pending.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    _pending.push_back({ChangeKind::Replace, scene});
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        ENGINE_TRACE("pushScene without a scene");
        return;
    }
    if (_stack.empty() && _pending.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    _pending.push_back({ChangeKind::Push, scene});
}

void Director::popScene()
{
    _pending.push_back({ChangeKind::Pop, nullptr});
}

void Director::startAnimation()
{
    _animating = true;
    _restartPending = false;
}

void Director::startAnimationAfter(float seconds)
{
    _restartPending = true;
    // A negative delay becomes 0, so the loop restarts at the next mainLoop.
    _restartDelay = seconds > 0.0f ? seconds : 0.0;
    _restartElapsed = 0.0;
}

void Director::advanceRestartTimer(float dt)
{
    if (!_restartPending) return;
    if (dt > 0.0f) _restartElapsed += dt;
    // The tolerance lets summed frame times that round to just below the delay count as having
    // reached it.
    if (_restartElapsed + Scheduler::kTimeTolerance >= _restartDelay) startAnimation();
}

void Director::mainLoop(float dt)
{
    // A nested call would advance the clock twice and drain the release pool while the outer frame
    // still uses its objects.
    if (_inMainLoop) {
        ENGINE_TRACE("mainLoop called from inside a frame; ignored");
        return;
    }
    _inMainLoop = true;
    Clock::getInstance()->advance(dt);
    EngineThreadQueue::getInstance()->drain();
    // Must come before the _animating test: a restart that falls due here runs the scheduler in
    // this same frame.
    advanceRestartTimer(dt);
    if (_animating) {
        _deltaTime = dt > 0.0f ? dt : 0.0f;
        _scheduler->update(_deltaTime);
        // Simulated sounds finish on the frame time, like the rest of the frame's work.
        AudioEngine::getInstance()->update(_deltaTime);
        applySceneChanges();
        ++_totalFrames;
    }
    AutoreleasePool::getInstance()->drain();
    _inMainLoop = false;
}

void Director::applySceneChanges()
{
    // Changes asked for while these are applied (from onEnter, say) wait for the next frame.
    std::vector<SceneChange> changes;
    changes.swap(_pending);
    for (const SceneChange& change : changes) {
        applySceneChange(change);
        // Gives back the queue's reference; the stack took its own if the change put the scene
        // there.
        if (change.scene) change.scene->release();
    }
}

void Director::applySceneChange(const SceneChange& change)
{
    Scene* current = getRunningScene();
    switch (change.kind) {
    case ChangeKind::Replace:
        if (current) {
            // Only the top is swapped: replacing B with C on a stack of A, B leaves A, C. If the
            // new scene is the current one, the queue's reference keeps it alive through this
            // release.
            _stack.pop_back();
            exitScene(current, true);
            current->release();
        }
        change.scene->retain();
        _stack.push_back(change.scene);
        enterScene(change.scene);
        break;
    case ChangeKind::Push:
        // No cleanup and no release: the covered scene keeps its stack reference and is entered
        // again by a later pop.
        if (current) exitScene(current, false);
        change.scene->retain();
        _stack.push_back(change.scene);
        enterScene(change.scene);
        break;
    case ChangeKind::Pop:
        // Also covers an empty stack, so current is not null below.
        if (_stack.size() < 2) {
            ENGINE_TRACE("popScene with %zu scene(s) on the stack; ignored", _stack.size());
            return;
        }
        _stack.pop_back();
        exitScene(current, true);
        current->release();
        enterScene(_stack.back());
        break;
    }
}

void Director::enterScene(Scene* scene)
{
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* scene, bool cleanup)
{
    // A scene covered by a push has already exited, so when the stack is unwound it gets only the
    // cleanup.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) scene->cleanup();
}

void Director::resetForTest()
{
    std::vector<SceneChange> pending;
    pending.swap(_pending);
    for (const SceneChange& change : pending) {
        if (change.scene) change.scene->release();
    }
    // Unwinds from the top without entering the scenes below. Each leaves the stack before its
    // exit calls and is released after them.
    while (!_stack.empty()) {
        Scene* scene = _stack.back();
        _stack.pop_back();
        exitScene(scene, true);
        scene->release();
    }
    _scheduler->resetForTest();
    _actionManager->removeAllActions();
    _inputInjector->resetForTest();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    safeRelease(_view);
    _animating = true;
    _restartPending = false;
    _restartDelay = 0.0;
    _restartElapsed = 0.0;
    _totalFrames = 0;
    _deltaTime = 0.0f;
    _animationInterval = 1.0 / 60.0;
    // Drained last, so objects autoreleased during the teardown go too.
    AutoreleasePool::getInstance()->drain();
}

} // namespace engine
