/*
 * Opens the rules dialog and the hero notice, presses their buttons by node path and compares what
 * results: label texts, the running timeline, posted notifications, the recorded run flow and the
 * screens left on the scene. Most dialogs come from their static show functions, while the layout
 * sweeps go through open and exercise. The fixture's records pile up within a test, so the looping
 * cases clear them before opening a dialog. The skeleton tests turn on whether hudun_ui_1001 was
 * loaded before addArmRole runs.
 */
#include "Classes/GameUI/Layer/Battle/RunEndFixture.h"

#include "GameUI/Layer/other/ExplainDialog.h"
#include "GameUI/Layer/other/Explain_HeroDialog.h"
#include "GameUI/Layer/other/Level_ExplainDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Label.h"
#include "platform/AndroidLog.h"
#include "support/engine/TempDir.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class NoticeDialogsTest : public testsupport::RunEndFixture {
protected:
    // A missing node and a node of another kind both end as "<no label>", because dynamic_cast
    // gives null for either. A wrong path then fails as a readable text mismatch instead of a
    // crash.
    std::string text(const std::string& path)
    {
        auto* label = dynamic_cast<engine::Label*>(find(path));
        return label ? label->getString() : "<no label>";
    }
    // Each post of the two notices' notifications in order: "name payload".
    std::vector<std::string> noticePosts() const
    {
        std::vector<std::string> found;
        for (const testsupport::PostRecord& post : posts()) {
            // Other notifications are dropped, so callers can compare the whole list exactly,
            // order included, without knowing what else a button press posts.
            if (post.name != "change_click" && post.name != "home_goto_special_mode") continue;
            // A post of change_click with payload 0 becomes "change_click 0"; one without a
            // payload would become "change_click -", so the two cannot be mistaken for each other.
            found.push_back(post.name + " " + (post.hasPayload ? std::to_string(post.payload) : "-"));
        }
        return found;
    }
    static BattleService* battle() { return BattleService::getInstance(); }
    static std::string runningTimeline(CCBBase* screen)
    {
        // A screen without an animation manager yields a marker text, which matches no timeline
        // name and so fails the comparison.
        engine::TimelineManager* manager = screen->getCCBAnimationManager();
        return manager ? manager->getRunningSequenceName() : "<no timelines>";
    }
};

