// The node utilities the screens share: greying, a progress bar in place of a layout sprite,
// button backgrounds and outlines, the floating motion, the light sweep, particle restart and the
// button click sound.

#include "Util/UiNodeHelper.h"

#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/GLProgramName.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "engine/widgets/PngEncoder.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = engine::Control::State;
using Look = engine::Scale9Sprite::State;

// Gives each test a running scene and an asset root in a temporary directory, and resets the
// shared services and engine objects afterwards, since they outlive a single test.
class UiNodeHelperTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it use the engine. The asset root is
        // set after the FileUtils reset, which could otherwise undo it.
        testsupport::EngineTest::SetUp();
        engine::FileUtils::getInstance()->resetForTest();
        engine::FileUtils::getInstance()->setAssetRoot(assets.path());
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }
    void TearDown() override
    {
        // Taken down in the opposite direction: the services that sit on the engine go first and
        // the base fixture last.
        SoundService::resetForTest();
        JniService::resetForTest();
        engine::AudioEngine::getInstance()->resetForTest();
        engine::FileUtils::getInstance()->resetForTest();
        testsupport::EngineTest::TearDown();
    }

    // Asks the director each time instead of keeping a pointer, so it follows whichever scene is
    // running.
    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }

    // A PNG of that size among the packaged assets; returns its name.
    std::string writePicture(const std::string& name, uint32_t width, uint32_t height)
    {
        // Four bytes a pixel, all 255: a 200 x 20 picture takes 16000 bytes. The tests look at
        // sizes and names, so the content can be uniform.
        const std::vector<uint8_t> png =
            engine::PngEncoder::encode(std::vector<uint8_t>(width * height * 4, 255), width, height);
        // The name is joined to the path without a separator, so assets.path() has to end with
        // one.
        engine::FileUtils::getInstance()->writeDataToFile(std::vector<unsigned char>(png.begin(), png.end()),
                                                          assets.path() + name);
        // The bare name is returned, not the full path, because the code under test looks files up
        // under the asset root.
        return name;
    }

    // Each state gets a Scale9Sprite of its own, so greying has to reach three separate objects.
    // SELECTED is left without one.
    static engine::ControlButton* buttonWithThreeLooks()
    {
        engine::ControlButton* button = engine::ControlButton::create();
        for (State state : {State::NORMAL, State::HIGH_LIGHTED, State::DISABLED})
            button->setBackgroundSpriteForState(engine::Scale9Sprite::create(), state);
        return button;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it exists for as long
    // as FileUtils points into it.
    testsupport::TempDir assets;
};

// The flag reads the other way round from the function's name: false greys the node and true
// restores it. For a button the change has to reach the background of each state, not just the one
// showing.
TEST_F(UiNodeHelperTest, GreyingAButtonSwitchesItsThreeStateBackgroundsAndBack)
{
    engine::ControlButton* button = buttonWithThreeLooks();
    UiService::setNodeToGray(button, false);
    for (State state : {State::NORMAL, State::HIGH_LIGHTED, State::DISABLED}) {
        EXPECT_EQ(button->getBackgroundSpriteForState(state)->getState(), Look::GRAY);
        EXPECT_EQ(button->getBackgroundSpriteForState(state)->getGLProgramName(), engine::GLProgramName::GRAYSCALE);
    }
    UiService::setNodeToGray(button, true);
    for (State state : {State::NORMAL, State::HIGH_LIGHTED, State::DISABLED})
        EXPECT_EQ(button->getBackgroundSpriteForState(state)->getState(), Look::NORMAL);
}

