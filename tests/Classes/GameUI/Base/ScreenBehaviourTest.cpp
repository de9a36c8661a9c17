/*
 * Runs the sample screens in a live scene with counted frames and injected taps and keys, then
 * reads the outcome from counters, the journal, calls made to the host or reported events. Screens
 * enter either through SceneManager, which gives them a name, or by a plain addChild where only
 * the screen's own entry and exit matter. Frame counts stand for time at 60 frames a second, so
 * 0.5 s is 30 frames. Timing tests check the frame before the expected one as well, which pins the
 * moment exactly.
 */
#include "ScreenFixture.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Service/Game/SceneManager.h"

#include "engine/layout/TimelineManager.h"

namespace {

using samples::journal;
using samples::SampleDialog;
using samples::SampleLayer;

using ScreenBehaviourTest = ScreenFixture;

// The dialog's use button in world space: after the first-entry fit (the content scaled by the
// small pair 0.5625 about its centre) the button's centre is at (360, 589.4).
const engine::Vec2 kUseButton(360, 590);
const engine::Vec2 kStartButton(360, 200); // the layer's start button, outside the dialog's content

TEST_F(ScreenBehaviourTest, AutoPlayTimelineTellsTheDelegateOnFrame63)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
    // Checking after 62 frames and again after one more fixes the end at frame 63; a single check
    // at 63 would also pass if the timeline finished too early.
    runFrames(62);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "completed tl1"), 0);
    runFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "completed tl1"), 1);
    EXPECT_FLOAT_EQ(dialog->m_badge->getScale(), 1.0f) << "the keyframes reached their end";
}

TEST_F(ScreenBehaviourTest, CallbackKeyframeRunsOnce)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
    // The callback keyframe falls on frame 30: nothing has run after 29 frames, and one call is
    // counted after the next.
    runFrames(29);
    EXPECT_EQ(dialog->callbacks, 0);
    runFrames(1);
    EXPECT_EQ(dialog->callbacks, 1);
    // The 120 extra frames run well past the end of "tl1" at frame 63, so a callback repeated at
    // the end or by a restarted timeline would show up.
    runFrames(120);
    EXPECT_EQ(dialog->callbacks, 1);
}

TEST_F(ScreenBehaviourTest, ScreenThatRemovesItselfWhenItsTimelineEndsIsFreed)
{
    // A first screen brings the process-wide objects to life (the live-object tracker among them),
    // and so does the UI-state service that fits pop-ups on their first entry.
    SampleDialog::createInstance();
    UiService::getInstance();
    runFrames(1);
    // The comparison at the end is exact, so an object created lazily after this count and kept
    // alive would look like a leak. That is why the warm-up above has to come first.
    long liveRefs = engine::Ref::getLiveObjectCount();
    {
        SampleDialog* dialog = SampleDialog::createInstance();
        dialog->closeWhenDone = true;
        SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
    }
    // On the 63rd frame the dialog removes itself from inside its own completion callback. The two
    // frames after the child check give releases put off to the end of a frame time to happen
    // before objects are counted.
    runFrames(63);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    runFrames(2);
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), liveRefs) << "screen, members and timeline manager are gone";
}

TEST_F(ScreenBehaviourTest, DialogSwallowsTouchesOutsideItsVisibleArea)
{
    SampleLayer* layer = SampleLayer::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleLayer", layer);
    // This first tap proves that the point hits the start button. Without it, an unchanged count
    // under the dialog could just mean that the tap missed.
    input()->tap(kStartButton);
    EXPECT_EQ(layer->starts, 1);

    SampleDialog* dialog = SampleDialog::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
    input()->tap(kStartButton);
    EXPECT_EQ(layer->starts, 1) << "the pop-up took the touch";
    input()->tap(kUseButton);
    EXPECT_EQ(dialog->uses, 1) << "its own button still works";

    dialog->removeFromParent();
    // The count goes up again once the dialog is gone, so the layer was only covered and had not
    // stopped listening.
    input()->tap(kStartButton);
    EXPECT_EQ(layer->starts, 2);
}

