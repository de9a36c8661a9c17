/*
 * Steps the director through simulated frames and checks which scene runs, when a swap takes hold,
 * when pooled objects die and what a stopped loop still does. Scenes write their life-cycle calls
 * and updates into one journal owned by the fixture, so a test proves an order by comparing the
 * whole vector. Scene requests are made between frames or from scheduler callbacks, and the next
 * frame then shows their effect. Refused requests are recognised by the number of captured log
 * lines.
 */
#include "engine/base/Clock.h"
#include "engine/base/EngineThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Scene;
using testsupport::runFrames;

// Reports its destruction through a flag outside itself, so a test can still ask after the object
// is gone. The flag must outlive the probe.
class Probe : public engine::Ref {
public:
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { *_destroyed = true; }

private:
    bool* _destroyed;
};

// A scene that records its life cycle and updates, and whether it still exists.
class JournalScene : public Scene {
public:
    // The caller gets a pointer it does not own: unless the director or someone else takes a
    // reference, the scene dies when the pool is next drained.
    static JournalScene* create(std::vector<std::string>* journal, const std::string& name, bool* destroyed = nullptr)
    {
        auto* scene = new JournalScene(journal, name, destroyed);
        scene->init();
        scene->autorelease();
        return scene;
    }
    ~JournalScene() override
    {
        // The flag is optional; scenes whose death is not checked pass none.
        if (_destroyed) *_destroyed = true;
    }
    void onEnter() override
    {
        Scene::onEnter();
        _journal->push_back(getName() + " enter");
        // Scheduled on each entry, so an "update" line appears for every scheduler step the scene
        // goes through while running.
        scheduleUpdate();
    }
    void onExit() override
    {
        Scene::onExit();
        _journal->push_back(getName() + " exit");
    }
    void cleanup() override
    {
        Scene::cleanup();
        _journal->push_back(getName() + " cleanup");
    }
    void update(float) override { _journal->push_back(getName() + " update"); }

private:
    JournalScene(std::vector<std::string>* journal, const std::string& name, bool* destroyed)
        : _journal(journal), _destroyed(destroyed)
    {
        setName(name);
    }
    std::vector<std::string>* _journal;
    bool* _destroyed;
};

class DirectorTest : public testsupport::EngineTest {
protected:
    Director* director = Director::getInstance();
    // Scenes keep a raw pointer to this vector, so it has to outlive them. Fixture members are
    // destroyed only after TearDown has run.
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, AutoreleasedObjectDiesAtTheEndOfMainLoopAndARetainedOneDoesNot)
{
    // The first pass drains the pool with the loop running, the second with it stopped; objects
    // must die on time in both.
    for (bool loopStopped : {false, true}) {
        bool pooledDead = false;
        bool keptDead = false;
        (new Probe(&pooledDead))->autorelease();
        auto* kept = new Probe(&keptDead);
        kept->autorelease();
        // Now two references exist, the one from new and this one. The drain takes back the first,
        // and the release below drops the last and destroys the object.
        kept->retain();
        if (loopStopped) director->stopAnimation();
        director->mainLoop(1.0f / 60.0f);
        EXPECT_TRUE(pooledDead) << loopStopped;
        EXPECT_FALSE(keptDead) << loopStopped;
        kept->release();
        EXPECT_TRUE(keptDead);
        // Leaves the loop running after either pass.
        director->startAnimation();
    }
}