// A plain sprite is greyed by swapping its shader program, a Scale9Sprite by its state, so both
// kinds are checked in both directions.
TEST_F(UiNodeHelperTest, GreyingAPictureSwitchesItsShader)
{
    engine::Sprite* sprite = engine::Sprite::create();
    UiNodeHelper::setNodeToGray(sprite, false);
    EXPECT_EQ(sprite->getGLProgramName(), engine::GLProgramName::GRAYSCALE);
    EXPECT_TRUE(sprite->isGrayscale());
    UiNodeHelper::setNodeToGray(sprite, true);
    EXPECT_EQ(sprite->getGLProgramName(), engine::GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_FALSE(sprite->isGrayscale());

    engine::Scale9Sprite* slice = engine::Scale9Sprite::create();
    UiNodeHelper::setNodeToGray(slice, false);
    EXPECT_EQ(slice->getState(), Look::GRAY);
    UiNodeHelper::setNodeToGray(slice, true);
    EXPECT_EQ(slice->getState(), Look::NORMAL);
    // These two calls have no expectation after them; the point is that a null pointer and a node
    // of an unsupported kind both return normally.
    UiNodeHelper::setNodeToGray(nullptr, false);
    UiNodeHelper::setNodeToGray(engine::Node::create(), false); // nothing to grey: a log line only
}

// The timer must take over position, anchor, scale and z-order from the sprite, and the sprite
// must survive its removal from the panel, because the timer goes on drawing it.
TEST_F(UiNodeHelperTest, AProgressTimerTakesTheLayoutSpritesPlace)
{
    engine::Node* panel = engine::Node::create();
    scene()->addChild(panel);
    engine::Node* below = engine::Node::create();
    engine::Node* above = engine::Node::create();
    // Neighbours at 4 and 6 enclose the sprite's 5, so a timer added with another z-order would
    // end up in the wrong place in the sorted list.
    panel->addChild(below, 4);
    panel->addChild(above, 6);
    engine::Sprite* sprite = engine::Sprite::create(writePicture("bar.png", 200, 20));
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    sprite->setPosition(engine::Vec2(100, 200));
    sprite->setScale(2.0f, 3.0f);
    panel->addChild(sprite, 5);
    // Without the drain the pool would still hold the sprite, and a replacement that let go of it
    // too early would go unnoticed.
    engine::AutoreleasePool::getInstance()->drain(); // the panel holds the last reference
    // The baseline for the count at the end, taken once the pool no longer holds temporaries.
    const long live = engine::Ref::getLiveObjectCount();

    engine::ProgressTimer* timer = UiService::createProgressTimerWithCCBSprite(
        sprite, engine::ProgressTimer::Type::BAR, engine::Vec2(0, 0), engine::Vec2(1, 0), 25.0f);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getParent(), panel);
    EXPECT_EQ(sprite->getParent(), nullptr) << "the sprite left the panel";
    EXPECT_EQ(timer->getSprite(), sprite);
    EXPECT_EQ(timer->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(timer->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_FLOAT_EQ(timer->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(timer->getScaleY(), 3.0f);
    EXPECT_EQ(timer->getLocalZOrder(), 5);
    EXPECT_EQ(timer->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(timer->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(timer->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_FLOAT_EQ(timer->getPercentage(), 25.0f);
    EXPECT_FLOAT_EQ(timer->getContentSize().width, 200.0f);
    // Midpoint (0, 0) with change rate (1, 0) makes the bar grow in width from the left, so 25
    // percent of 200 is 50.
    EXPECT_FLOAT_EQ(timer->getBarRect().size.width, 50.0f) << "a quarter filled from the left";

    // The timer joined the panel after the other two, so its place between them comes from sorting
    // by z-order, not from the order of adding.
    panel->sortAllChildren();
    ASSERT_EQ(panel->getChildrenCount(), 3u);
    EXPECT_EQ(panel->getChildren()[0], below);
    EXPECT_EQ(panel->getChildren()[1], timer) << "drawn where the sprite was";
    EXPECT_EQ(panel->getChildren()[2], above);
    // Temporaries made by the replacement are released first. What remains is one object more than
    // before: the sprite is still counted, and the timer is new.
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), live + 1) << "the timer; the sprite lives on inside it";

    EXPECT_EQ(UiNodeHelper::createProgressTimerWithCCBSprite(nullptr, engine::ProgressTimer::Type::BAR,
                                                             engine::Vec2(0, 0), engine::Vec2(1, 0), 0),
              nullptr);
}

// With no parent there is no place to take over, so the timer is still made and set up, and the
// caller has to add it to a node.
TEST_F(UiNodeHelperTest, AProgressTimerOfASpriteWithoutParentIsReturnedLoose)
{
    engine::Sprite* sprite = engine::Sprite::create();
    engine::ProgressTimer* timer = UiNodeHelper::createProgressTimerWithCCBSprite(
        sprite, engine::ProgressTimer::Type::RADIAL, engine::Vec2(0.5f, 0.5f), engine::Vec2(1, 1), 100.0f);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getParent(), nullptr);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.0f);
}

// The third argument chooses the source: true looks the names up as sprite frames, false loads a
// picture file. The disabled state reuses the normal picture, but through a separate object.
TEST_F(UiNodeHelperTest, BackImagesFromFramesOrFiles)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The frames are registered by name and size alone, with no picture file, and before the
    // button asks for them.
    frames->registerSpriteFrame("home_lingqu_1.png", engine::Size(120, 50));
    frames->registerSpriteFrame("home_lingqu_2.png", engine::Size(120, 50));
    engine::ControlButton* button = engine::ControlButton::create();
    UiService::setBackImageButton(button, "home_lingqu_1.png", true, "home_lingqu_2.png");
    EXPECT_EQ(button->getBackgroundSpriteForState(State::NORMAL)->getSpriteFrameName(), "home_lingqu_1.png");
    EXPECT_EQ(button->getBackgroundSpriteForState(State::HIGH_LIGHTED)->getSpriteFrameName(), "home_lingqu_2.png");
    EXPECT_EQ(button->getBackgroundSpriteForState(State::DISABLED)->getSpriteFrameName(), "home_lingqu_1.png");
    EXPECT_NE(button->getBackgroundSpriteForState(State::NORMAL), button->getBackgroundSpriteForState(State::DISABLED))
        << "each state has a picture of its own";

    UiService::setBackImageButton(button, "home_lingqu_2.png", true, "");
    EXPECT_EQ(button->getBackgroundSpriteForState(State::HIGH_LIGHTED)->getSpriteFrameName(), "home_lingqu_2.png");

    const std::string file = writePicture("btn_plain.png", 80, 40);
    UiService::setBackImageButton(button, file, false, "");
    for (State state : {State::NORMAL, State::HIGH_LIGHTED, State::DISABLED}) {
        EXPECT_EQ(button->getBackgroundSpriteForState(state)->getSpriteFrameName(), "");
        // The file name is searched for inside the texture name, so a leading directory does not
        // matter.
        EXPECT_NE(button->getBackgroundSpriteForState(state)->getTextureName().find(file), std::string::npos);
    }
    UiService::setBackImageButton(nullptr, file, false, "");
}

// Unlike the three-picture variant, this one also fills SELECTED. Each background is compared with
// those before it, six pairs in all, so no two states may share an object.
TEST_F(UiNodeHelperTest, OneFileForEveryButtonState)
{
    const std::string file = writePicture("btn_all.png", 80, 40);
    engine::ControlButton* button = engine::ControlButton::create();
    UiService::setControlButtonBG(button, file);
    std::vector<engine::Scale9Sprite*> seen;
    for (State state : {State::NORMAL, State::HIGH_LIGHTED, State::SELECTED, State::DISABLED}) {
        engine::Scale9Sprite* background = button->getBackgroundSpriteForState(state);
        ASSERT_NE(background, nullptr);
        EXPECT_NE(background->getTextureName().find(file), std::string::npos);
        for (engine::Scale9Sprite* other : seen)
            EXPECT_NE(background, other);
        seen.push_back(background);
    }
}

// Both the title label made by create and a label added later as a child must get the outline of
// 2. The plain node checks that children of other kinds are passed over.
TEST_F(UiNodeHelperTest, EveryLabelOfAButtonGetsAnOutline)
{
    engine::ControlButton* button = engine::ControlButton::create("Go", "Arial", 24);
    engine::Label* extra = engine::Label::create();
    button->addChild(extra);
    engine::Node* plain = engine::Node::create();
    button->addChild(plain);
    UiService::setLabelOutLine(button);
    EXPECT_EQ(button->getTitleLabel()->getOutlineSize(), 2);
    EXPECT_EQ(extra->getOutlineSize(), 2);
    UiService::setLabelOutLine(nullptr);
}

// A screen may ask for the float more than once. After two calls one action must remain, because
// two running together would add their movements.
TEST_F(UiNodeHelperTest, TheFloatRunsOnceAndSwingsTenUnitsEachWay)
{
    engine::Node* node = engine::Node::create();
    node->setPosition(engine::Vec2(50, 100));
    scene()->addChild(node);
    UiService::runFloatAction(node);
    UiService::runFloatAction(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    ASSERT_NE(node->getActionByTag(UiService::kFloatActionTag), nullptr);
    // 30 frames make half a second, so a frame is 1/60 s. The checks follow one round of 120
    // frames: 110 at 30, 100 at 60, 90 at 90 and 100 at 120.
    testsupport::runFrames(30);
    EXPECT_NEAR(node->getPositionY(), 110.0f, 1e-3) << "up at 0.5 s";
    testsupport::runFrames(15);
    EXPECT_GT(node->getPositionY(), 100.0f);
    testsupport::runFrames(15);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3) << "back at 1.0 s";
    testsupport::runFrames(30);
    EXPECT_NEAR(node->getPositionY(), 90.0f, 1e-3) << "down at 1.5 s";
    testsupport::runFrames(30);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3) << "a full round in 2 s";
    testsupport::runFrames(30);
    EXPECT_NEAR(node->getPositionY(), 110.0f, 1e-3) << "and again";
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    UiService::runFloatAction(nullptr);
}

