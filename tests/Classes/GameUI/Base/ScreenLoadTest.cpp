/*
 * Loads sample layouts through the screen factories and checks what comes out: the order of the
 * reader's callbacks, the tag and animation manager a screen receives, and the scene built around
 * it. The sample screens write their callbacks into a shared journal, which is compared as an
 * exact list, so order counts as much as content. A missing file or an unsuitable root gives null,
 * while a member of the wrong kind is logged and left empty and the load goes on. The other tests
 * cover the source paths in assertion text, the references held by the named-node map, and the
 * close callback.
 */
#include "ScreenFixture.h"

#include "GameUI/Base/CCBAssertLog.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/CCBCell.h"
#include "GameUI/Base/FitMarkNode.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Base/VeltoBuilderfactory.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "platform/AndroidLog.h"

#include <ostream>

namespace {

using samples::journal;
using samples::SampleDialog;
using samples::SampleLayer;

using ScreenLoadTest = ScreenFixture;

// The two last journal entries are the rule to keep: at "loaded" the members are bound but the
// animation manager is not yet there, so a screen that wants to run a timeline has to wait for
// "load finished".
TEST_F(ScreenLoadTest, ReaderCallsThenManagerThenLoadFinished)
{
    SampleDialog* dialog = SampleDialog::createInstance();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> expected = {"member m_shade",
                                         "member m_content",
                                         "member m_title",
                                         "member m_badge",
                                         "member m_btnUse",
                                         "selector onUse",
                                         "loaded, manager not attached",
                                         "load finished, manager attached"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(dialog->getTag(), SceneFactory::kScreenTag);
    EXPECT_EQ(dialog->getTag(), 5000);
    EXPECT_EQ(dialog->getParent(), nullptr) << "not yet in any scene";
    // The manager is reached through the root's user object, so putting another object there would
    // take the screen's animations away.
    EXPECT_EQ(dialog->getCCBAnimationManager(), dialog->getUserObject());
    EXPECT_EQ(dialog->getCCBAnimationManager()->getRunningSequenceName(), "tl1");
    EXPECT_EQ(dialog->m_title->getString(), "Sample");
    EXPECT_NE(dialog->m_badge.get(), nullptr);
    EXPECT_EQ(dialog->m_content->getTag(), 1);
    EXPECT_EQ(dialog->m_shade->getTag(), 2);
}

TEST_F(ScreenLoadTest, EveryFactoryFormTagsTheScreen)
{
    // The three factory forms build separate screens from the same layout, so a form that forgot
    // the tag could not hide behind another's result.
    auto loader = [] { return CCBBaseLoader<SampleDialog>::loader(); };
    CCBBase* exact = SceneFactory::getLayer("SampleDialog.ccbi", "SampleDialog", loader());
    // The sized and list forms are given the name without ".ccbi", the exact form above with it;
    // all three have to find the same layout.
    CCBBase* sized = SceneFactory::getLayer("SampleDialog", "SampleDialog", loader(), engine::Size(360, 640));
    CCBBase* listed = SceneFactory::getLayer("SampleDialog", {{"SampleDialog", loader()}});
    for (CCBBase* screen : {exact, sized, listed}) {
        ASSERT_NE(dynamic_cast<SampleDialog*>(screen), nullptr);
        EXPECT_EQ(screen->getTag(), 5000);
        EXPECT_TRUE(screen->isFactoryMade());
    }
    // The builder underneath leaves the tag unset. Code that finds a screen by tag 5000 will
    // therefore miss one built directly here.
    EXPECT_EQ(VeltoBuilderfactory::getNode("SampleDialog.ccbi", "SampleDialog", loader())->getTag(),
              engine::Node::INVALID_TAG)
        << "only SceneFactory tags";
}

TEST_F(ScreenLoadTest, ScenesFromLayouts)
{
    // The form with one loader gives a scene with a physics world; the list form and the form that
    // takes a finished layer, both below, give scenes without one.
    engine::Scene* physics =
        SceneFactory::getScene("SampleDialog.ccbi", "SampleDialog", CCBBaseLoader<SampleDialog>::loader());
    ASSERT_NE(physics, nullptr);
    EXPECT_NE(physics->getPhysicsWorld(), nullptr);
    ASSERT_EQ(physics->getChildrenCount(), 1u);
    EXPECT_EQ(physics->getChildren()[0]->getTag(), 5000);
    engine::Scene* plain =
        SceneFactory::getScene("SampleDialog", {{"SampleDialog", CCBBaseLoader<SampleDialog>::loader()}});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getPhysicsWorld(), nullptr);
    EXPECT_EQ(plain->getChildrenCount(), 1u);
    engine::Layer* layer = engine::Layer::create();
    engine::Scene* holding = SceneFactory::getScene(layer);
    EXPECT_EQ(layer->getParent(), holding);
    EXPECT_EQ(holding->getPhysicsWorld(), nullptr);
}

TEST_F(ScreenLoadTest, MissingLayoutGivesNullAndCallersSurvive)
{
    engine::LogCapture log;
    EXPECT_EQ(SceneFactory::getLayer("NoSuchDialog.ccbi", "NoSuchDialog", CCBBaseLoader<SampleDialog>::loader()),
              nullptr);
    // The count is taken before the later failing loads, which may log lines of their own. One
    // missing file has to give exactly one line.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("layout file \"ui_CH/ccb/NoSuchDialog.ccbi\" cannot be read"));
    EXPECT_EQ(SceneFactory::getScene("NoSuchDialog.ccbi", "NoSuchDialog", CCBBaseLoader<SampleDialog>::loader()),
              nullptr);
    // The list form and getScene have to pass the null on rather than tag or wrap it.
    EXPECT_EQ(SceneFactory::getLayer("NoSuchDialog", {{"NoSuchDialog", CCBBaseLoader<SampleDialog>::loader()}}),
              nullptr);
    // An empty journal shows that the loads failed before any member was bound or any callback
    // ran.
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScreenLoadTest, LongNamesAreNotCut)
{
    engine::LogCapture log;
    // 300 characters are more than a 256-byte path buffer could hold, so a path built in one would
    // show up here as a shortened name in the log.
    std::string name(300, 'A');
    EXPECT_EQ(VeltoBuilderfactory::getNode(name.c_str(), "X", CCBBaseLoader<SampleDialog>::loader()), nullptr);
    EXPECT_TRUE(log.contains("\"ui_CH/ccb/" + name + "\" cannot be read")) << "the whole path is looked up";
}

TEST_F(ScreenLoadTest, RootThatIsNotAScreenGivesNull)
{
    engine::LogCapture log;
    // The library's plain layer loader stands in for the root class.
    EXPECT_EQ(VeltoBuilderfactory::getNode("SampleDialog.ccbi", "SampleDialog", engine::LayerLoader::loader()),
              nullptr);
    EXPECT_TRUE(log.contains("has no screen class at its root"));
}

TEST_F(ScreenLoadTest, WrongKindMemberIsLoggedOnceAndLeftEmpty)
{
    platform::AndroidLogCapture android;
    // The layout's class name is only a key for the loader: "SampleDialog" here yields a
    // SampleBadgeDialog, whose m_badge does not match the kind of node in the layout.
    CCBBase* screen = SceneFactory::getLayer("SampleDialog.ccbi", "SampleDialog",
                                             CCBBaseLoader<samples::SampleBadgeDialog>::loader());
    auto* dialog = dynamic_cast<samples::SampleBadgeDialog*>(screen);
    ASSERT_NE(dialog, nullptr) << "the load goes on";
    EXPECT_EQ(dialog->m_badge.get(), nullptr);
    // Members other than the mismatched one are still bound, so one null member says nothing about
    // the rest.
    EXPECT_NE(dialog->m_title.get(), nullptr);
    ASSERT_EQ(android.lines().size(), 1u);
    const platform::AndroidLogLine& line = android.lines()[0];
    EXPECT_EQ(line.priority, platform::LogPriority::Error);
    // rfind with position 0 matches at the start of the text alone, so this is a prefix test. It
    // stops at "line:" because the number after it changes whenever the source file is edited.
    EXPECT_EQ(
        line.text.rfind("jni/../../Classes/GameUI/Base/SampleScreens.cpp function:onAssignCCBMemberVariable line:", 0),
        0u)
        << line.text;
    EXPECT_EQ(line.text.find("//"), std::string::npos);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "badge dialog loaded"), journal.end());
}