TEST_F(NoticeDialogsTest, TheRulesAreWrittenByteForByteAndTheHeadshotPageKeepsItsOwn)
{
    // Opened on the balloon page alone, yet the labels of the other pages are read below: the
    // texts must be filled in whatever timeline is shown.
    ExplainDialog* rules = ExplainDialog::show("tlBalloon");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getLocalZOrder(), 10000);
    EXPECT_EQ(runningTimeline(rules), "tlBalloon");
    EXPECT_TRUE(rules->getIsPrompt());
    // Zero is the state straight after show, meaning that OK just closes; the next test sets the
    // other values by hand.
    EXPECT_EQ(rules->getCloseNextCross(), 0);
    EXPECT_EQ(text("ExplainDialog/escapeLabel"), "1.Kill the enemy to get a higher score.\n\n2.Stay away from the saw.\n\n"
                                                 "3.Get 1 lucky draw chance by every 3 bosses killed.");
    EXPECT_EQ(text("ExplainDialog/balloonLabel"),
              "1.Kill enemy to get coins.\n\n2.Hit the clock to get extra time.\n\n3.When time runs out, the game is over.");
    EXPECT_EQ(text("ExplainDialog/escape_2Label"),
              "1.Kill the boss and all enemies.\n\n2.Stay away from the saw.\n\n3.Kill the boss to get his hero pieces.");
    EXPECT_EQ(text("ExplainDialog/headshot_2Label"),
              "1.Kill the boss and all enemies.\n\n2.Get extra bullets by headshots, but you can only have 5 in your "
              "ammo box at most.\n\n3.Kill the boss to get his hero pieces.");
    // Spelled as byte escapes so that the comparison does not depend on the character set the
    // compiler assumes for this source.
    EXPECT_EQ(text("ExplainDialog/additionalLabel"),
              "1.\xE8\x8B\xB1\xE9\x9B\x84\xE8\xB6\x8A\xE5\xA4\x9A\xEF\xBC\x8C\xE5\x88\x9B\xE9\x80\xA0\xE7\x9A\x84"
              "\xE9\x87\x91\xE5\xB8\x81\xE6\x94\xB6\xE7\x9B\x8A\xE8\xB6\x8A\xE5\xA4\x9A\xEF\xBC\x9B\n\n"
              "2.\xE6\x9C\x89\xE4\xB8\x80\xE5\xAE\x9A\xE5\x87\xA0\xE7\x8E\x87\xE4\xBA\xA7\xE5\x87\xBA\xE8\x8B\xB1"
              "\xE9\x9B\x84\xE7\xA2\x8E\xE7\x89\x87\xEF\xBC\x9B\n\n"
              "3.\xE6\x96\xB0\xE8\x8E\xB7\xE5\xBE\x97\xE7\x9A\x84\xE8\x8B\xB1\xE9\x9B\x84\xE4\xBC\x9A\xE8\x87\xAA"
              "\xE5\x8A\xA8\xE6\x94\xBE\xE5\x85\xA5\xE5\xB7\xA5\xE5\x8E\x82\xE4\xB8\xAD\xEF\xBC\x9B")
        << "the production rooms' rules, in UTF-8";
    auto* escape = dynamic_cast<engine::Label*>(find("ExplainDialog/escapeLabel"));
    // The wrapping box of the escape text is pinned too, since a changed width would break the
    // lines elsewhere even with the same string.
    EXPECT_FLOAT_EQ(escape->getDimensions().width, 415.0f);
    EXPECT_FLOAT_EQ(escape->getDimensions().height, 301.0f);
    EXPECT_EQ(text("ExplainDialog/headshotLabel"),
              "1.Kill the enemy with a headshot.\n\n2.You have 5 bullets in your ammo box.\n\n3.Miss and the enemy "
              "shoots back.")
        << "the layout's own text";
}

// Covers the three ways out of the OK button: 0 closes and nothing more, 1 also starts
// initWithNextCrossMap(false), and 2 ends the run, which adds Settlement_3Dialog and zeroes the
// score and held victories.
TEST_F(NoticeDialogsTest, TheRulesOkGoesOnByCloseNextCrossThenCloses)
{
    struct Case {
        int next;
        std::vector<std::string> flow;
        // Doubles as the expected number of settlement screens and as the switch for the checks
        // that the run was reset.
        int runEnds;
    };
    for (const Case& c : {Case{0, {}, 0}, Case{1, {"initWithNextCrossMap(false)"}, 0}, Case{2, {}, 1}}) {
        SCOPED_TRACE(c.next);
        // Values other than zero are set again for each case, so both a reset to 0 and an
        // untouched 500 can be told from the starting state.
        battle()->setGameScore(500);
        battle()->setHoldVictory(3);
        // Without this the initWithNextCrossMap call recorded for next = 1 would still be in the
        // flow read for next = 2, where none is expected.
        clearRecords();
        ExplainDialog* rules = ExplainDialog::show("tlEscape");
        ASSERT_NE(rules, nullptr);
        rules->setCloseNextCross(c.next);
        EXPECT_TRUE(press("ExplainDialog/onOk"));
        EXPECT_EQ(shown("ExplainDialog"), nullptr);
        std::vector<std::string> flow;
        for (const std::string& call : runFlow()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "initWithNextCrossMap(false)" is kept with its argument and other flow calls
            // are ignored.
            if (call.rfind("initWithNextCrossMap", 0) == 0) flow.push_back(call);
        }
        EXPECT_EQ(flow, c.flow);
        EXPECT_EQ(screensAdded("Settlement_3Dialog"), c.runEnds);
        if (c.runEnds > 0) {
            EXPECT_EQ(battle()->getGameScore(), 0);
            EXPECT_EQ(battle()->getHoldVictory(), 0);
            // The settlement screen outlives the rules dialog that opened it, so it is taken off
            // the scene here.
            shown("Settlement_3Dialog")->removeFromParent();
        } else if (c.next == 0) {
            EXPECT_EQ(battle()->getGameScore(), 500) << "a plain close keeps the run";
        }
    }
}