TEST_F(DirectorTest, ObjectAutoreleasedDuringAFrameDiesAtTheEndOfThatFrame)
{
    bool dead = false;
    bool aliveAfterTimers = false;
    Probe* probe = nullptr;
    auto* scheduler = director->getScheduler();
    // Both callbacks run in the same scheduler step, in the order they were queued. The second
    // therefore looks at the probe after its autorelease but before the drain that ends the frame.
    scheduler->runNextFrame([&] {
        probe = new Probe(&dead);
        probe->autorelease();
    });
    scheduler->runNextFrame([&] { aliveAfterTimers = !dead; });
    runFrames(1);
    EXPECT_TRUE(aliveAfterTimers);
    EXPECT_TRUE(dead);
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAfterTheSchedulerStepOfTheFrame)
{
    bool oldDead = false;
    JournalScene* oldScene = JournalScene::create(&journal, "old", &oldDead);
    director->runWithScene(oldScene);
    // This frame also drains the pool, which leaves the director as the only owner of the old
    // scene.
    runFrames(1);
    // Created after that frame on purpose: the pool's reference keeps the scene alive until
    // replaceScene is called inside the next one. Made earlier, it would already be gone.
    JournalScene* newScene = JournalScene::create(&journal, "new");
    Scene* runningLaterInTheFrame = nullptr;
    // Asked for from inside the frame: a timer that runs after the asking one still sees the old scene.
    auto* scheduler = director->getScheduler();
    scheduler->runNextFrame([&] { director->replaceScene(newScene); });
    scheduler->runNextFrame([&] { runningLaterInTheFrame = director->getRunningScene(); });
    journal.clear();
    runFrames(1);
    EXPECT_EQ(runningLaterInTheFrame, oldScene);
    EXPECT_EQ(director->getRunningScene(), newScene);
    // The old scene still gets its update in the frame that asked for the swap, then leaves
    // completely before the new one enters. There is no "new update" yet, because the scheduler
    // step was already over.
    EXPECT_EQ(journal, (std::vector<std::string>{"old update", "old exit", "old cleanup", "new enter"}));
    EXPECT_TRUE(oldDead); // released by the director, nobody else held it
    journal.clear();
    runFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"new update", "new update"}));
}

