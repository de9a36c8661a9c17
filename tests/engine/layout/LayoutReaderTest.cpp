/*
 * Feeds the layout reader JSON text or files and checks the node tree, the log and the calls that
 * come back. The reader built here makes RecordingRoot nodes for the class "Screen", so the order
 * in which members, selectors and callbacks are bound ends up as text in the shared `calls` list.
 * Inline text covers properties, bindings and timelines, while files under the temporary asset
 * root cover embedding and failed reads. Failures run as one parameterised suite, and the last
 * test compares live object counts to show that a tree is released.
 */
#include "LayoutTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/InputInjector.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using layouttest::RecordingLoader;
using layouttest::RecordingRoot;

// Builds on the common fixture, whose SetUp registers the sprite frames the layouts name and
// points RecordingRoot at `calls`.
class LayoutReaderTest : public layouttest::LayoutTest {
protected:
    // The default library supplies loaders for plain types such as `sprite`, and "Screen" is added
    // on top. With this root path an embedded "ccb/Gone.ccbi" is looked for as
    // "ui_CH/ccb/Gone.ccbi".
    LayoutReader* makeReader()
    {
        NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
        library->registerNodeLoader("Screen", RecordingLoader::loader());
        LayoutReader* reader = LayoutReader::create(library);
        reader->setCCBRootPath("ui_CH/");
        return reader;
    }
    // `parent` is the size that percentages on the root are taken from: of the default 720 x 1280,
    // 50 % by 25 % gives 360 x 320. A test that needs the reader afterwards calls makeReader
    // itself, since this one is not returned.
    Node* read(const std::string& text, Ref* owner = nullptr, Size parent = Size(720, 1280))
    {
        return makeReader()->readNodeGraphFromString(text, owner, parent, "test");
    }
};