// The dialog is opened on tlEscape first, so finding tlInternet_2 afterwards proves that
// initNetWorkTip switched the timeline itself.
TEST_F(NoticeDialogsTest, TheNetworkTipRunsItsPageWithATick)
{
    ExplainDialog* rules = ExplainDialog::show("tlEscape");
    ASSERT_NE(rules, nullptr);
    rules->initNetWorkTip();
    EXPECT_EQ(runningTimeline(rules), "tlInternet_2");
    EXPECT_TRUE(rules->isScheduled("ExplainDialog::networkTick"));
    // Lets the scheduled tick run for 90 frames; the tip must neither crash nor close itself in
    // that time.
    runFrames(90);
    EXPECT_NE(shown("ExplainDialog"), nullptr);
}

// OK passes on the notice's own type, and type 0 asks for no mode at all. Close asks for mode 1
// whatever the type, as the cases with 0 and 3 show.
TEST_F(NoticeDialogsTest, TheNoticeButtonsReenableTapsAndAskForTheirMode)
{
    struct Case {
        int type;
        const char* button;
        std::vector<std::string> posts;
    };
    // The lists are compared in order, so change_click with 0 has to be posted before the request
    // for a mode.
    for (const Case& c : {Case{0, "onOk", {"change_click 0"}},
                          Case{3, "onOk", {"change_click 0", "home_goto_special_mode 3"}},
                          Case{2, "onOk", {"change_click 0", "home_goto_special_mode 2"}},
                          Case{0, "onClose", {"change_click 0", "home_goto_special_mode 1"}},
                          Case{3, "onClose", {"change_click 0", "home_goto_special_mode 1"}}}) {
        SCOPED_TRACE(std::string(c.button) + " type " + std::to_string(c.type));
        // Starts the list of posts afresh; otherwise the second case would also see the first
        // one's change_click.
        clearRecords();
        Explain_HeroDialog* notice = Explain_HeroDialog::show("Unlocked!", c.type, "");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getLocalZOrder(), 10000);
        EXPECT_EQ(text("Explain_HeroDialog/contentLabel"), "Unlocked!");
        EXPECT_EQ(notice->getSpecialMode(), c.type);
        EXPECT_TRUE(press(std::string("Explain_HeroDialog/") + c.button));
        EXPECT_EQ(noticePosts(), c.posts);
        EXPECT_EQ(shown("Explain_HeroDialog"), nullptr);
    }
}

// A type of -2 is stored as 0, the same value as an ordinary notice, while the third argument
// picks the timeline to run.
TEST_F(NoticeDialogsTest, ANegativeTypeIsNoSpecialModeAndTheTimelineIsTheOpeners)
{
    Explain_HeroDialog* notice = Explain_HeroDialog::show("Locked", -2, "tlExplain_challenge");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getSpecialMode(), 0);
    EXPECT_EQ(runningTimeline(notice), "tlExplain_challenge");
}

TEST_F(NoticeDialogsTest, TheShieldHeroStandsInTheRoleNodeAtTwiceItsSize)
{
    // The skeleton must be loaded before addArmRole, which otherwise leaves the role armature null
    // and the node empty.
    DragonBoneManager::getInstance()->loadRes("effect/hudun_ui_1001/hudun_ui_1001", "hudun_ui_1001");
    Explain_HeroDialog* notice = Explain_HeroDialog::show("Shield", 0, "tlExplain_shield");
    ASSERT_NE(notice, nullptr);
    notice->addArmRole();
    ASSERT_NE(notice->getRoleArmature(), nullptr);
    engine::Node* roleNode = find("Explain_HeroDialog/roleNode");
    // Exactly one child is required before front() is used, which also shows that addArmRole put
    // in a single display.
    ASSERT_EQ(roleNode->getChildren().size(), 1u);
    auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(roleNode->getChildren().front());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getLocalZOrder(), 99);
    EXPECT_FLOAT_EQ(display->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(display->getScaleY(), 2.0f);
    EXPECT_EQ(notice->getRoleArmature()->getAnimation()->getLastAnimationName(), "wait_1_1");
    EXPECT_TRUE(notice->getRoleArmature()->getAnimation()->isPlaying());
    // Advances the playing animation for half a second at 60 frames a second with the display in
    // the scene; getting through without a crash is the whole check.
    runFrames(30);
}