TEST_F(DirectorTest, ReplaceSceneWhileStoppedWaitsForTheLoopToRun)
{
    director->runWithScene(JournalScene::create(&journal, "a"));
    director->stopAnimation();
    JournalScene* next = JournalScene::create(&journal, "b");
    // The director has to hold the waiting scene itself: the pool is drained during the three
    // stopped frames below, and the pointer is still compared afterwards.
    director->replaceScene(next);
    runFrames(3);
    EXPECT_EQ(director->getRunningScene()->getName(), "a");
    director->startAnimation();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST_F(DirectorTest, PushAndPopScenes)
{
    JournalScene* base = JournalScene::create(&journal, "base");
    director->runWithScene(base);
    // A push waits for the next frame just as a replacement does, so the base scene is still the
    // running one right after the call.
    director->pushScene(JournalScene::create(&journal, "top"));
    EXPECT_EQ(director->getRunningScene(), base);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene()->getName(), "top");
    // The covered scene has left the stage but stays alive on the stack, ready to be entered again
    // by the pop.
    EXPECT_FALSE(base->isRunning());
    director->popScene();
    journal.clear();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), base);
    // The popped scene is updated once more, since the pop takes hold after the scheduler step.
    // For the same reason the base scene enters without an update in this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"top update", "top exit", "top cleanup", "base enter"}));

    // Capturing starts here so that just the refused pop is counted.
    engine::LogCapture capture;
    director->popScene(); // the last scene stays
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), base);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(DirectorTest, RunWithSceneEntersAtOnceAndIsRefusedWhileAScenRuns)
{
    JournalScene* first = JournalScene::create(&journal, "first");
    // With no scene running there is nothing to wait for, so the scene is entered inside the call
    // and no frame is needed.
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    engine::LogCapture capture;
    // The refused scene gets no owner and is left to the pool; the refusal shows up as one log
    // line.
    director->runWithScene(JournalScene::create(&journal, "second"));
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(DirectorTest, ClockAdvancesByExactlyTheSumOfDtAlsoWhileStopped)
{
    engine::Clock* clock = engine::Clock::getInstance();
    clock->setEpochMillis(1'700'000'000'000LL);
    const float dts[] = {1.0f / 60.0f, 0.5f, 1.0f / 30.0f, 0.001f, 1.0f / 60.0f, 2.25f};
    // Adds the same float steps, widened to double, in the same order as the frames. That is what
    // allows the exact comparison below instead of one with a tolerance.
    double sum = 0.0;
    int index = 0;
    for (int round = 0; round < 100; ++round) {
        const float dt = dts[index++ % 6];
        if (round == 40) director->stopAnimation();
        if (round == 70) director->startAnimation();
        director->mainLoop(dt);
        sum += static_cast<double>(dt);
    }
    EXPECT_EQ(clock->elapsedSeconds(), sum);
    // The cast cuts off fractions, so the small addend keeps a sum that lands just below a whole
    // millisecond from losing it: 2816.9999999 becomes 2817 and not 2816.
    EXPECT_EQ(clock->nowMillis(), 1'700'000'000'000LL + static_cast<int64_t>(sum * 1000.0 + 1e-6));
    // Rounds 40 to 69 ran stopped, which leaves 100 - 30 = 70 counted frames, although the clock
    // moved in all of them.
    EXPECT_EQ(director->getTotalFrames(), 70u); // frames that ran the scheduler
}

TEST_F(DirectorTest, StoppedLoopRunsNoCallbacksButHandsOverQueuedWork)
{
    int callbacks = 0;
    int handedOver = 0;
    director->getScheduler()->runNextFrame([&] { ++callbacks; });
    director->stopAnimation();
    engine::EngineThreadQueue::getInstance()->post([&] { ++handedOver; });
    runFrames(10);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    // A native arriving while stopped can restart the loop; that frame runs the scheduler.
    engine::EngineThreadQueue::getInstance()->post([&] { director->startAnimation(); });
    // Queued work is handed over before the frame decides whether it is stopped. The callback that
    // waited through the ten stopped frames therefore runs in this one.
    runFrames(1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(DirectorTest, TimedRestartOfAStoppedLoopFires)
{
    int frames = 0;
    director->runWithScene(Scene::create());
    director->getRunningScene()->schedule([&](float) { ++frames; }, "count");
    director->stopAnimation();
    // The delay has to run down outside the scheduler, which stands still while the loop is
    // stopped.
    director->startAnimationAfter(0.1f);
    EXPECT_TRUE(director->hasPendingRestart());
    runFrames(5); // 5/60 < 0.1
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(frames, 0);
    runFrames(1); // 6/60 = 0.1: the loop restarts and this frame already runs
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->hasPendingRestart());
    EXPECT_EQ(frames, 1);
}

TEST_F(DirectorTest, StoppingFromACallbackThenTimedRestartLikeAHostPauseResume)
{
    int frames = 0;
    auto* scheduler = director->getScheduler();
    director->runWithScene(Scene::create());
    director->getRunningScene()->schedule([&](float) { ++frames; }, "count");
    // Stopping from inside a step does not cut that step short: the "count" timer still fires in
    // this frame.
    scheduler->runNextFrame([&] {
        director->stopAnimation();
        director->startAnimationAfter(0.1f);
    });
    runFrames(1);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(director->isAnimating());
    runFrames(5); // the restart timer counts from the frame that asked for it
    EXPECT_EQ(frames, 1);
    // The sixth frame after the asking one completes the wait, 6/60 = 0.1. The time of the asking
    // frame itself is not counted.
    runFrames(1);
    EXPECT_EQ(frames, 2);
}

TEST_F(DirectorTest, ResetForTestTearsDownTheRunningScene)
{
    bool dead = false;
    JournalScene* scene = JournalScene::create(&journal, "s", &dead);
    director->runWithScene(scene);
    // Still waiting when the reset comes, so it must be dropped without ever being entered; the
    // journal below has no line from it.
    director->replaceScene(JournalScene::create(&journal, "pending"));
    director->setOpenGLView(engine::GLView::create("view"));
    director->getScheduler()->setTimeScale(3.0f);
    director->stopAnimation();
    director->resetForTest();
    // No frame has run since the scene was created, so the reset must have given up the pool's
    // reference as well as the director's.
    EXPECT_TRUE(dead);
    EXPECT_EQ(journal, (std::vector<std::string>{"s enter", "s exit", "s cleanup"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getScheduler()->getUpdateCount(), 0u);
    EXPECT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_TRUE(director->isAnimating());
}

TEST_F(DirectorTest, WinSizeFollowsTheViewsDesignResolution)
{
    EXPECT_EQ(director->getWinSize(), engine::Size::ZERO);
    engine::GLView* view = engine::GLView::createWithFrameSize("Cpp Empty Test", engine::Size(1000, 1777));
    director->setOpenGLView(view);
    // The scale is 1000 / 720, about 1.389, and 1777 / 1.389 gives 1279.44, which is rounded up to
    // 1280.
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(director->getWinSize(), engine::Size(720, 1280));
    EXPECT_EQ(director->getVisibleSize(), engine::Size(720, 1280));
    EXPECT_EQ(director->getVisibleOrigin(), engine::Vec2::ZERO);
    // A new layer takes the window size as its content size without being told.
    EXPECT_EQ(engine::Layer::create()->getContentSize(), engine::Size(720, 1280));
}

} // namespace
