/*
 * Plays timelines frame by frame and checks callbacks, keyframe values, chaining and completion.
 * show() reads a layout, makes its root the manager's delegate and adds it to the running scene,
 * from where the clock advances with runFrames at 1/60 s a frame. Results are read from the
 * RecordingRoot's counters and from the animated sprite. The later tests change or remove the
 * running timeline from inside its own callbacks, where object lifetime matters.
 */
#include "LayoutTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using layouttest::RecordingLoader;
using layouttest::RecordingRoot;

// The sprite's loaded values (position 7, 8, opacity 40) differ from the keyframe values, so a
// restore can be told from an animated state. tl1 starts by itself and animates no node; tlMove
// chains into tlEnd.
const char* kScreen = R"({"rootClass": "Screen",
  "timelines": [
    {"name": "tl1", "duration": 1.04, "autoPlay": true, "callbacks": [{"time": 0.5, "name": "cb1"}]},
    {"name": "tlMove", "duration": 1, "next": "tlEnd"},
    {"name": "tlEnd", "duration": 0.5}
  ],
  "root": {"type": "layer", "children": [
    {"type": "sprite", "member": "m_icon", "properties": {"position": [7, 8], "opacity": 40, "scale": 1},
     "keyframes": {
       "tlMove": {"position": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [100, 50]}],
                  "opacity": [{"time": 0, "value": 0}, {"time": 0.5, "value": 255, "easing": "instant"},
                              {"time": 1, "value": 100}],
                  "visible": [{"time": 0, "value": false}, {"time": 0.25, "value": true}]},
       "tlEnd": {"scale": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [3, 2]}]}}}
  ]}})";

class TimelineManagerTest : public layouttest::LayoutTest {
protected:
    // Reads kScreen (or `text`) and adds it to the running scene, as a screen is shown.
    RecordingRoot* show(const char* text = kScreen)
    {
        NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
        library->registerNodeLoader("Screen", RecordingLoader::loader());
        Node* root = LayoutReader::create(library)->readNodeGraphFromString(text, nullptr, Size(720, 1280), "test");
        auto* screen = dynamic_cast<RecordingRoot*>(root);
        if (!screen) return nullptr;
        manager = dynamic_cast<TimelineManager*>(screen->getUserObject());
        // The delegate is set after the read, although autoPlay has already started by then; no
        // frame has passed yet, so no completion is missed.
        manager->setDelegate(screen);
        runningScene()->addChild(screen);
        return screen;
    }
    Node* icon(RecordingRoot* screen) { return screen->member("m_icon"); }

    // Set by show() and not retained, so it is valid just as long as the screen that holds it.
    TimelineManager* manager = nullptr;
};

// 1.04 s at 60 frames a second is 62.4 frames, so frame 62 (1.033 s) is too early and frame 63
// (1.05 s) is the first past the end.
TEST_F(TimelineManagerTest, AutoPlayCompletesOnFrame63AndNotBefore)
{
    RecordingRoot* screen = show();
    ASSERT_NE(screen, nullptr);
    runFrames(62);
    EXPECT_TRUE(screen->completed.empty()) << "62 frames are 1.033 s";
    EXPECT_EQ(manager->getRunningSequenceName(), "tl1");
    runFrames(1);
    EXPECT_EQ(screen->completed, std::vector<std::string>{"tl1"});
    EXPECT_EQ(manager->getRunningSequenceName(), "");
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "tl1");
    // Two more seconds show that a finished timeline neither restarts nor reports again.
    runFrames(120);
    EXPECT_EQ(screen->completed.size(), 1u);
}