TEST_F(NoticeDialogsTest, WithoutTheShieldSkeletonTheNoticeStandsAlone)
{
    // Capturing starts before the notice opens, so the single line allowed below covers both show
    // and addArmRole.
    engine::LogCapture log;
    Explain_HeroDialog* notice = Explain_HeroDialog::show("Shield", 0, "tlExplain_shield");
    ASSERT_NE(notice, nullptr);
    notice->addArmRole();
    EXPECT_EQ(notice->getRoleArmature(), nullptr);
    EXPECT_TRUE(find("Explain_HeroDialog/roleNode")->getChildren().empty());
    EXPECT_EQ(log.lines().size(), 1u) << "one line on the missing skeleton";
}

// The notice and the honor bands' help declare the rules' layout class; each screen loads its
// own file with its own loader.
TEST_F(NoticeDialogsTest, OneLayoutClassNameStandsForThreeScreens)
{
    // The file name and the root class differ for two of the three, so a layout's declared class
    // cannot be used to tell which screen it belongs to.
    for (const char* file : {"ExplainDialog", "Explain_HeroDialog", "Level_ExplainDialog"}) {
        SCOPED_TRACE(file);
        std::ifstream in(testsupport::sampleAssetsRoot() + "res/ui_CH/ccb/" + file + ".ccbi");
        std::stringstream whole;
        whole << in.rdbuf();
        engine::LayoutDocument doc;
        std::string error;
        ASSERT_TRUE(engine::LayoutDocument::parse(whole.str(), doc, error)) << error;
        EXPECT_EQ(doc.rootClass, "ExplainDialog");
    }
    // Having shown that the class names collide, this checks that each screen can still be made as
    // its own C++ type.
    EXPECT_NE(open<ExplainDialog>("ExplainDialog"), nullptr);
    EXPECT_NE(open<Explain_HeroDialog>("Explain_HeroDialog"), nullptr);
    EXPECT_NE(open<Level_ExplainDialog>("Level_ExplainDialog"), nullptr);
}

// Every handler and timeline callback from the packaged layouts and from layouts holding the root
// alone: no crash and no member of the wrong kind.
TEST_F(NoticeDialogsTest, EveryHandlerPassesOnFullAndRootOnlyLayouts)
{
    // Declared ahead of the first exercise, so the final check covers the packaged layouts as well
    // as the bare ones.
    platform::AndroidLogCapture android;
    exercise<ExplainDialog>("ExplainDialog");
    exercise<Explain_HeroDialog>("Explain_HeroDialog");
    useLayout("ExplainDialog.ccbi", rootOnlyLayout("ExplainDialog"));
    // The root is named ExplainDialog here too, because that is the class the notice's real layout
    // declares.
    useLayout("Explain_HeroDialog.ccbi", rootOnlyLayout("ExplainDialog"));
    exercise<ExplainDialog>("ExplainDialog");
    exercise<Explain_HeroDialog>("Explain_HeroDialog");
    // With only a root in the layout there is no label for the text and no roleNode for the hero,
    // so show and addArmRole must both cope with absent members.
    Explain_HeroDialog* bare = Explain_HeroDialog::show("text", 2, "tlExplain");
    ASSERT_NE(bare, nullptr);
    bare->addArmRole();
    EXPECT_TRUE(android.lines().empty());
}

} // namespace