TEST_F(ScreenBehaviourTest, TapLockIgnoresASecondTapWhileTheTimelineRuns)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
    input()->tap(kUseButton);
    EXPECT_EQ(dialog->uses, 1);
    EXPECT_TRUE(dialog->isClick());
    runFrames(10);
    input()->tap(kUseButton);
    EXPECT_EQ(dialog->uses, 1) << "locked while tlUse runs";
    // 10 + 20 = 30 frames after the first tap, exactly the length of "tlUse". This also shows that
    // the ignored tap did not restart the timeline, since the lock would then last until frame 40.
    runFrames(20); // tlUse is 0.5 s
    EXPECT_FALSE(dialog->isClick());
    input()->tap(kUseButton);
    EXPECT_EQ(dialog->uses, 2);
}

TEST_F(ScreenBehaviourTest, ClickEnableDelayClearsTheLockOnce)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
    dialog->setIsClick(true);
    dialog->setClickEnableDelay(0.5f);
    // 0.5 s is 30 frames, so the lock must still hold after 29 and be gone after one more.
    runFrames(29);
    EXPECT_TRUE(dialog->isClick());
    runFrames(1);
    EXPECT_FALSE(dialog->isClick());
    // Locking again and waiting 60 frames, twice the delay, would expose a timer that keeps
    // repeating and clears the lock a second time.
    dialog->setIsClick(true);
    runFrames(60);
    EXPECT_TRUE(dialog->isClick()) << "cleared once only";
}

TEST_F(ScreenBehaviourTest, BackKeyAsksTheHostToExitOnceWithTwoLayers)
{
    // "()V" is the JNI signature of a method that takes no arguments and returns nothing.
    host.supplyResult("exitGame", "()V");
    SceneManager::getInstance()->addNodeToScene("SampleLayer", SampleLayer::createInstance());
    // Both layers are in the scene when the key arrives, so a count of one means that the second
    // did not repeat the request.
    SceneManager::getInstance()->addNodeToScene("SampleLayer", SampleLayer::createInstance());
    input()->keyClick(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(host.callsTo("exitGame").size(), 1u);
    input()->keyClick(engine::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(host.callsTo("exitGame").size(), 1u) << "other keys do nothing";
}

TEST_F(ScreenBehaviourTest, BackKeyOnAPopUpAloneDoesNothing)
{
    host.supplyResult("exitGame", "()V");
    SceneManager::getInstance()->addNodeToScene("SampleDialog", SampleDialog::createInstance());
    input()->keyClick(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(host.callsTo("exitGame").empty());
    SampleLayer* layer = SampleLayer::createInstance();
    // Order -1 puts the layer beneath the dialog already in the scene, so the key has to get past
    // the pop-up to reach it.
    layer->setLocalZOrder(-1);
    scene()->addChild(layer);
    input()->keyClick(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(host.callsTo("exitGame").size(), 1u) << "the full-screen layer below handles it";
}

TEST_F(ScreenBehaviourTest, FirstEntryScalingHappensOnceAcrossRemoveAndReAdd)
{
    // On the 720 x 1280 window the small pair is 720 / 1280 and the big pair 1280 / 720.
    SampleDialog* dialog = SampleDialog::createInstance();
    // The scene's reference goes away with removeFromParent, so the test holds its own to keep the
    // dialog alive between the two entries. The release at the end balances it.
    dialog->retain();
    EXPECT_TRUE(dialog->getAdjust());
    const float contentScale = dialog->m_content->getScaleX();
    const float shadeScale = dialog->m_shade->getScaleY();
    scene()->addChild(dialog);
    EXPECT_FLOAT_EQ(dialog->m_content->getScaleX(), contentScale * 0.5625f);
    EXPECT_FLOAT_EQ(dialog->m_content->getScaleY(), contentScale * 0.5625f);
    EXPECT_NEAR(dialog->m_shade->getScaleY(), shadeScale * 1.77778f, 1e-4);
    EXPECT_FALSE(dialog->getAdjust());
    // A second fit would multiply the scale again, to 0.5625 x 0.5625 = about 0.316 of the
    // layout's value, so the repeated checks after re-adding would fail.
    dialog->removeFromParent();
    scene()->addChild(dialog);
    EXPECT_FLOAT_EQ(dialog->m_content->getScaleX(), contentScale * 0.5625f) << "scaled on the first entry only";
    EXPECT_NEAR(dialog->m_shade->getScaleY(), shadeScale * 1.77778f, 1e-4);
    dialog->removeFromParent();
    dialog->release();
}

TEST_F(ScreenBehaviourTest, TagTwoChildIsScaledOnlyWhenItIsAColourLayer)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    // The shade gives up its tag and a plain node takes tag 2 instead, so a lookup by that tag
    // finds a child of the wrong type.
    dialog->m_shade->setTag(20);
    engine::Node* plain = engine::Node::create();
    dialog->addChild(plain, 0, 2);
    const float shadeScale = dialog->m_shade->getScaleX();
    scene()->addChild(dialog);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0f) << "a tag-2 child that is not a colour layer keeps its scale";
    EXPECT_FLOAT_EQ(dialog->m_shade->getScaleX(), shadeScale) << "the colour layer has lost its tag";
    // The content is still fitted, which shows that the first-entry step did run and skipped only
    // the tag-2 child.
    EXPECT_FLOAT_EQ(dialog->m_content->getScaleX(), 0.5625f);
}

// The answer is true for a point outside the box, and false for one inside it or for a null node.
// The points (500, 500) and (300, 700) tell the two boxes apart: both lie inside the layout's box,
// but the first is beyond x 385 and the second beyond y 658.75 of the shrunk one.
TEST_F(ScreenBehaviourTest, ClickCloseNodeTestsTheScaledBox)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    scene()->addChild(dialog);
    dialog->m_content->setScale(1.0f); // undo the first-entry fit: the box is the layout's
    // The content box: 400 x 300 around (360, 640), so x 160..560 and y 490..790; the test box keeps
    // its origin and shrinks by the small pair 0.5625 to x 160..385 and y 490..658.75.
    EXPECT_FALSE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(200, 500)));
    EXPECT_TRUE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(100, 500)));
    EXPECT_FALSE(dialog->clickCloseNode(nullptr, engine::Vec2(0, 0)));
    EXPECT_TRUE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(500, 500))) << "the box shrinks from its origin";
    EXPECT_FALSE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(300, 600)));
    EXPECT_TRUE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(300, 700)));
}

