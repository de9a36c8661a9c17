/*
 * Opens screens by name, finds and presses their buttons through slash-separated paths, and checks
 * what they did, posted or opened. A press acts as a real tap at the button's place, so a hidden
 * parent or a pop-up on top makes it fail. Other tests cover ScreenOpener, which shows a recording
 * placeholder for an empty entry and calls a filled one, along with integer notification payloads
 * and the offline time. Many screens are also loaded from layouts that hold nothing but a root.
 */
#include "SampleScreens.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/Battle/StartDialog.h"
#include "GameUI/Layer/other/ChallengeDialog.h"
#include "GameUI/Layer/other/FlashLayer.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/LoadingDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "GameUI/Layer/other/Prompt_2Layer.h"
#include "GameUI/Layer/other/Prompt_3Layer.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Dao/DictionaryDao.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"
#include "support/game/ScreenKit.h"

#include "engine/base/Log.h"
#include "engine/events/InputInjector.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "platform/AndroidLog.h"

namespace {

using samples::SampleDialog;
using testsupport::PostRecord;

using ScreenKitTest = testsupport::ScreenKit;

TEST_F(ScreenKitTest, PressFiresOnAVisibleButtonOnly)
{
    SampleDialog* dialog = open<SampleDialog>("SampleDialog");
    ASSERT_NE(dialog, nullptr);
    ScreenPath::Press first = ScreenPath::press("SampleDialog/m_btnUse");
    EXPECT_TRUE(first.found);
    EXPECT_TRUE(first.accepted);
    EXPECT_TRUE(first.fired);
    EXPECT_EQ(dialog->uses, 1);
    EXPECT_EQ(first.point, dialog->m_btnUse->convertToWorldSpace(engine::Vec2(80, 30))) << "the button's centre";
    // The first use took the tap lock. Clearing it by hand saves waiting for "tlUse" to end;
    // otherwise the next press would not raise the counter.
    dialog->setIsClick(false);
    EXPECT_TRUE(press("SampleDialog/m_content/onUse")) << "a handler's name finds the button too";
    EXPECT_EQ(dialog->uses, 2);
    // Unlocked again, so that the refusal below can only come from the hidden parent.
    dialog->setIsClick(false);

    dialog->m_content->setVisible(false);
    EXPECT_FALSE(press("SampleDialog/m_btnUse")) << "a button under a hidden parent takes no tap";
    dialog->m_content->setVisible(true);

    ScreenOpener::levelDialog(); // a placeholder pop-up over the whole screen
    ASSERT_NE(scene()->getChildByName("LevelDialog"), nullptr);
    // This failed press still has an effect: the tap lands on the placeholder and closes it, so
    // the last press finds the button uncovered without further clean-up.
    EXPECT_FALSE(press("SampleDialog/m_btnUse")) << "the pop-up on top swallows the tap";
    EXPECT_EQ(dialog->uses, 2);
    EXPECT_EQ(scene()->getChildByName("LevelDialog"), nullptr) << "the tap was the pop-up's";
    EXPECT_TRUE(press("SampleDialog/m_btnUse"));
    EXPECT_EQ(dialog->uses, 3);
}

TEST_F(ScreenKitTest, ABadPathNamesItsFailingSegment)
{
    ASSERT_NE(open<SampleDialog>("SampleDialog"), nullptr);
    struct Case {
        const char* path;
        const char* error;
    };
    // The cases fail at the first, the last and a middle segment. A message quotes the full path,
    // the segment that failed and the part already walked. A double slash is not collapsed: it
    // makes an empty segment, which is looked up as a name and not found.
    for (const Case& c : {Case{"Nope/m_btnUse", "path \"Nope/m_btnUse\": no \"Nope\" in the running scene"},
                          Case{"SampleDialog/m_content/m_none", "path \"SampleDialog/m_content/m_none\": no \"m_none\" in "
                                                               "\"SampleDialog/m_content\""},
                          Case{"SampleDialog//m_btnUse", "path \"SampleDialog//m_btnUse\": no \"\" in \"SampleDialog\""}}) {
        ScreenPath::Found found = ScreenPath::find(c.path);
        EXPECT_EQ(found.node, nullptr) << c.path;
        EXPECT_EQ(found.error, c.error);
    }
    // The capture starts after the find cases, so the single expected line belongs to press, which
    // logs its error where find returns it.
    engine::LogCapture log;
    // The title does exist, as the last check shows, but it is a label. The press therefore fails
    // because of the node's kind and not because of the path, and found is false all the same.
    ScreenPath::Press press = ScreenPath::press("SampleDialog/m_title");
    EXPECT_FALSE(press.found);
    EXPECT_FALSE(press.fired);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("path \"SampleDialog/m_title\" names no button"));
    EXPECT_NE(find("SampleDialog/m_content/m_title"), nullptr) << "depth-first below the screen";
}