TEST_F(LayoutReaderTest, BuildsNodesWithTheirProperties)
{
    Node* root = read(R"({"rootClass": "Screen", "root": {"type": "layer",
        "properties": {"size": [50, 25], "sizeUnit": "percent", "name": "root"},
        "children": [
          {"type": "sprite", "properties": {"frame": "ui/icon.png", "position": [10, 20], "anchor": [0, 1],
                                            "scale": [2, 3], "rotation": 45, "tag": 7, "z": 3, "flipX": true}},
          {"type": "label", "properties": {"text": "Go", "font": "fonts/round.ttf", "fontSize": 30,
                                           "position": [50, 50], "positionUnit": "percent", "colour": [1, 2, 3],
                                           "alignment": "center", "opacity": 128, "visible": false}},
          {"type": "colorLayer", "properties": {"colour": [10, 20, 30], "opacity": 200, "size": [40, 30], "z": -1}},
          {"type": "node", "properties": {"ignoreAnchor": true, "scale": 0.5}}
        ]}})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size(360, 320));
    ASSERT_EQ(root->getChildrenCount(), 4u);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(7));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrameName(), "ui/icon.png");
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 3);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 45);
    EXPECT_EQ(sprite->getLocalZOrder(), 3);
    EXPECT_TRUE(sprite->isFlippedX());
    // Index 1 is the position in the document: the z values 3 and -1 of the siblings have not
    // reordered the child list at this point.
    auto* label = dynamic_cast<Label*>(root->getChildren()[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Go");
    EXPECT_TRUE(label->isTTF());
    EXPECT_EQ(label->getFontName(), "fonts/round.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30);
    // The base is the root's resolved 360 x 320, not the 720 x 1280 of the read, so the root's
    // size has to be known before its children are placed.
    EXPECT_EQ(label->getPosition(), Vec2(180, 160)) << "percent of the parent's size";
    EXPECT_EQ(label->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label->getOpacity(), 128);
    EXPECT_FALSE(label->isVisible());
    auto* colour = dynamic_cast<LayerColor*>(root->getChildren()[2]);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(colour->getOpacity(), 200);
    EXPECT_EQ(colour->getContentSize(), Size(40, 30));
    EXPECT_EQ(colour->getLocalZOrder(), -1);
    Node* plain = root->getChildren()[3];
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition());
    // A single number scales both axes; a reader that applied it to x alone would fail here.
    EXPECT_FLOAT_EQ(plain->getScaleY(), 0.5f);
}

// Pins the order of the reader's phases. Members, selectors, callbacks and custom properties are
// all delivered before the loaded calls, so a screen can use them once its own loaded call
// arrives.
TEST_F(LayoutReaderTest, CallsTheRootInTheReaderOrder)
{
    Node* root = read(R"({"rootClass": "Screen",
        "timelines": [{"name": "tl1", "duration": 1, "callbacks": [{"time": 0.5, "name": "cb1"}]}],
        "root": {"type": "layer", "properties": {"name": "root"}, "children": [
          {"type": "sprite", "member": "m_a", "children": [{"type": "label", "member": "m_b"}]},
          {"type": "layer", "class": "Screen", "member": "m_inner", "properties": {"name": "inner"},
           "customProperties": {"speed": 2.5, "mode": "fast"}},
          {"type": "button", "member": "m_btn", "selector": {"name": "onUse", "events": ["touchUpInside"]}}
        ]}})");
    ASSERT_NE(root, nullptr);
    // There are two creates because just the root and the inner layer use the recording loader.
    // Members follow the document depth first, so m_b comes right after its parent m_a. Custom
    // properties arrive as mode, speed although the layout writes speed first, and the inner node
    // is loaded before the root that holds it.
    std::vector<std::string> expected = {
        "create",         "create",       "member m_a",        "member m_b",         "member m_inner", "member m_btn",
        "selector onUse", "callfunc cb1", "custom inner.mode", "custom inner.speed", "loaded inner",   "loaded root"};
    EXPECT_EQ(calls, expected);
    auto* screen = dynamic_cast<RecordingRoot*>(root);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<Sprite*>(screen->member("m_a")), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(screen->member("m_b")), nullptr);
    auto* inner = dynamic_cast<RecordingRoot*>(screen->member("m_inner"));
    ASSERT_NE(inner, nullptr);
    // The inner node is a RecordingRoot too and could take members, so its empty map shows that
    // having such a class does not make a node the binding target.
    EXPECT_TRUE(inner->members.empty()) << "members go to the document's root";
    EXPECT_FLOAT_EQ(inner->customProperties["speed"].asFloat(), 2.5f);
    EXPECT_EQ(inner->customProperties["mode"].asString(), "fast");
}

