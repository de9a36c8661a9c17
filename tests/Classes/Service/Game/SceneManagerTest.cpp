/*
 * Tests how SceneManager places nodes in the running scene and how it swaps scenes. The z-order
 * comes from a table keyed by name, and the added node itself is left unnamed. Scene changes are
 * requested first and take effect when a frame ends, so the tests run a frame before looking at
 * the scene again. The running scene and the list of reported events come from the screen fixture.
 */
#include "Service/Game/SceneManager.h"

#include "../../GameUI/Base/ScreenFixture.h"

#include "engine/physics/PhysicsWorld.h"

#include <ostream>

namespace {

using samples::SampleLayer;

// One row of the expected table: the name a node is added under and the z-order it must get.
struct ZOrderCase {
    const char* name;
    int z;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same namespace as
// ZOrderCase. Failures then show the name instead of raw bytes.
void PrintTo(const ZOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SceneManagerZOrderTest : public ::testing::TestWithParam<ZOrderCase> {};

TEST_P(SceneManagerZOrderTest, TableGivesTheRegisteredZOrder)
{
    EXPECT_EQ(SceneManager::getInstance()->getLayerZOrder(GetParam().name), GetParam().z);
}

// The last three rows are names without an entry, which get 0. The lowercase homedialog among them
// shows that the lookup is case-sensitive, since HomeDialog gives 10000.
INSTANTIATE_TEST_SUITE_P(Table, SceneManagerZOrderTest,
                         ::testing::Values(ZOrderCase{"ResurrectionDialog", 9999}, ZOrderCase{"LogoLayer", 9999},
                                           ZOrderCase{"RewardDialog", 9999}, ZOrderCase{"HomeDialog", 10000},
                                           ZOrderCase{"VictoryDialog", 10000}, ZOrderCase{"Get_HeroDialog", 10001},
                                           ZOrderCase{"DailyDialog", 10010}, ZOrderCase{"ReachDialog", 10011},
                                           ZOrderCase{"Time_RewardDialog", 10100}, ZOrderCase{"PromptDialog", 20000},
                                           ZOrderCase{"GoldDialog", 20000}, ZOrderCase{"LoadingDialog", 30000},
                                           ZOrderCase{"LevelupDialog", 30000},
                                           ZOrderCase{"Additional_Levelup_2Dialog", 30000},
                                           ZOrderCase{"GetDialog", 31000}, ZOrderCase{"PromptDialog2", 40000},
                                           ZOrderCase{"ZongziDialog", 40000}, ZOrderCase{"ChristmasDialog", 0},
                                           ZOrderCase{"", 0}, ZOrderCase{"homedialog", 0}),
                         [](const ::testing::TestParamInfo<ZOrderCase>& param) {
                             // GoogleTest needs test names that are not empty and are unique. The
                             // empty name therefore becomes Empty, and homedialog gets a suffix so
                             // that it does not differ from HomeDialog by case alone.
                             std::string name = param.param.name;
                             return name.empty() ? std::string("Empty")
                                                 : name + (name == "homedialog" ? "LowerCase" : "");
                         });

using SceneManagerTest = ScreenFixture;

// Sorting first puts the children in drawing order, so the last one is on top. The scene must have
// at least one child, because back() on an empty list is undefined.
engine::Node* topOf(engine::Scene* scene)
{
    scene->sortAllChildren();
    return scene->getChildren().back();
}

// The toast is added last but must end up below, as 20000 is less than 31000: the table outranks
// the order of adding.
TEST_F(SceneManagerTest, AddsAtTheTableZOrder)
{
    engine::Node* toast = engine::Node::create();
    engine::Node* reward = engine::Node::create();
    SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    SceneManager::getInstance()->addNodeToScene("PromptDialog", toast);
    EXPECT_EQ(reward->getLocalZOrder(), 31000);
    EXPECT_EQ(toast->getLocalZOrder(), 20000);
    EXPECT_EQ(topOf(scene()), reward) << "a toast shown while the reward pop-up is open is drawn below it";
    EXPECT_EQ(toast->getName(), "") << "the node's name is not set";
}

// With equal z-orders only the order of adding can decide, so sorting must keep that order for
// ties.
TEST_F(SceneManagerTest, LaterOfEqualZOrderIsOnTop)
{
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    SceneManager::getInstance()->addNodeToScene("HomeDialog", first);
    SceneManager::getInstance()->addNodeToScene("SettingsDialog", second);
    EXPECT_EQ(topOf(scene()), second);
}

// The battle node is added directly with the default z-order 0, so the unknown name ties with it
// and the later node wins.
TEST_F(SceneManagerTest, UnknownNameIsAddedAtZeroAboveEarlierChildren)
{
    engine::Node* battle = engine::Node::create();
    scene()->addChild(battle);
    engine::Node* holiday = engine::Node::create();
    SceneManager::getInstance()->addNodeToScene("ChristmasDialog", holiday);
    EXPECT_EQ(holiday->getParent(), scene());
    EXPECT_EQ(holiday->getLocalZOrder(), 0);
    EXPECT_EQ(topOf(scene()), holiday);
}

TEST_F(SceneManagerTest, NothingWithoutANodeOrARunningScene)
{
    // A null node must be ignored before anything is reported, hence the check on the events as
    // well as on the children.
    SceneManager::getInstance()->addNodeToScene("HomeDialog", nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_TRUE(events.empty());
    // Leaves the director without a running scene, so scene() must not be used from here on.
    engine::Director::getInstance()->resetForTest();
    engine::Node* node = engine::Node::create();
    // No scene takes ownership of this node, so the test holds its own reference until the checks
    // are done and releases it at the end.
    node->retain();
    SceneManager::getInstance()->addNodeToScene("HomeDialog", node);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(SceneManager::getInstance()->isNodeAlreadyAdded("HomeDialog"));
    node->release();
}

// Adding under a key does not make the node findable by that key. Callers that rely on this check
// must set the node's name themselves.
TEST_F(SceneManagerTest, AlreadyAddedLooksAtNodeNames)
{
    engine::Node* node = engine::Node::create();
    SceneManager::getInstance()->addNodeToScene("HomeDialog", node);
    EXPECT_FALSE(SceneManager::getInstance()->isNodeAlreadyAdded("HomeDialog"));
    node->setName("HomeDialog");
    EXPECT_TRUE(SceneManager::getInstance()->isNodeAlreadyAdded("HomeDialog"));
}

// A bare node of no dialog class still produces the event, with the key it was added under, its
// z-order and its parent.
TEST_F(SceneManagerTest, PlainNodesAreReportedToo)
{
    SceneManager::getInstance()->addNodeToScene("PromptDialog", engine::Node::create());
    EXPECT_EQ(events, std::vector<std::string>{"screen_added name=PromptDialog z=20000 parent=scene"});
}

// Passing a layer wraps it in a new scene with a physics world, which the manager sets up with
// this gravity and fixed rate.
TEST_F(SceneManagerTest, ReplaceSceneMakesThePhysicsScene)
{
    SampleLayer* layer = SampleLayer::createInstance();
    engine::Scene* before = scene();
    SceneManager::getInstance()->replaceScene(layer);
    EXPECT_EQ(scene(), before) << "the old scene runs until the frame ends";
    runFrames(1);
    engine::Scene* battle = scene();
    ASSERT_NE(battle, before);
    EXPECT_EQ(layer->getParent(), battle);
    ASSERT_NE(battle->getPhysicsWorld(), nullptr);
    EXPECT_EQ(battle->getPhysicsWorld()->getGravity(), engine::Vec2(0, -1250));
    EXPECT_EQ(battle->getPhysicsWorld()->getFixedUpdateRate(), 90);
    // The casts pick the overload; a bare nullptr would fit both the layer and the scene version.
    SceneManager::getInstance()->replaceScene(static_cast<engine::Layer*>(nullptr));
    SceneManager::getInstance()->replaceScene(static_cast<engine::Scene*>(nullptr));
    runFrames(1);
    EXPECT_EQ(scene(), battle) << "null changes nothing";
}

// Unlike replaceScene, pushing a layer makes a scene without a physics world. Popping first asks
// the layer's flag, so the test tries a refused pop and then an allowed one on the same scene.
TEST_F(SceneManagerTest, PushAndPopScene)
{
    engine::Scene* base = scene();
    SampleLayer* layer = SampleLayer::createInstance();
    SceneManager::getInstance()->pushScene(layer);
    runFrames(1);
    engine::Scene* pushed = scene();
    ASSERT_NE(pushed, base);
    EXPECT_EQ(pushed->getPhysicsWorld(), nullptr);
    layer->setIsPopScene(0);
    SceneManager::getInstance()->popScene();
    // The frame is needed even for the refused pop: without it the old scene would still be
    // running whether or not the flag was obeyed.
    runFrames(1);
    EXPECT_EQ(scene(), pushed) << "a layer with the pop-scene flag 0 keeps its scene";
    layer->setIsPopScene(1);
    SceneManager::getInstance()->popScene();
    runFrames(1);
    EXPECT_EQ(scene(), base);
}

} // namespace