TEST_F(ScreenKitTest, PostsAreRecordedWithTheirIntPayload)
{
    // -1 is a value that is never posted here, so it shows that the handler left the variable
    // alone. It is put back before the second post, or the 7 from the first would remain.
    int seen = -1;
    engine::Node* hub = engine::Node::create();
    engine::NotificationCenter::getInstance()->addObserver(
        hub, [&seen](engine::Ref* payload) { NotificationPayload::read(payload, seen); }, "change_click");
    NotificationPayload::post("change_click", 7);
    EXPECT_EQ(seen, 7);
    seen = -1;
    NotificationPayload::post("change_click");
    EXPECT_EQ(seen, -1) << "no data: the handler does nothing";
    std::vector<PostRecord> posts = postsNamed("change_click");
    // An assertion and not an expectation, since the lines below index both records.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_TRUE(posts[0].hasPayload);
    EXPECT_EQ(posts[0].payload, 7);
    EXPECT_FALSE(posts[1].hasPayload);
    // The observer writes to a local variable through a reference, so it must be removed before
    // this function returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(hub);
}

// Every screen built so far, from a layout holding its root alone: load, enter, each handler and
// notification pass without a crash (ASan holds the rest).
TEST_F(ScreenKitTest, ScreensSurviveARootOnlyLayout)
{
    useLayout("GetDialog.ccbi", rootOnlyLayout("GetDialog"));
    useLayout("Get_HeroDialog.ccbi", rootOnlyLayout("Get_HeroDialog"));
    useLayout("PromptDialog.ccbi", rootOnlyLayout("PromptDialog"));
    useLayout("LoadingDialog.ccbi", rootOnlyLayout("LoadingDialog"));
    useLayout("PromptLayer.ccbi", rootOnlyLayout("PromptLayer"));
    useLayout("Prompt_2Layer.ccbi", rootOnlyLayout("Prompt_2Layer"));
    useLayout("Prompt_3Layer.ccbi", rootOnlyLayout("Prompt_3Layer"));
    useLayout("GameLayer.ccbi", rootOnlyLayout("GameLayer"));
    useLayout("StartDialog.ccbi", rootOnlyLayout("StartDialog"));
    // The file is named HomeDialog_A while its root is HomeDialog; the other layouts here use one
    // name for both.
    useLayout("HomeDialog_A.ccbi", rootOnlyLayout("HomeDialog"));
    useLayout("FlashLayer.ccbi", rootOnlyLayout("FlashLayer"));
    useLayout("ChallengeDialog.ccbi", rootOnlyLayout("ChallengeDialog"));
    // Opened before the first screen loads, so it catches the log lines of all the screens
    // exercised below.
    platform::AndroidLogCapture android;
    exercise<GetDialog>("GetDialog");
    exercise<Get_HeroDialog>("Get_HeroDialog");
    exercise<PromptDialog>("PromptDialog");
    exercise<LoadingDialog>("LoadingDialog");
    exercise<PromptLayer>("PromptLayer");
    exercise<Prompt_2Layer>("Prompt_2Layer");
    exercise<Prompt_3Layer>("Prompt_3Layer");
    exercise<GameLayer>("GameLayer");
    exercise<StartDialog>("StartDialog");
    exercise<FlashLayer>("FlashLayer");
    exercise<ChallengeDialog>("ChallengeDialog");
    exercise<HomeDialog>("HomeDialog");
    EXPECT_TRUE(android.lines().empty()) << "missing members are no members of the wrong kind";
}