TEST_F(TimelineManagerTest, CallbackKeyframeRunsOnceOnItsFrame)
{
    RecordingRoot* screen = show();
    runFrames(29);
    EXPECT_EQ(screen->callbackRuns, 0);
    runFrames(1);
    EXPECT_EQ(screen->callbackRuns, 1) << "frame 30 is 0.5 s";
    runFrames(200);
    EXPECT_EQ(screen->callbackRuns, 1);
    // By now tl1 has ended. 70 frames are about 1.17 s, enough for one full run and one more
    // callback.
    manager->runAnimationsForSequenceNamed("tl1");
    runFrames(70);
    EXPECT_EQ(screen->callbackRuns, 2) << "once per run";
}

TEST_F(TimelineManagerTest, WaitsWhileTheRootIsNotInARunningScene)
{
    NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
    library->registerNodeLoader("Screen", RecordingLoader::loader());
    auto* screen = dynamic_cast<RecordingRoot*>(
        LayoutReader::create(library)->readNodeGraphFromString(kScreen, nullptr, Size(720, 1280), "test"));
    ASSERT_NE(screen, nullptr);
    // The screen has no parent yet, so this retain keeps it alive while the frames run.
    screen->retain();
    runFrames(100);
    EXPECT_EQ(screen->callbackRuns, 0);
    runningScene()->addChild(screen);
    // The callback at 0.5 s needs the full 30 frames after joining, so the 100 frames spent
    // outside the scene did not count.
    runFrames(30);
    EXPECT_EQ(screen->callbackRuns, 1);
    screen->release();
}

// Follows one run from tlMove into tlEnd. Starting tlMove by hand replaces tl1, which show() had
// set going.
TEST_F(TimelineManagerTest, KeyframesInterpolateAndChainedSequenceFollows)
{
    RecordingRoot* screen = show();
    manager->runAnimationsForSequenceNamed("tlMove");
    Node* node = icon(screen);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "time 0 applies at once";
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 0);
    runFrames(15); // 0.25 s
    // A quarter of the way from 0, 0 to 100, 50 is 25, 12.5. The opacity is halfway from 0 to 255,
    // about 128, because its next keyframe is at 0.5 s.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(25, 12.5f), 0.01f));
    EXPECT_TRUE(node->isVisible());
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    runFrames(21); // 0.6 s: the instant keyframe at 0.5 holds
    EXPECT_EQ(node->getOpacity(), 255);
    // 15 + 21 + 24 = 60 frames. tlEnd begins in the frame in which tlMove completes, so the final
    // position 100, 50 is not what remains visible.
    runFrames(24); // 1.0 s: done, chained into tlEnd
    EXPECT_EQ(node->getPosition(), Vec2(7, 8)) << "tlEnd does not animate the position: back to the loaded value";
    EXPECT_EQ(manager->getRunningSequenceName(), "tlEnd");
    EXPECT_EQ(screen->completed, (std::vector<std::string>{"tlMove"}));
    runFrames(15);
    // Halfway through tlEnd, x has gone from 1 to 2 on its way to 3, and y from 1 to 1.5 on its
    // way to 2.
    EXPECT_NEAR(node->getScaleX(), 2.0f, 0.01f);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 0.01f);
    runFrames(15);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(screen->completed, (std::vector<std::string>{"tlMove", "tlEnd"}));
    EXPECT_EQ(manager->getRunningSequenceName(), "");
}

// After 30 frames tlMove has moved the sprite and raised its opacity. tl1 has no keyframes, so
// starting it must bring back all the loaded values, not those of the moment.
TEST_F(TimelineManagerTest, StartingASequenceRestoresWhatItDoesNotAnimate)
{
    RecordingRoot* screen = show();
    Node* node = icon(screen);
    manager->runAnimationsForSequenceNamed("tlMove");
    runFrames(30);
    manager->runAnimationsForSequenceNamed("tl1");
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(node->getOpacity(), 40);
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(screen->completed.empty()) << "a replaced sequence does not complete";
}

