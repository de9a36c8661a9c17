/*
 * Drives buttons with injected touches and checks which events they send, in what order, and
 * whether the touch goes on to listeners below. Touches enter through the InputInjector, pass the
 * director's event dispatcher and reach the button, whose recorder appends each event to the
 * fixture's `events`; a test then compares that list with the expected one. The list gathers
 * events from every button a test makes, so tests clear it between phases. One switch, shared by
 * all buttons, decides whether a button may be pushed, and several tests check that it is on again
 * after a press ends in an unusual way.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "WidgetTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using engine::Control;
using engine::ControlButton;
using engine::Node;
using engine::Scale9Sprite;
using engine::Size;
using engine::Vec2;

namespace {

using Event = Control::EventType;
using State = Control::State;

// The recorder and the counting listener write into members of this fixture, so it has to outlive
// the buttons and listeners that a test creates.
class ControlButtonTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        scene = runScene();
        input = std::make_unique<engine::InputInjector>(engine::Director::getInstance()->getEventDispatcher());
        // All three frames have the same size, so a change of look does not move the edges that
        // the touch points are chosen by.
        engine::SpriteFrameCache::getInstance()->registerSpriteFrame("normal.png", Size(100, 40));
        engine::SpriteFrameCache::getInstance()->registerSpriteFrame("light.png", Size(100, 40));
        engine::SpriteFrameCache::getInstance()->registerSpriteFrame("grey.png", Size(100, 40));
    }
    void TearDown() override
    {
        // The injector was given the director's dispatcher, so it goes before the base class takes
        // down its part.
        input.reset();
        WidgetTest::TearDown();
    }

    // A 100 × 40 button centred at the point, recording every event it sends into `events`.
    ControlButton* makeButton(Node* parent, const Vec2& at)
    {
        ControlButton* button = ControlButton::create(Scale9Sprite::createWithSpriteFrameName("normal.png"));
        button->setPosition(at);
        // The mask 0x1FF covers the nine lowest event bits with one binding. The button is its own
        // target here, so removing the bindings of that target also removes the recorder. As this
        // binding is made first, the recorder runs before the handlers a test adds.
        button->addTargetWithActionForControlEvents(
            button, [this](engine::Ref*, Event event) { events.push_back(static_cast<int>(event)); }, 0x1FF);
        parent->addChild(button);
        return button;
    }

    // A listener after every scene-graph listener, counting the touches that reach it.
    int* addListenerBelow()
    {
        // Returning true claims the touch, but the count rises only if nothing before this
        // listener has swallowed it.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto* count = &belowCount;
        listener->onTouchBegan = [count](engine::Touch*, engine::Event*) {
            ++*count;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        return count;
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<engine::InputInjector> input;
    std::vector<int> events;
    int belowCount = 0;
};

constexpr int kDown = static_cast<int>(Event::TOUCH_DOWN);
constexpr int kUpInside = static_cast<int>(Event::TOUCH_UP_INSIDE);
constexpr int kCancel = static_cast<int>(Event::TOUCH_CANCEL);

} // namespace

TEST_F(ControlButtonTest, TouchUpInsideIsEvent32AndFollowsTheClickSound)
{
    // Events are single bits that combine into masks, and this one is bit 5. Code that passes the
    // bare number depends on it.
    EXPECT_EQ(kUpInside, 32);
    ControlButton* button = makeButton(scene, Vec2(200, 300));
    button->setClickSoundName("ui_button_1");
    std::vector<std::string> order;
    ControlButton::setClickSoundCallback([&](const std::string& name, bool loop) {
        order.push_back("sound " + name + (loop ? " loop" : ""));
    });
    // The sound callback and this handler write to the same list, which makes their order visible:
    // the sound has to come first.
    button->addTargetWithActionForControlEvents(
        nullptr, [&](engine::Ref* sender, Event) { order.push_back(sender == button ? "handler" : "other"); },
        Event::TOUCH_UP_INSIDE);

    // The button spans 150 to 250 across and 280 to 320 up, so this point is inside but off
    // centre.
    input->touchBegan(0, Vec2(240, 310));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getScale(), ControlButton::kDefaultZoomRatio);
    input->touchEnded(0, Vec2(240, 310));

    EXPECT_EQ(events, (std::vector<int>{kDown, kUpInside}));
    EXPECT_EQ(order, (std::vector<std::string>{"sound ui_button_1", "handler"}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, ReleaseOutsideAndPressOutside)
{
    makeButton(scene, Vec2(200, 300));
    input->touchBegan(0, Vec2(200, 300));
    // Leaving the button sends the exit at once, while the press stays with it. The release is
    // therefore still reported, as one outside, and no click follows.
    input->touchMoved(0, Vec2(400, 300));
    input->touchEnded(0, Vec2(400, 300));
    EXPECT_EQ(events, (std::vector<int>{kDown, static_cast<int>(Event::DRAG_EXIT),
                                        static_cast<int>(Event::TOUCH_UP_OUTSIDE)}));
    events.clear();
    input->tap(Vec2(260, 300)); // beyond the right edge at 250
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlButtonTest, HiddenButtonsAndButtonsUnderHiddenAncestorsTakeNoTouch)
{
    addListenerBelow();
    Node* screen = Node::create();
    Node* panel = Node::create();
    scene->addChild(screen);
    screen->addChild(panel);
    ControlButton* button = makeButton(panel, Vec2(200, 300));

    // Only the outermost node is hidden; the button's own flag still says visible. The button must
    // look at its whole chain of parents before it claims a touch.
    screen->setVisible(false);
    input->tap(Vec2(200, 300));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(belowCount, 1); // not claimed, so the touch went on

    screen->setVisible(true);
    button->setVisible(false);
    input->tap(Vec2(200, 300));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(belowCount, 2);

    button->setVisible(true);
    input->tap(Vec2(200, 300));
    EXPECT_EQ(events, (std::vector<int>{kDown, kUpInside}));
    EXPECT_EQ(belowCount, 2); // swallowed by the button
}

TEST_F(ControlButtonTest, SwallowSwitchDecidesWhetherTheTouchGoesOn)
{
    addListenerBelow();
    ControlButton* button = makeButton(scene, Vec2(200, 300));
    EXPECT_TRUE(button->isSwallowTouches());
    input->tap(Vec2(200, 300));
    EXPECT_EQ(belowCount, 0);
    // Without swallowing, the button still takes the full press and the listener below gets the
    // same touch too, so both react to one tap.
    button->setSwallowTouches(false);
    input->tap(Vec2(200, 300));
    EXPECT_EQ(belowCount, 1);
    EXPECT_EQ(events, (std::vector<int>{kDown, kUpInside, kDown, kUpInside}));
}

TEST_F(ControlButtonTest, DisabledButtonShowsItsDisabledLookAndTakesNoPress)
{
    ControlButton* button = makeButton(scene, Vec2(200, 300));
    Scale9Sprite* grey = Scale9Sprite::createWithSpriteFrameName("grey.png");
    button->setBackgroundSpriteForState(grey, State::DISABLED);
    button->setTitleForState("Go", State::NORMAL);
    // No sprite was set for the highlighted state, so the lookup falls back to the normal one
    // instead of giving null.
    EXPECT_EQ(button->getBackgroundSpriteForState(State::HIGH_LIGHTED)->getSpriteFrameName(), "normal.png");

    button->setEnabled(false);
    EXPECT_EQ(button->getState(), State::DISABLED);
    EXPECT_EQ(button->getBackgroundSprite(), grey);
    EXPECT_TRUE(grey->isVisible());
    EXPECT_EQ(button->getCurrentTitle(), "Go"); // falls back to the normal title
    input->tap(Vec2(200, 300));
    EXPECT_TRUE(events.empty());

    button->setEnabled(true);
    // The disabled sprite is hidden, not destroyed, so the pointer stays good after the button is
    // enabled again.
    EXPECT_FALSE(grey->isVisible());
    input->tap(Vec2(200, 300));
    EXPECT_EQ(events, (std::vector<int>{kDown, kUpInside}));
}

TEST_F(ControlButtonTest, PerStateTitlesAndSizing)
{
    ControlButton* button = ControlButton::create("OK", "Arial", 20);
    scene->addChild(button);
    button->setTitleForState("Pressed", State::HIGH_LIGHTED);
    button->setTitleColorForState(engine::Color3B(255, 0, 0), State::HIGH_LIGHTED);
    // Title "OK" at size 20 is 24 × 20, plus the margins.
    EXPECT_EQ(button->getContentSize(), Size(24 + 48, 20 + 24));
    // The title and its colour follow the state at once, without a touch, and go back when the
    // highlight ends.
    button->setHighlighted(true);
    EXPECT_EQ(button->getTitleLabel()->getString(), "Pressed");
    EXPECT_EQ(button->getTitleLabel()->getColor(), engine::Color3B(255, 0, 0));
    button->setHighlighted(false);
    EXPECT_EQ(button->getTitleLabel()->getString(), "OK");

    // A preferred size takes the place of the size worked out from the title, and the label moves
    // to the new centre, half of 300 by 90.
    button->setPreferredSize(Size(300, 90));
    EXPECT_EQ(button->getContentSize(), Size(300, 90));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(150, 45));
}

TEST_F(ControlButtonTest, InsideAScrollViewAMoveOfMoreThanTenIsACancel)
{
    struct Case {
        Vec2 move;
        bool clicked;
    };
    // The limit applies to each axis, not to the length of the move: (10, -10) is about 14 long
    // and still clicks. Ten itself is allowed; 11 on either axis cancels.
    const Case cases[] = {
        {Vec2(0, 10), true}, {Vec2(10, -10), true}, {Vec2(0, 11), false}, {Vec2(-11, 0), false}, {Vec2(0, -30), false},
    };
    for (const Case& c : cases) {
        engine::ScrollView* view = engine::ScrollView::create(Size(400, 400));
        view->setDirection(engine::ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(400, 1000));
        scene->addChild(view);
        ControlButton* button = makeButton(view, Vec2(200, 200));
        // Lets the touch go on past the button, so that a press starting on it does not keep the
        // view from being dragged.
        button->setSwallowTouches(false);
        button->setScrollView(view);
        events.clear();

        input->touchBegan(0, Vec2(200, 200));
        // Going in two steps crosses the limit at different times. For a move of 11 the first step
        // is 5.5 and the second cancels; for 30 the first step of 15 already does.
        input->touchMoved(0, Vec2(200, 200) + c.move * 0.5f);
        input->touchMoved(0, Vec2(200, 200) + c.move);
        input->touchEnded(0, Vec2(200, 200) + c.move);

        const bool clicked = std::find(events.begin(), events.end(), kUpInside) != events.end();
        EXPECT_EQ(clicked, c.clicked) << c.move.x << "," << c.move.y;
        if (!c.clicked) {
            // The cancel must also be the last event. A move of 30 ends below the button's lower
            // edge at 180, and even then no release outside follows it.
            EXPECT_EQ(events.back(), kCancel) << c.move.x << "," << c.move.y;
        }
        EXPECT_TRUE(ControlButton::isPushDownEnabled());
        // The next round puts a new view and button in the same place, where the old ones would
        // otherwise take touches too.
        view->removeFromParent();
    }
}

TEST_F(ControlButtonTest, ReleaseFarAwayWithoutAMoveIsStillACancelInAScrollView)
{
    engine::ScrollView* view = engine::ScrollView::create(Size(400, 400));
    scene->addChild(view);
    ControlButton* button = makeButton(view, Vec2(200, 200));
    button->setScrollView(view);
    // No move comes between press and release, so the distance has to be checked at the release as
    // well as during moves.
    input->touchBegan(0, Vec2(200, 200));
    input->touchEnded(0, Vec2(200, 215)); // still inside the button, but 15 away
    EXPECT_EQ(events, (std::vector<int>{kDown, kCancel}));
}

TEST_F(ControlButtonTest, OneButtonIsHeldAtATimeAndTheSwitchComesBack)
{
    makeButton(scene, Vec2(100, 100));
    ControlButton* second = makeButton(scene, Vec2(400, 100));
    input->touchBegan(0, Vec2(100, 100));
    EXPECT_FALSE(ControlButton::isPushDownEnabled());
    // The first button holds the shared switch, so the second refuses this press and its release
    // sends nothing. That is why the list below has the events of one button only.
    input->touchBegan(1, Vec2(400, 100));
    EXPECT_FALSE(second->isPushed());
    input->touchEnded(1, Vec2(400, 100));
    input->touchEnded(0, Vec2(100, 100));
    EXPECT_TRUE(ControlButton::isPushDownEnabled());
    EXPECT_EQ(events, (std::vector<int>{kDown, kUpInside}));

    // A held button that leaves the scene gives the switch back.
    input->touchBegan(0, Vec2(400, 100));
    EXPECT_TRUE(second->isPushed());
    // Removal ends the press without a release. If the button kept the switch, no other button
    // could be pushed from then on.
    second->removeFromParent();
    EXPECT_TRUE(ControlButton::isPushDownEnabled());
    // The finger still lifts after the button has gone, and this release must find no button to
    // act on.
    input->touchEnded(0, Vec2(400, 100));

    // The switch turned off by hand keeps every button from being pushed until it is turned on.
    events.clear();
    ControlButton::setPushDownEnabled(false);
    input->tap(Vec2(100, 100));
    EXPECT_TRUE(events.empty());
    ControlButton::setPushDownEnabled(true);
    input->tap(Vec2(100, 100));
    EXPECT_EQ(events, (std::vector<int>{kDown, kUpInside}));
}

TEST_F(ControlButtonTest, AHandlerThatRemovesItsOwnScreenIsClean)
{
    // The baseline is taken before the screen exists, so the count at the end shows whether the
    // removed screen, its button or their handlers' targets are still held.
    const long before = engine::Ref::getLiveObjectCount();
    {
        engine::Layer* screen = engine::Layer::create();
        scene->addChild(screen);
        ControlButton* button = makeButton(screen, Vec2(200, 300));
        int calls = 0;
        button->addTargetWithActionForControlEvents(
            screen,
            [&calls, screen](engine::Ref*, Event) {
                ++calls;
                screen->removeFromParent(); // the scene held the last reference
            },
            Event::TOUCH_UP_INSIDE);
        // A later handler for the same event still runs on a live button.
        button->addTargetWithActionForControlEvents(
            nullptr, [&calls](engine::Ref* sender, Event) { calls += static_cast<ControlButton*>(sender)->isEnabled() ? 10 : 0; },
            Event::TOUCH_UP_INSIDE);
        // Drops the references that the pool holds for newly created objects. Without this the
        // pool would keep the screen alive through the tap, and the test would not cover
        // destruction inside a handler.
        engine::AutoreleasePool::getInstance()->drain();
        input->tap(Vec2(200, 300));
        // The removing handler adds 1 and the later one 10, so 11 means that both ran once. The
        // button has to stay alive until the whole event is sent, although its screen has already
        // left the scene.
        EXPECT_EQ(calls, 11);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
    EXPECT_TRUE(ControlButton::isPushDownEnabled());
}

TEST_F(ControlButtonTest, RemovedBindingsAreSkippedDuringTheSameEvent)
{
    ControlButton* button = makeButton(scene, Vec2(200, 300));
    int later = 0;
    // The removal names the button as target, which matches the recorder and the handler bound
    // below. This handler has no target, so it does not remove itself.
    button->addTargetWithActionForControlEvents(
        nullptr, [button](engine::Ref*, Event) { button->removeTargetWithActionForControlEvents(button, 0x1FF); },
        Event::TOUCH_DOWN);
    button->addTargetWithActionForControlEvents(button, [&later](engine::Ref*, Event) { ++later; }, Event::TOUCH_DOWN);
    // The tap is a press and a release. The recorder sees the press before it is removed and
    // misses the release, which leaves a single event in the list.
    input->tap(Vec2(200, 300));
    // The recorder bound first saw the press; the handler bound after the removal did not.
    EXPECT_EQ(events, (std::vector<int>{kDown}));
    EXPECT_EQ(later, 0);
}