// Follows the light through one sweep, the wait and the start of the next, after checking how the
// clipping node and its mask are laid out.
TEST_F(UiNodeHelperTest, TheLightSweepsAcrossThroughItsMask)
{
    engine::Node* card = engine::Node::create();
    card->setContentSize(engine::Size(300, 100));
    scene()->addChild(card);
    UiService::showLight(card, writePicture("light.png", 40, 120), writePicture("mask.png", 150, 60));

    // The cast gives null both when no child has the tag and when it is of another type, and the
    // ASSERT then stops the test before the pointer is used.
    auto* clip = dynamic_cast<engine::ClippingNode*>(card->getChildByTag(110));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 4000);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.0f);
    EXPECT_EQ(clip->getContentSize(), engine::Size(150, 60));
    EXPECT_EQ(clip->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(clip->getPosition(), engine::Vec2(75 + 150, 30));
    ASSERT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(clip->getStencil()->getContentSize(), engine::Size(150, 60));

    // The stencil is held apart from the children, so the light is the one child here.
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    auto* light = dynamic_cast<engine::Sprite*>(clip->getChildren()[0]);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), 2);
    EXPECT_EQ(light->getBlendFunc(), (engine::BlendFunc{1, 1}));
    EXPECT_FLOAT_EQ(light->getPositionX(), -150.0f);

    // The light covers 300 units, from -150 to 150, in 0.5 s, which is 30 frames. After 15 it is
    // halfway, at 0.
    testsupport::runFrames(15); // the sweep to x = 150 takes 150 / 300 s
    EXPECT_NEAR(light->getPositionX(), 0.0f, 1e-2);
    // Frame 31 is one past the end of the sweep, so the jump to -300 has happened.
    testsupport::runFrames(16);
    EXPECT_FLOAT_EQ(light->getPositionX(), -300.0f) << "jumps back and waits";
    // This stops at frame 31 + 478 = 509, just short of 30 + 480 = 510, where the 8 s wait ends.
    // The 16 frames after it lead well into the next sweep, which starts from -300.
    testsupport::runFrames(8 * 60 - 2);
    EXPECT_FLOAT_EQ(light->getPositionX(), -300.0f);
    testsupport::runFrames(16);
    EXPECT_GT(light->getPositionX(), -300.0f) << "sweeps again after 8 s";
}