struct SourceCase {
    const char* name;
    const char* file;
    const char* text;
};

// GoogleTest finds this function by the argument's type and uses it in failure messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const SourceCase& c, std::ostream* os)
{
    *os << c.name;
}

class AssertSourceTextTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(AssertSourceTextTest, KeepsOnlyThePathFromClasses)
{
    EXPECT_EQ(CCBAssertLog::sourceText(GetParam().file), GetParam().text);
}

// When "Classes" occurs twice the last one counts: "/src/Classes/x/Classes/GameUI/A.cpp" keeps
// "Classes/GameUI/A.cpp". A path without that folder keeps just its file name, so
// "/tmp/elsewhere/B.cpp" becomes "Classes/B.cpp" behind the fixed prefix. The lambda turns the
// case name into the test name's suffix, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssertSourceTextTest,
    ::testing::Values(SourceCase{"MachinePath", "/home/build/game/Classes/GameUI/Layer/other/LoadingLayer.cpp",
                                 "jni/../../Classes/GameUI/Layer/other/LoadingLayer.cpp"},
                      SourceCase{"Relative", "Classes/GameUI/Dialog/HomeDialog.cpp",
                                 "jni/../../Classes/GameUI/Dialog/HomeDialog.cpp"},
                      SourceCase{"LastClassesFolder", "/src/Classes/x/Classes/GameUI/A.cpp",
                                 "jni/../../Classes/GameUI/A.cpp"},
                      SourceCase{"OutsideClasses", "/tmp/elsewhere/B.cpp", "jni/../../Classes/B.cpp"}),
    [](const ::testing::TestParamInfo<SourceCase>& param) { return std::string(param.param.name); });