// Widgets map shared keys to their own settings: `size` becomes the preferred size of a nine-slice
// or button, but the view size of a scroll view, whose content size comes from `containerSize`.
TEST_F(LayoutReaderTest, BuildsWidgetNodes)
{
    Node* root = read(R"({"rootClass": "Screen", "root": {"type": "layer", "children": [
      {"type": "nineSlice", "properties": {"frame": "ui/button.png", "capInsets": [10, 10, 100, 40], "size": [300, 80]}},
      {"type": "button", "member": "m_btn", "properties": {"title": "Play", "fontSize": 28, "frame": "ui/button.png",
        "titleColour": [255, 0, 0], "size": [200, 90], "zoomOnTouchDown": false, "clickSound": "click", "enabled": false}},
      {"type": "progress", "properties": {"frame": "ui/icon.png", "progressType": "bar", "percentage": 40,
        "midpoint": [0, 0.5], "barChangeRate": [1, 0], "reverse": true}},
      {"type": "particle", "properties": {"duration": 2, "positionType": "grouped", "autoRemove": true}},
      {"type": "scrollView", "properties": {"size": [300, 400], "containerSize": [300, 1000], "direction": "vertical",
        "bounce": false, "clipping": false}, "children": [{"type": "sprite", "member": "m_row"}]},
      {"type": "bitmapLabel", "properties": {"text": "123", "alignment": "right", "width": 90}}
    ]}})");
    ASSERT_NE(root, nullptr);
    const auto& children = root->getChildren();
    ASSERT_EQ(children.size(), 6u);
    auto* slice = dynamic_cast<Scale9Sprite*>(children[0]);
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->getSpriteFrameName(), "ui/button.png");
    // The insets are read as x, y, width, height, so the third number of [10, 10, 100, 40] is the
    // width.
    EXPECT_FLOAT_EQ(slice->getCapInsets().size.width, 100);
    EXPECT_EQ(slice->getPreferredSize(), Size(300, 80));
    auto* button = dynamic_cast<ControlButton*>(children[1]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(Control::State::NORMAL), "Play");
    EXPECT_EQ(button->getTitleColorForState(Control::State::NORMAL), Color3B(255, 0, 0));
    EXPECT_EQ(button->getPreferredSize(), Size(200, 90));
    EXPECT_NE(button->getBackgroundSpriteForState(Control::State::NORMAL), nullptr);
    EXPECT_FALSE(button->getZoomOnTouchDown());
    EXPECT_EQ(button->getClickSoundName(), "click");
    EXPECT_FALSE(button->isEnabled());
    auto* timer = dynamic_cast<ProgressTimer*>(children[2]);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::BAR);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 0));
    EXPECT_TRUE(timer->isReverseDirection());
    EXPECT_EQ(timer->getSprite()->getSpriteFrameName(), "ui/icon.png");
    auto* particles = dynamic_cast<ParticleSystem*>(children[3]);
    ASSERT_NE(particles, nullptr);
    EXPECT_FLOAT_EQ(particles->getDuration(), 2);
    EXPECT_EQ(particles->getPositionType(), ParticleSystem::PositionType::GROUPED);
    EXPECT_TRUE(particles->isAutoRemoveOnFinish());
    auto* view = dynamic_cast<ScrollView*>(children[4]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), Size(300, 400));
    EXPECT_EQ(view->getContentSize(), Size(300, 1000));
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(view->isBounceable());
    EXPECT_FALSE(view->isClippingToBounds());
    // The row is not a direct child of the root, so it is reached through its member binding. Its
    // parent is the container and not the view, which code that walks up from a row must allow
    // for.
    Node* row = dynamic_cast<RecordingRoot*>(root)->member("m_row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getParent(), view->getContainer()) << "scroll view children go into its container";
    auto* digits = dynamic_cast<Label*>(children[5]);
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "123");
    EXPECT_EQ(digits->getHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_FLOAT_EQ(digits->getMaxLineWidth(), 90);
}

// The handler from RecordingRoot logs the event as an integer, so one tap gives a line for
// touchDown (1) and then one for touchUpInside (32).
TEST_F(LayoutReaderTest, ButtonSelectorFiresOnItsControlEvents)
{
    Node* root = read(R"({"rootClass": "Screen", "root": {"type": "layer", "children": [
      {"type": "button", "properties": {"position": [100, 100], "size": [100, 50], "anchor": [0, 0]},
       "selector": {"name": "onUse", "events": ["touchDown", "touchUpInside"]}}]}})");
    ASSERT_NE(root, nullptr);
    // The root joins the running scene so that the injected tap can reach its button. Clearing
    // `calls` afterwards drops the create and selector lines of the read.
    runningScene()->addChild(root);
    calls.clear();
    // With its anchor at 0, 0 the button spans x 100 to 200 and y 100 to 150, so 120, 120 is
    // inside and 20, 20 is not.
    Director::getInstance()->getInputInjector()->tap(Vec2(120, 120));
    EXPECT_EQ(calls, (std::vector<std::string>{"tap onUse 1", "tap onUse 32"}));
    calls.clear();
    Director::getInstance()->getInputInjector()->tap(Vec2(20, 20));
    EXPECT_TRUE(calls.empty()) << "a tap outside the button";
}

// RecordingRoot returns an empty handler for "onMissing". That must not fail the read: the problem
// is logged with the node's path in the document, and the button is still built and bound as a
// member.
TEST_F(LayoutReaderTest, UnresolvedSelectorIsLoggedAndTheButtonStaysUnbound)
{
    LogCapture log;
    Node* root = read(R"({"rootClass": "Screen", "root": {"type": "layer", "children": [
      {"type": "button", "member": "m_btn", "selector": {"name": "onMissing", "events": ["touchUpInside"]}}]}})");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains("no handler \"onMissing\" for root.children[0]"));
    EXPECT_NE(dynamic_cast<RecordingRoot*>(root)->member("m_btn"), nullptr);
}