// One ScreenOpener call and what it should leave behind: open has to put a placeholder called name
// into the running scene.
struct OpenerCase {
    const char* name;
    std::function<void()> open;
    const char* call;     // recorded on the placeholder, "" for none
    const char* firstWay; // the tap's way
};

TEST_F(ScreenKitTest, EmptyEntriesShowPlaceholdersThatRecordTheCall)
{
    // The recorded text holds the arguments, as in "initData(unlock, 2)", where the final false
    // does not appear. The level dialog records no call at all.
    const std::vector<OpenerCase> cases = {
        {"RoleDialog", [] { ScreenOpener::roleDialog(true); }, "gotoSuperHeroPage", "onStart"},
        {"Explain_HeroDialog", [] { ScreenOpener::explainHeroDialog("unlock", 2, false); }, "initData(unlock, 2)",
         "onClose"},
        {"LevelDialog", [] { ScreenOpener::levelDialog(); }, "", "close"},
    };
    for (const OpenerCase& c : cases) {
        // Adds the screen's name to a failure message, since all the cases share the same checks.
        SCOPED_TRACE(c.name);
        c.open();
        auto* dialog = dynamic_cast<PlaceholderDialog*>(scene()->getChildByName(c.name));
        ASSERT_NE(dialog, nullptr);
        // An empty string stands for an empty list of calls, not for a list holding one empty
        // string.
        EXPECT_EQ(dialog->getCalls(), std::string(c.call).empty() ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{c.call});
        // Must stop the test when it fails, because front() on an empty vector is undefined.
        ASSERT_FALSE(dialog->getWayNames().empty());
        EXPECT_EQ(dialog->getWayNames().front(), c.firstWay);
    }
    EXPECT_EQ(screensAdded("LevelDialog"), 1);
}

TEST_F(ScreenKitTest, PlaceholderTapsTakeTheWaysTheHubReliesOn)
{
    ScreenOpener::explainHeroDialog("unlock", 3, true);
    auto* notice = dynamic_cast<PlaceholderDialog*>(scene()->getChildByName("Explain_HeroDialog"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getTimelines(), std::vector<std::string>{"tlExplain"});
    // The middle of the 720 x 1280 view. One tap has to both close the notice and send the two
    // posts checked below.
    ASSERT_TRUE(engine::Director::getInstance()->getInputInjector()->tap(engine::Vec2(360, 640)));
    EXPECT_EQ(scene()->getChildByName("Explain_HeroDialog"), nullptr) << "the notice closed";
    std::vector<PostRecord> sent = posts();
    // The full list is checked, so nothing else may be posted, and "change_click" has to come
    // before "home_goto_special_mode".
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "change_click");
    EXPECT_EQ(sent[0].payload, 0);
    EXPECT_EQ(sent[1].name, "home_goto_special_mode");
    EXPECT_EQ(sent[1].payload, 1);
}

TEST_F(ScreenKitTest, AFilledEntryOpensTheScreenItself)
{
    int opened = 0;
    // Filling the entry switches ScreenOpener from the placeholder to this function, so the
    // counter rises and no child named "SettingsDialog" appears.
    UiService::getInstance()->screens().showSettingsDialog = [&opened] { ++opened; };
    ScreenOpener::settingsDialog();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(scene()->getChildByName("SettingsDialog"), nullptr);
}

TEST_F(ScreenKitTest, OfflineSecondsAreZeroUntilBothEndsAreKnown)
{
    UiService* ui = UiService::getInstance();
    struct Case {
        long long now;
        int recorded;
        long long seconds;
    };
    // A zero on either side means that end is unknown and gives 0. Otherwise the result is the
    // difference, 5000 - 1399 = 3601, and a record later than now gives 0, not -1000. In the last
    // case now is above 2147483647, the largest signed 32-bit value, so the time must stay in 64
    // bits to reach 2102444800.
    for (const Case& c : {Case{0, 100, 0}, Case{5000, 0, 0}, Case{5000, 1399, 3601}, Case{5000, 6000, 0},
                          Case{4102444800LL, 2000000000, 2102444800LL}}) {
        setNetworkTime(c.now);
        setOfflineCount(c.recorded);
        EXPECT_EQ(ui->offlineSeconds(), c.seconds) << c.now << " - " << c.recorded;
    }
}

} // namespace