// A restart must leave the system where it was, with the same parent, z-order and particle total,
// and set it running again.
TEST_F(UiNodeHelperTest, ParticlesRestartInPlace)
{
    engine::Node* layer = engine::Node::create();
    scene()->addChild(layer);
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create();
    system->setTotalParticles(40);
    system->setDuration(1.0f);
    layer->addChild(system, 7);
    // From here the layer alone holds the system, so a restart that took it out and put it back
    // would have to keep it alive in between.
    engine::AutoreleasePool::getInstance()->drain();
    // 90 frames are 1.5 s, longer than the duration of 1 s, so the system has stopped by itself.
    testsupport::runFrames(90);
    EXPECT_FALSE(system->isActive()) << "its one second has run out";

    UiService::resetParticles(system);
    EXPECT_EQ(system->getParent(), layer);
    EXPECT_EQ(system->getLocalZOrder(), 7);
    EXPECT_EQ(system->getTotalParticles(), 40);
    EXPECT_TRUE(system->isActive());
    // Another 30 frames give 0.5 s, which shows that the elapsed time began again at zero.
    testsupport::runFrames(30);
    EXPECT_NEAR(system->getElapsed(), 0.5f, 1e-3) << "it keeps running after the restart";
    UiService::resetParticles(nullptr);
}

// Neither the name nor the flag that the caller passes changes what is played.
TEST_F(UiNodeHelperTest, TheClickSoundIsAlwaysTheSameEffect)
{
    // The instance is made first, so the switches set next are not replaced by the ones it reads
    // on creation.
    SoundService::getInstance(); // reads its switches once, when it is made
    SoundService::setSwitches(true, true);
    std::vector<std::string> played;
    // A looping call would be recorded with " loop" at the end, so the expected list also proves
    // that the effect plays once, even with the flag set to true.
    engine::AudioEngine::getInstance()->setCallListener([&played](const engine::AudioCall& call) {
        if (call.kind == "play2d") played.push_back(call.file + (call.loop ? " loop" : ""));
    });
    UiService::playUIControlSound("ui_switch_1", true);
    UiService::playUIControlSound("", false);
    EXPECT_EQ(played, (std::vector<std::string>{"soundeffect/ui_button_1.ogg", "soundeffect/ui_button_1.ogg"}));
    // The listener refers to the local list, so it has to be removed before the test returns. The
    // check above is an EXPECT, so this line runs even if it fails.
    engine::AudioEngine::getInstance()->setCallListener(nullptr);
}

} // namespace