// The manager is the root's user object, so code that has just the node can reach it. The autoPlay
// timeline is second in the list, which rules out a reader that simply starts the first, and it is
// running before any frame has passed.
TEST_F(LayoutReaderTest, RootGetsItsTimelineManagerAndAutoPlayStarts)
{
    LayoutReader* reader = makeReader();
    Node* root = reader->readNodeGraphFromString(
        R"({"rootClass": "Screen", "timelines": [{"name": "a", "duration": 1}, {"name": "tl1", "duration": 2, "autoPlay": true}],
            "root": {"type": "layer"}})",
        nullptr, Size(720, 1280), "test");
    ASSERT_NE(root, nullptr);
    auto* manager = dynamic_cast<TimelineManager*>(root->getUserObject());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, reader->getAnimationManager());
    EXPECT_EQ(manager->getRootNode(), root);
    EXPECT_EQ(manager->getAutoPlaySequenceName(), "tl1");
    EXPECT_EQ(manager->getRunningSequenceName(), "tl1");
    EXPECT_EQ(manager->getSequenceNames(), (std::vector<std::string>{"a", "tl1"}));
}

// `target` and `memberTarget` send a binding to the owner passed to the read instead of the
// document's root. Both objects are RecordingRoots, so a member sent the wrong way would turn up
// in the other one's map.
TEST_F(LayoutReaderTest, OwnerTargetsGoToTheOwner)
{
    RecordingRoot* owner = RecordingRoot::create();
    Node* root = read(R"({"rootClass": "Screen",
        "timelines": [{"name": "t", "duration": 1, "callbacks": [{"time": 0, "name": "cbOwner", "target": "owner"}]}],
        "root": {"type": "layer", "children": [
          {"type": "sprite", "member": "m_mine"}, {"type": "sprite", "member": "m_theirs", "memberTarget": "owner"}]}})",
                      owner);
    ASSERT_NE(root, nullptr);
    auto* screen = dynamic_cast<RecordingRoot*>(root);
    EXPECT_NE(screen->member("m_mine"), nullptr);
    EXPECT_EQ(screen->member("m_theirs"), nullptr);
    EXPECT_NE(owner->member("m_theirs"), nullptr);
    EXPECT_EQ(owner->member("m_mine"), nullptr);
    // Searched for and not compared whole, because create and member lines are in the same list.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "callfunc cbOwner"), calls.end());
}

// "missing" is the name for which RecordingRoot returns an empty callback. The timeline loses that
// callback, but the read still gives its root.
TEST_F(LayoutReaderTest, UnresolvedCallbackIsLoggedAndSkipped)
{
    LogCapture log;
    Node* root = read(R"({"rootClass": "Screen",
        "timelines": [{"name": "t", "duration": 1, "callbacks": [{"time": 0, "name": "missing"}]}],
        "root": {"type": "layer"}})");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains("no callback \"missing\" for timeline \"t\""));
}

TEST_F(LayoutReaderTest, LoadersByClassName)
{
    // One loader under two class names, and several loaders in one library.
    NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
    RecordingLoader* loader = RecordingLoader::loader();
    library->registerNodeLoader("ExplainDialog", loader);
    library->registerNodeLoader("Cell", loader);
    EXPECT_EQ(library->getNodeLoader("ExplainDialog"), library->getNodeLoader("Cell"));
    LayoutReader* reader = LayoutReader::create(library);
    Node* root = reader->readNodeGraphFromString(
        R"({"rootClass": "ExplainDialog", "root": {"type": "layer", "children": [{"type": "layer", "class": "Cell"}]}})",
        nullptr, Size(720, 1280), "test");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<RecordingRoot*>(root), nullptr);
    // The child's class is looked up in the same library as the root class; its type alone would
    // give a plain layer.
    EXPECT_NE(dynamic_cast<RecordingRoot*>(root->getChildren()[0]), nullptr);

    // Replacing "Cell" leaves "ExplainDialog" with the recording loader, as the two entries are
    // independent. Unregistering then gives null and does not bring the replaced loader back.
    library->registerNodeLoader("Cell", NodeLoader::loader());
    EXPECT_NE(library->getNodeLoader("Cell"), library->getNodeLoader("ExplainDialog")) << "a later register replaces";
    library->unregisterNodeLoader("Cell");
    EXPECT_EQ(library->getNodeLoader("Cell"), nullptr);
}