TEST_F(ScreenLoadTest, SubLayoutOfAnotherClassThroughTheListForm)
{
    SampleLayer* layer = SampleLayer::createInstance();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->m_cell.get(), nullptr);
    EXPECT_EQ(layer->m_cell->getParent(), layer);
    // A nested layout keeps its own tag, 7 here, instead of receiving the screen tag 5000.
    EXPECT_EQ(layer->m_cell->getTag(), 7);
    EXPECT_NE(layer->m_cell->m_name.get(), nullptr) << "the cell binds its own members";
    EXPECT_EQ(layer->m_cell->getTag(), 7);
    engine::TimelineManager* cellManager = layer->m_cell->getCCBAnimationManager();
    ASSERT_NE(cellManager, nullptr) << "found through the user object";
    // Each of the two layouts has its own manager, so running a timeline on the layer does not
    // start one on the cell.
    EXPECT_NE(cellManager, layer->getCCBAnimationManager());
    EXPECT_EQ(cellManager->getRunningSequenceName(), "tlIdle");
    // The inner layout is complete before the outer one reports, so the layer may use its cell in
    // its own loaded callback.
    EXPECT_EQ(journal, (std::vector<std::string>{"cell loaded", "layer loaded"}));
}

TEST_F(ScreenLoadTest, FitMarkNodeIgnoresItsCustomProperties)
{
    SampleLayer* layer = SampleLayer::createInstance();
    ASSERT_NE(layer, nullptr);
    auto* fit = dynamic_cast<FitMarkNode*>(layer->m_fit.get());
    ASSERT_NE(fit, nullptr) << "registered under \"FitMarkNode\" by the factory";
    // The factors stay at 1 and the size at 720 x 100 whatever the layout sets for them; a change
    // that starts to honour those properties would rescale existing layouts.
    EXPECT_FLOAT_EQ(fit->getScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(fit->getHeightFactor(), 1.0f);
    EXPECT_FLOAT_EQ(fit->getScale(), 1.0f);
    EXPECT_EQ(fit->getContentSize(), engine::Size(720, 100));
}

TEST_F(ScreenLoadTest, NamedNodeMapRetainsWhatItHolds)
{
    CCBCell* cell = CCBCell::create();
    engine::Node* node = engine::Node::create();
    // Counts are compared with this starting value, so the reference still held by the autorelease
    // pool does not matter.
    unsigned int before = node->getReferenceCount();
    cell->pushNodeToMap("a", node);
    EXPECT_EQ(node->getReferenceCount(), before + 1);
    EXPECT_EQ(cell->getNodeFromMap("a"), node);
    // Storing the same node under the same key must neither add a second reference nor drop the
    // first one on the way.
    cell->pushNodeToMap("a", node);
    EXPECT_EQ(node->getReferenceCount(), before + 1) << "storing again keeps one reference";
    engine::LogCapture log;
    EXPECT_EQ(cell->getNodeFromMap("b"), nullptr);
    EXPECT_TRUE(log.contains("CCBBase::getNodeFromMap not find key b"));
    // This gives back the map's reference and also empties the map, so a later lookup finds null
    // and not a node that may be gone.
    cell->releaseCCBNode();
    EXPECT_EQ(node->getReferenceCount(), before);
    EXPECT_EQ(cell->getNodeFromMap("a"), nullptr);
}

TEST_F(ScreenLoadTest, CloseCallbackRunsWhenTheScreenGoes)
{
    int closed = 0;
    // Screens counted before this test would spoil a fixed number, so the checks use the
    // difference.
    long liveBefore = CheckMemory::getInstance()->getLiveCount();
    {
        SampleDialog* dialog = SampleDialog::createInstance();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(CheckMemory::getInstance()->getLiveCount(), static_cast<size_t>(liveBefore) + 1);
        dialog->setCloseCallback([&closed] { ++closed; });
        scene()->addChild(dialog);
        // The scene holds a reference from addChild; draining gives up the pool's. Without this
        // the dialog would outlive removeFromParent and the callback would not have run by the
        // check below.
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(closed, 0);
        // This drops the last reference and destroys the dialog, so the pointer must not be used
        // afterwards; the block ends its scope here.
        dialog->removeFromParent();
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(CheckMemory::getInstance()->getLiveCount(), static_cast<size_t>(liveBefore));
}

} // namespace
