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

const engine::Vec2 kUseButton(360, 550);   // the dialog's use button, in world space
const engine::Vec2 kStartButton(360, 200); // the layer's start button, outside the dialog's content

TEST_F(ScreenBehaviourTest, AutoPlayTimelineTellsTheDelegateOnFrame63)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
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
    runFrames(29);
    EXPECT_EQ(dialog->callbacks, 0);
    runFrames(1);
    EXPECT_EQ(dialog->callbacks, 1);
    runFrames(120);
    EXPECT_EQ(dialog->callbacks, 1);
}

TEST_F(ScreenBehaviourTest, ScreenThatRemovesItselfWhenItsTimelineEndsIsFreed)
{
    // A first screen brings the process-wide objects to life (the live-object tracker among them).
    SampleDialog::createInstance();
    runFrames(1);
    long liveRefs = engine::Ref::getLiveObjectCount();
    {
        SampleDialog* dialog = SampleDialog::createInstance();
        dialog->closeWhenDone = true;
        SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
    }
    runFrames(63);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    runFrames(2);
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), liveRefs) << "screen, members and timeline manager are gone";
}

TEST_F(ScreenBehaviourTest, DialogSwallowsTouchesOutsideItsVisibleArea)
{
    SampleLayer* layer = SampleLayer::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleLayer", layer);
    input()->tap(kStartButton);
    EXPECT_EQ(layer->starts, 1);

    SampleDialog* dialog = SampleDialog::createInstance();
    SceneManager::getInstance()->addNodeToScene("SampleDialog", dialog);
    input()->tap(kStartButton);
    EXPECT_EQ(layer->starts, 1) << "the pop-up took the touch";
    input()->tap(kUseButton);
    EXPECT_EQ(dialog->uses, 1) << "its own button still works";

    dialog->removeFromParent();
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
    runFrames(29);
    EXPECT_TRUE(dialog->isClick());
    runFrames(1);
    EXPECT_FALSE(dialog->isClick());
    dialog->setIsClick(true);
    runFrames(60);
    EXPECT_TRUE(dialog->isClick()) << "cleared once only";
}

TEST_F(ScreenBehaviourTest, BackKeyAsksTheHostToExitOnceWithTwoLayers)
{
    host.supplyResult("exitGame", "()V");
    SceneManager::getInstance()->addNodeToScene("SampleLayer", SampleLayer::createInstance());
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
    layer->setLocalZOrder(-1);
    scene()->addChild(layer);
    input()->keyClick(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(host.callsTo("exitGame").size(), 1u) << "the full-screen layer below handles it";
}

TEST_F(ScreenBehaviourTest, FirstEntryScalingHappensOnceAcrossRemoveAndReAdd)
{
    std::vector<std::pair<engine::Node*, bool>> scaled;
    UiServiceSeam::setNodeScaleAdjust([&scaled](engine::Node* node, bool small) { scaled.push_back({node, small}); });
    SampleDialog* dialog = SampleDialog::createInstance();
    dialog->retain();
    EXPECT_TRUE(dialog->getAdjust());
    scene()->addChild(dialog);
    ASSERT_EQ(scaled.size(), 2u);
    EXPECT_EQ(scaled[0], std::make_pair(dialog->m_content.get(), true));
    EXPECT_EQ(scaled[1], std::make_pair(static_cast<engine::Node*>(dialog->m_shade.get()), false));
    EXPECT_FALSE(dialog->getAdjust());
    dialog->removeFromParent();
    scene()->addChild(dialog);
    EXPECT_EQ(scaled.size(), 2u);
    dialog->removeFromParent();
    dialog->release();
}

TEST_F(ScreenBehaviourTest, TagTwoChildIsScaledOnlyWhenItIsAColourLayer)
{
    int calls = 0;
    UiServiceSeam::setNodeScaleAdjust([&calls](engine::Node*, bool) { ++calls; });
    SampleDialog* dialog = SampleDialog::createInstance();
    dialog->m_shade->setTag(20);
    engine::Node* plain = engine::Node::create();
    dialog->addChild(plain, 0, 2);
    scene()->addChild(dialog);
    EXPECT_EQ(calls, 1) << "only the tag-1 child";
}

TEST_F(ScreenBehaviourTest, ClickCloseNodeTestsTheScaledBox)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    scene()->addChild(dialog);
    // The content box: 400 x 300 around (360, 640), so x 160..560 and y 490..790.
    EXPECT_FALSE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(200, 500)));
    EXPECT_TRUE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(100, 500)));
    EXPECT_FALSE(dialog->clickCloseNode(nullptr, engine::Vec2(0, 0)));
    UiServiceSeam::setSmallScreenScale([] { return std::vector<float>{0.5f, 0.5f}; });
    EXPECT_TRUE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(500, 500))) << "the box shrinks from its origin";
    EXPECT_FALSE(dialog->clickCloseNode(dialog->m_content, engine::Vec2(300, 600)));
}

TEST_F(ScreenBehaviourTest, LeavingFullScreenLayerTurnsButtonPushDownBackOn)
{
    SampleLayer* layer = SampleLayer::createInstance();
    scene()->addChild(layer);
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
    SceneManager::getInstance()->addNodeToScene("GetDialog", SampleDialog::createInstance());
    child->removeFromParent();
    std::vector<std::string> expected = {
        "screen_added name=SampleLayer z=0 parent=scene",
        "screen_added name=samples::SampleDialog z=3 parent=SampleLayer",
        "screen_added name=GetDialog z=31000 parent=scene",
        "screen_removed name=samples::SampleDialog",
    };
    EXPECT_EQ(events, expected);
    layer->removeFromParent();
    EXPECT_EQ(events.back(), "screen_removed name=SampleLayer");
}

} // namespace