// One failing read: `name` becomes part of the test's name, `layout` is the content of the main
// file, and `logged` is a piece of text the log must contain.
struct FailingRead {
    const char* name;
    const char* layout; // written as ui_CH/ccb/Main.ccbi unless null
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailingRead. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailingRead& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the reader helpers with the parameter interface that TEST_P needs for GetParam.
class LayoutReaderFailureTest : public LayoutReaderTest, public ::testing::WithParamInterface<FailingRead> {};

// In these cases a failed read returns null and binds no member, so a screen is not left with
// pointers into a tree that was given up.
TEST_P(LayoutReaderFailureTest, GivesNullWithALogLineAndBindsNothing)
{
    const FailingRead& c = GetParam();
    if (c.layout) writeAsset("ui_CH/ccb/Main.ccbi", c.layout);
    // Written for each case, though just SelfEmbedding reaches it. The file embeds itself, so the
    // read would never end without a depth limit.
    writeAsset(
        "ui_CH/ccb/Self.ccbi",
        R"({"rootClass": "Screen", "root": {"type": "layer", "children": [{"type": "file", "file": "ccb/Self.ccbi"}]}})");
    LogCapture log;
    Node* root = makeReader()->readNodeGraphFromFile("ui_CH/ccb/Main.ccbi");
    EXPECT_EQ(root, nullptr);
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    if (!c.layout) {
        EXPECT_EQ(log.lines().size(), 1u) << "a missing file costs one line";
    }
    // rfind at position 0 tests for a prefix: it gives 0 for "member m_a" and npos for "create".
    // MissingSubLayout is the telling case, because m_a precedes the broken child and would be
    // bound already if the reader did not wait for the complete tree.
    for (const std::string& call : calls)
        EXPECT_NE(call.rfind("member", 0), 0u) << "nothing bound: " << call;
    // Releases what the abandoned read left in the pool while the test still runs, so an object
    // released too often would show up under this case.
    AutoreleasePool::getInstance()->drain();
}

// The lambda makes `name` the test's suffix, so names must be unique and hold just letters, digits
// or underscores. In the last case Main embeds Self, which embeds itself until the limit of 8
// files ends the read.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutReaderFailureTest,
    ::testing::Values(
        FailingRead{"MissingFile", nullptr, "layout file \"ui_CH/ccb/Main.ccbi\" cannot be read"},
        FailingRead{"NotALayout", "<xml/>", "is not a valid layout"},
        FailingRead{"ClassWithoutLoader", R"({"rootClass": "Nobody", "root": {"type": "layer"}})",
                    "no node loader for class \"Nobody\""},
        FailingRead{"MissingSubLayout",
                    R"({"rootClass": "Screen", "root": {"type": "layer", "children": [
                        {"type": "sprite", "member": "m_a"}, {"type": "file", "file": "ccb/Gone.ccbi"}]}})",
                    "layout file \"ui_CH/ccb/Gone.ccbi\" cannot be read"},
        FailingRead{
            "SelfEmbedding",
            R"({"rootClass": "Screen", "root": {"type": "layer", "children": [{"type": "file", "file": "ccb/Self.ccbi"}]}})",
            "nests deeper than 8 files"}),
    [](const ::testing::TestParamInfo<FailingRead>& param) { return std::string(param.param.name); });

