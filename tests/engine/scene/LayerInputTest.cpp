/*
 * Sends injected touches and keys to two overlapping layers and checks which of them hears what,
 * and in which order. Both layers write into one journal, each line starting with the layer's
 * name, so the delivery order across layers can be read off directly. Nothing is switched on in
 * the setup; each test enables just the input it needs.
 */
#include "engine/events/EventKeyboard.h"
#include "engine/events/InputInjector.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::EventKeyboard;
using engine::Touch;
using engine::Vec2;

// A layer that claims touches on its left half and records what reaches it.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create(std::vector<std::string>* journal, const std::string& name)
    {
        auto* layer = new ProbeLayer(journal, name);
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch* touch, Event*) override
    {
        note("began");
        // The answer decides whether this layer gets the rest of the touch: x = 10 is claimed, x =
        // 500 is not.
        return touch->getLocation().x < 100;
    }
    void onTouchEnded(Touch*, Event*) override { note("ended"); }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override
    {
        note("touches began " + std::to_string(touches.size()));
    }
    void onKeyReleased(EventKeyboard::KeyCode key, Event*) override
    {
        note("key " + std::to_string(static_cast<int>(key)));
    }

private:
    ProbeLayer(std::vector<std::string>* journal, const std::string& name) : _journal(journal), _name(name) {}
    void note(const std::string& what) { _journal->push_back(_name + " " + what); }
    std::vector<std::string>* _journal;
    std::string _name;
};

class LayerInputTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, and the scene is already running when the layers are added,
        // so they enter at once and can receive input without a frame.
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        input = engine::Director::getInstance()->getInputInjector();
        lower = ProbeLayer::create(&journal, "lower");
        upper = ProbeLayer::create(&journal, "upper");
        scene->addChild(lower, 0);
        // The higher z puts this layer in front, so it is asked first.
        scene->addChild(upper, 1);
    }
    engine::Scene* scene = nullptr;
    engine::InputInjector* input = nullptr;
    ProbeLayer* lower = nullptr;
    ProbeLayer* upper = nullptr;
    std::vector<std::string> journal;
};

TEST_F(LayerInputTest, LayerThatIsNotTouchableGetsNoTouches)
{
    lower->setTouchEnabled(true);
    input->tap(Vec2(10, 0));
    // A tap is a began followed by an ended, both delivered inside the call.
    EXPECT_EQ(journal, (std::vector<std::string>{"lower began", "lower ended"}));
    EXPECT_FALSE(upper->isTouchEnabled());
    lower->setTouchEnabled(false);
    journal.clear();
    input->tap(Vec2(10, 0));
    EXPECT_TRUE(journal.empty());
}

TEST_F(LayerInputTest, TouchableLayerSwallowsWhatItClaimsUnlessToldNotTo)
{
    lower->setTouchEnabled(true);
    upper->setTouchEnabled(true);
    input->tap(Vec2(10, 0));  // claimed by the upper layer and swallowed
    input->tap(Vec2(500, 0)); // declined by both
    // The first tap gives the two upper lines. The second gives a "began" from each layer and no
    // "ended", because neither claimed it.
    EXPECT_EQ(journal, (std::vector<std::string>{"upper began", "upper ended", "upper began", "lower began"}));
    journal.clear();
    upper->setSwallowsTouches(false);
    input->tap(Vec2(10, 0));
    // Both layers now claim the same touch, and each phase passes through both, upper first,
    // before the next phase starts.
    EXPECT_EQ(journal, (std::vector<std::string>{"upper began", "lower began", "upper ended", "lower ended"}));
}

TEST_F(LayerInputTest, AllAtOnceModeDeliversTheTouchesTogether)
{
    upper->setTouchMode(engine::Layer::TouchMode::ALL_AT_ONCE);
    upper->setTouchEnabled(true);
    input->touchesBegan({{0, Vec2(0, 0)}, {1, Vec2(1, 1)}});
    // Two touches arrive in one call, and the per-touch onTouchBegan is not used in this mode.
    EXPECT_EQ(journal, std::vector<std::string>{"upper touches began 2"});
}

TEST_F(LayerInputTest, KeypadSwitchDecidesWhetherKeysArrive)
{
    upper->setKeypadEnabled(true);
    input->keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    upper->setKeypadEnabled(false);
    input->keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    // KEY_BACK has the value 6. There is one line for two releases, since the second came after
    // the switch was turned off.
    EXPECT_EQ(journal, std::vector<std::string>{"upper key 6"});
}

} // namespace