// With both kinds of listener set, the delegate hears of the completion first; code in the plain
// callback can rely on the delegate having acted.
TEST_F(TimelineManagerTest, CompletedCallbackRunsAfterTheDelegate)
{
    RecordingRoot* screen = show();
    std::vector<std::string> order;
    screen->onCompleted = [&order](const std::string& name) { order.push_back("delegate " + name); };
    manager->setAnimationCompletedCallback([&order] { order.push_back("callback"); });
    runFrames(63);
    EXPECT_EQ(order, (std::vector<std::string>{"delegate tl1", "callback"}));
}

TEST_F(TimelineManagerTest, UnknownSequenceIsRefusedWithALogLine)
{
    show();
    // Captured after show(), so lines from the read cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(manager->runAnimationsForSequenceNamed("tlNope"));
    EXPECT_TRUE(log.contains("no sequence named \"tlNope\""));
    // A refused start leaves the running timeline alone. The duration of an unknown name is -1,
    // which no real timeline here has.
    EXPECT_EQ(manager->getRunningSequenceName(), "tl1");
    EXPECT_FLOAT_EQ(manager->getSequenceDuration("tlNope"), -1.0f);
    EXPECT_FLOAT_EQ(manager->getSequenceDuration("tlEnd"), 0.5f);
}

// The screen goes away in the middle of the manager's step on frame 63, so the step has to survive
// losing its root, its delegate and possibly itself.
TEST_F(TimelineManagerTest, ScreenThatRemovesItselfOnCompletionIsFreed)
{
    long before = Ref::getLiveObjectCount();
    {
        RecordingRoot* screen = show();
        screen->onCompleted = [this, screen](const std::string&) {
            manager->setDelegate(nullptr); // as a screen does on exit
            screen->removeFromParent();
        };
        // Takes away the pool's hold from the read; otherwise the screen could outlive its removal
        // for that reason alone.
        AutoreleasePool::getInstance()->drain();
        runFrames(63);
        EXPECT_EQ(runningScene()->getChildrenCount(), 0u);
    }
    runFrames(2);
    EXPECT_EQ(Ref::getLiveObjectCount(), before) << "screen, members and manager are gone";
}

TEST_F(TimelineManagerTest, CallbackThatRemovesTheScreenStopsTheStep)
{
    RecordingRoot* screen = show();
    // Keeps the screen readable for the checks after its callback has removed it from the scene.
    screen->retain();
    screen->onCallback = [screen] { screen->removeFromParent(); };
    // The callback fires on frame 30 and the end would fall on frame 63, so 100 frames would show
    // a completion if the timeline still ran.
    runFrames(100);
    EXPECT_EQ(screen->callbackRuns, 1);
    EXPECT_TRUE(screen->completed.empty()) << "the removed screen's timeline went with its cleanup";
    screen->release();
}

// tl1 is replaced from inside its own step on frame 30. tlEnd lasts 0.5 s, so 30 more frames
// complete it, and tl1 is not reported as completed.
TEST_F(TimelineManagerTest, CallbackThatStartsAnotherSequenceReplacesTheRun)
{
    RecordingRoot* screen = show();
    screen->onCallback = [this] { manager->runAnimationsForSequenceNamed("tlEnd"); };
    runFrames(30);
    EXPECT_EQ(manager->getRunningSequenceName(), "tlEnd");
    runFrames(30);
    EXPECT_EQ(screen->completed, std::vector<std::string>{"tlEnd"});
}

// 90 frames hold three rounds of 30. Each round is reported as completed before the next begins,
// and the timeline stays the running one.
TEST_F(TimelineManagerTest, SequenceChainedToItselfLoops)
{
    RecordingRoot* screen = show(R"({"rootClass": "Screen",
      "timelines": [{"name": "loop", "duration": 0.5, "autoPlay": true, "next": "loop"}],
      "root": {"type": "layer"}})");
    runFrames(90);
    EXPECT_EQ(screen->completed.size(), 3u);
    EXPECT_EQ(manager->getRunningSequenceName(), "loop");
}

} // namespace