// An embedded file is a full read with its own root class, members and timelines. The `file` node
// in the outer layout then adds position, tag, scale and the member name under which the outer
// root receives it.
TEST_F(LayoutReaderTest, SubLayoutIsReadWholeWithItsOwnRootAndManager)
{
    writeAsset("ui_CH/ccb/Cell.ccbi", R"({"rootClass": "Cell",
        "timelines": [{"name": "idle", "duration": 1, "autoPlay": true}],
        "root": {"type": "layer", "properties": {"size": [50, 50], "sizeUnit": "percent", "name": "cell"},
                 "children": [{"type": "label", "member": "m_text", "properties": {"text": "in cell"}}]}})");
    writeAsset("ui_CH/ccb/Main.ccbi", R"({"rootClass": "Screen",
        "timelines": [{"name": "tl1", "duration": 1, "autoPlay": true}],
        "root": {"type": "layer", "properties": {"name": "main", "size": [200, 100]}, "children": [
          {"type": "file", "file": "ccb/Cell.ccbi", "member": "m_cell",
           "properties": {"position": [5, 6], "tag": 9, "scale": 2}}]}})");
    // makeReader registers "Screen" alone, but here the cell's root class needs a loader too.
    NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
    library->registerNodeLoader("Screen", RecordingLoader::loader());
    library->registerNodeLoader("Cell", RecordingLoader::loader());
    LayoutReader* reader = LayoutReader::create(library);
    reader->setCCBRootPath("ui_CH/");
    Node* root = reader->readNodeGraphFromFile("ui_CH/ccb/Main.ccbi");
    ASSERT_NE(root, nullptr);
    auto* screen = dynamic_cast<RecordingRoot*>(root);
    auto* cell = dynamic_cast<RecordingRoot*>(screen->member("m_cell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getParent(), root);
    EXPECT_EQ(cell->getPosition(), Vec2(5, 6));
    EXPECT_EQ(cell->getTag(), 9);
    EXPECT_FLOAT_EQ(cell->getScale(), 2);
    // 50 % of the outer root's 200 x 100 gives 100 x 50; the scale of 2 from the `file` node does
    // not enter the content size.
    EXPECT_EQ(cell->getContentSize(), Size(100, 50)) << "percent of the outer parent's size";
    EXPECT_NE(cell->member("m_text"), nullptr) << "the sub-layout binds on its own root";
    EXPECT_EQ(screen->member("m_text"), nullptr);
    auto* cellManager = dynamic_cast<TimelineManager*>(cell->getUserObject());
    ASSERT_NE(cellManager, nullptr);
    EXPECT_NE(cellManager, root->getUserObject());
    EXPECT_EQ(cellManager->getRunningSequenceName(), "idle");
    // The cell binds m_text and gets its loaded call before it is handed over as m_cell, so the
    // outer screen receives a finished sub-tree.
    std::vector<std::string> expected = {"create",      "create",        "member m_text",
                                         "loaded cell", "member m_cell", "loaded main"};
    EXPECT_EQ(calls, expected) << "the sub-layout is loaded once, inside its own read";
}

// A leftover retain, or a cycle between the root and its manager, would keep the count above
// `before`. The layout has a member, a playing timeline and a keyframe track because a reference
// to a node could linger in each of them.
TEST_F(LayoutReaderTest, TreeIsFreedWithTheRoot)
{
    long before = Ref::getLiveObjectCount();
    {
        Node* root = read(R"({"rootClass": "Screen", "timelines": [{"name": "t", "duration": 1, "autoPlay": true}],
            "root": {"type": "layer", "children": [
              {"type": "sprite", "member": "m_a", "keyframes": {"t": {"opacity": [{"time": 0, "value": 0}]}}}]}})");
        ASSERT_NE(root, nullptr);
        runningScene()->addChild(root);
        // Drops the pool's hold from the read, so that the scene keeps the tree alive and removing
        // it is what frees it.
        AutoreleasePool::getInstance()->drain();
        runFrames(2);
        root->removeFromParent();
    }
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Ref::getLiveObjectCount(), before);
}

} // namespace