TEST_F(ScreenBehaviourTest, LeavingFullScreenLayerTurnsButtonPushDownBackOn)
{
    SampleLayer* layer = SampleLayer::createInstance();
    scene()->addChild(layer);
    // The switch is static, so it affects buttons on other screens too. It is turned off after the
    // layer has entered, which leaves the layer's exit as the step that turns it back on.
    engine::ControlButton::setPushDownEnabled(false);
    layer->removeFromParent();
    EXPECT_TRUE(engine::ControlButton::isPushDownEnabled());
}

TEST_F(ScreenBehaviourTest, ScreensReportWhereTheyAreShown)
{
    SampleLayer* layer = SampleLayer::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleLayer", layer);
    SampleDialog* child = SampleDialog::createInstance();
    child->setLocalZOrder(3);
    layer->addChild(child);
    // This is a SampleDialog shown under another name: the report uses the name given to
    // addNodeToScene, while the child added by hand is reported by its C++ class name.
    SceneManager::getInstance()->addNodeToScene("GetDialog", SampleDialog::createInstance());
    child->removeFromParent();
    std::vector<std::string> expected = {
        "screen_added name=SampleLayer z=0 parent=scene",
        "screen_added name=samples::SampleDialog z=3 parent=SampleLayer",
        "screen_added name=GetDialog z=31000 parent=scene",
        "screen_removed name=samples::SampleDialog",
    };
    // The whole list is compared, so an extra, missing or reordered event fails the test, not just
    // a wrong field.
    EXPECT_EQ(events, expected);
    layer->removeFromParent();
    EXPECT_EQ(events.back(), "screen_removed name=SampleLayer");
}

} // namespace
