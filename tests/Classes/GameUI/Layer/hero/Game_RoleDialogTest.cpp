/*
 * Tests the hero screen shown during a run and, in two of the tests, the hub's hero screen beside
 * it. A test writes player rows and settings, starts a battle if the outcome depends on one, and
 * opens the screen. It then plays the part of the hero cells by posting their notifications, whose
 * payload is a row id and not a hero id. Results are read from the preview armature, the
 * timelines, the posts, the hero swaps and the battle layer.
 */
#include "support/game/HeroScreenKit.h"
#include "support/game/TestRoleDouble.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCPageControl.h"
#include "GameUI/Base/ScreenPath.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/hero/Game_RoleDialog.h"
#include "GameUI/Layer/hero/RoleDialog.h"
#include "GameUI/Layer/hero/Role_1Layer.h"
#include "GameUI/Layer/hero/Role_2Layer.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/events/InputInjector.h"
#include "platform/AndroidLog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/event/EventObject.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <string>
#include <vector>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// The in-run hero screen over a waiting battle of the sample. Rows: 1 hero 10001 (owned, in use,
// channel 1), 2 10002 (channel 1, not owned), 3 10206 (channel 2), 5 10802 and 6 10803 (channel 4).
class Game_RoleDialogTest : public testsupport::HeroScreenKit {
protected:
    // Records and events of the opening are thrown away, so tests see only what happens
    // afterwards. With 0 frames the screen is returned before its opening timeline has advanced.
    Game_RoleDialog* openScreen(int frames = 1)
    {
        screen = open<Game_RoleDialog>("Game_RoleDialog");
        runFrames(frames);
        clearRecords();
        events.clear();
        return screen;
    }
    bool visible(const std::string& member) { return find("Game_RoleDialog/" + member)->isVisible(); }
    // Asks the scene and not the stored pointer, which may still hold the address of a screen that
    // has already left.
    static engine::Node* shownScreen()
    {
        return ScreenPath::find("Game_RoleDialog").node;
    }
    bool posted(const std::string& name) const { return !postsNamed(name).empty(); }
    // The preview's display stands in the screen's own "roleNode" (the cells have theirs).
    bool previewOnStage() const
    {
        // Starts from the armature's display and checks its tag, its parent's name and that the
        // parent hangs directly under this screen. A missing display gives false.
        skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(screen->getPreview());
        engine::Node* stage = display ? display->getParent() : nullptr;
        return stage && display->getTag() == Game_RoleDialog::kPreviewTag && stage->getParent() == screen &&
               ScreenPath::answersTo(stage, "roleNode");
    }

    Game_RoleDialog* screen = nullptr;
};

// Looking at a locked hero is not a choice, so only the last case swaps the hero in the battle.
// Its notice carries row 3, and the swap reports that row's hero, 10206.
TEST_F(Game_RoleDialogTest, TheRunContinuesWithTheLastChosenHeroOnly)
{
    struct Case {
        const char* name;
        const char* notice; // the cell's report, "" for none
        int row;
        std::vector<std::string> swaps;
    };
    const Case cases[] = {
        {"nothing chosen", "", 0, {}},
        {"a locked hero looked at", "click_lock_role", 2, {}},
        {"another owned hero chosen", "update_role_layer_animation", 3, {"10206"}},
    };
    // Makes row 3 an owned hero for the last case; row 2 stays locked for the one before it.
    changePlayer("UPDATE UserRole SET status = 1 WHERE id = 3;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new battle, because onStart ends the waiting state that the checks
        // below read.
        GameLayer* layer = startBattle(GAME_MODE_STAGE);
        ASSERT_NE(openScreen(), nullptr);
        // An empty notice starts with its terminating zero, so the first case posts nothing.
        if (*c.notice) NotificationPayload::post(c.notice, c.row);
        ASSERT_TRUE(press("Game_RoleDialog/onStart"));
        EXPECT_EQ(heroSwaps(), c.swaps);
        EXPECT_EQ(shownScreen(), nullptr);
        EXPECT_FALSE(layer->getWaitStart());
        // The wait is over, yet touches are still refused right after the press.
        EXPECT_FALSE(layer->getCanTouch());
        EXPECT_TRUE(layer->isClick());
        EXPECT_EQ(setting("usedRole"), 10001) << "continuing stores no hero in use";
        EXPECT_EQ(timelinesStarted().back(), "tlContinue_shiele_out");
    }
}

// Armature addresses tell a rebuilt preview from a kept one. Posting the hero already shown keeps
// the armature, while a locked hero, and the way back from one, each build a new one.
TEST_F(Game_RoleDialogTest, ALockedHeroIsPreviewedWithItsExplanation)
{
    startBattle(GAME_MODE_STAGE);
    ASSERT_NE(openScreen(), nullptr);
    skeleton::Armature* first = screen->getPreview();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(previewOnStage());

    NotificationPayload::post("update_role_layer_animation", 1);
    EXPECT_EQ(screen->getPreview(), first) << "the hero already shown is not rebuilt";

    // Read before any locked hero is shown, because a hero of channel 2 moves this label and the
    // cases compare with the unmoved place.
    const float layoutX = find("Game_RoleDialog/explainLabel")->getPositionX();
    struct Case {
        int row;
        std::string text;
        float x;
        bool play;
    };
    // For row 2 the label puts 400 in front of this tip; the video hero of row 3 shows the other
    // tip as it is.
    const std::string tip = DictionaryDao::getInstance()->findInfoStringValue("roleTip1");
    const std::string videoTip = DictionaryDao::getInstance()->findInfoStringValue("roleTip2_1");
    // Channel 2 stands 30 to the left of the layout's place, the others at it, however often.
    for (const Case& c : {Case{3, videoTip, layoutX - 30.0f, true}, Case{2, "400" + tip, layoutX, false},
                          Case{3, videoTip, layoutX - 30.0f, true}}) {
        SCOPED_TRACE(c.row);
        // Held so that the rebuilt armature cannot take its address.
        skeleton::Armature* before = screen->getPreview();
        before->retain();
        NotificationPayload::post("click_lock_role", c.row);
        EXPECT_NE(screen->getPreview(), before) << "rebuilt for the locked hero";
        // Gives back the reference taken above, now that the addresses have been compared.
        before->release();
        EXPECT_TRUE(screen->isLockedPreview());
        // The chosen hero stays 10001 while the shown row follows the hero looked at, so a locked
        // hero never replaces the choice.
        EXPECT_EQ(screen->getShownRoleId(), 10001);
        EXPECT_EQ(screen->getShownRowId(), c.row);
        EXPECT_TRUE(visible("lockNode"));
        EXPECT_EQ(dynamic_cast<engine::Label*>(find("Game_RoleDialog/explainLabel"))->getString(), c.text);
        EXPECT_FLOAT_EQ(find("Game_RoleDialog/explainLabel")->getPositionX(), c.x);
        EXPECT_EQ(visible("playControl"), c.play);
    }
    skeleton::Armature* locked = screen->getPreview();
    locked->retain();
    // The chosen hero is the same as before, so comparing ids alone would keep the armature. The
    // locked preview has to force the rebuild.
    NotificationPayload::post("update_role_layer_animation", 1);
    EXPECT_NE(screen->getPreview(), locked) << "the hero shown again after a locked one is rebuilt";
    locked->release();
    EXPECT_FALSE(screen->isLockedPreview());
    EXPECT_FALSE(visible("lockNode"));
    EXPECT_FALSE(visible("explainLabel"));
    EXPECT_TRUE(previewOnStage());
}

TEST_F(Game_RoleDialogTest, ABalloonRunWalksTheHeroOnBeforeItAims)
{
    GameLayer* layer = startBattle(GAME_MODE_BALLOON);
    ASSERT_NE(hero(), nullptr);
    ASSERT_NE(openScreen(), nullptr);
    // Taken before the press, because the walk is measured from where the hero stands.
    const float x = hero()->getPositionX();
    ASSERT_TRUE(press("Game_RoleDialog/onStart"));
    EXPECT_TRUE(battle()->getBalloonModeStart());
    EXPECT_EQ(timelinesStarted().back(), "tlContinue_balloon_out");
    // Thirty frames are the half second of waiting at 60 frames a second, so the hero has not
    // moved yet.
    runFrames(30);
    EXPECT_FLOAT_EQ(hero()->getPositionX(), x) << "it waits half a second";
    EXPECT_FALSE(layer->getCanTouch());
    // By frame 62 the walk has ended as well. Aiming and touch come only with its end, so the
    // player cannot shoot while the hero is still on the way.
    runFrames(32);
    EXPECT_FLOAT_EQ(hero()->getPositionX(), x + Game_RoleDialog::kBalloonWalk);
    EXPECT_EQ(hero()->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    EXPECT_TRUE(layer->getCanTouch());
}

// The guide step moves from 3 to 4 on opening, to 5 when the new hero is tapped and to 0 on
// return. The new hero is named by lastGetRole: 10802 is row 5 in channel 4, so that tab opens.
// The setting is cleared once it has been used.
TEST_F(Game_RoleDialogTest, TheTutorialLeadsFromTheNewHeroToTheReturn)
{
    // The hero has to be owned, so that the tap further down chooses it and does not merely
    // preview a locked one.
    changePlayer("UPDATE UserRole SET status = 1, level = 0 WHERE id = 5;");
    startBattle(GAME_MODE_STAGE);
    setSetting("lastGetRole", 10802);
    battle()->setRoleChooseGuide(3);
    // No frames are run, so step 4 can be seen before the opening timeline has played.
    ASSERT_NE(openScreen(0), nullptr);
    EXPECT_EQ(battle()->getRoleChooseGuide(), 4);
    EXPECT_TRUE(screen->isClick());
    runFrames(30); // "tlRole" ends
    EXPECT_EQ(screen->getCurrentChannel(), 4);
    EXPECT_EQ(postsNamed("guild_play_animation").size(), 1u);
    EXPECT_EQ(setting("lastGetRole"), 0);
    engine::Node* choose = find("Game_RoleDialog/guide_1Node");
    ASSERT_NE(choose->getChildByTag(Game_RoleDialog::kTutorialHandTag), nullptr);
    CCPageControl* tab = screen->getPageControlByChannel(4);
    ASSERT_NE(tab, nullptr);
    // The tab is held still for the length of the tutorial; onReturn enables it again.
    EXPECT_FALSE(tab->getEnable());
    // Everything but the new hero's cell waits.
    screen->changeRolePage(1);
    screen->onStart(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    screen->onReturn(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(screen->getCurrentChannel(), 4);
    EXPECT_EQ(shownScreen(), screen);

    // The new hero's cell, tapped where it stands.
    auto* page = dynamic_cast<Role_2Layer*>(tab->getPageByIndex(0));
    ASSERT_NE(page, nullptr);
    // The cell tagged 1 on the first page; its row is checked below so that the tap is known to
    // hit the new hero.
    auto* cell = dynamic_cast<Role_1Layer*>(page->getChildByTag(1));
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->getRowId(), 5);
    engine::Node* frame = ScreenPath::findBelow(cell, "frameS9Sprite").node;
    ASSERT_NE(frame, nullptr);
    // A touch sent through the input path and not a direct call, so it also shows that the
    // tutorial leaves this cell reachable. Half the frame's size is its centre in its own space,
    // which is converted to world space for the tap.
    ASSERT_TRUE(engine::Director::getInstance()->getInputInjector()->tap(frame->convertToWorldSpace(
        engine::Vec2(frame->getContentSize().width * 0.5f, frame->getContentSize().height * 0.5f))));
    EXPECT_EQ(battle()->getRoleChooseGuide(), 5);
    // The hand moves from the cell to the return button, and each place has its own tag.
    EXPECT_EQ(choose->getChildByTag(Game_RoleDialog::kTutorialHandTag), nullptr);
    EXPECT_NE(find("Game_RoleDialog/returnNode")->getChildByTag(Game_RoleDialog::kReturnHandTag), nullptr);
    EXPECT_EQ(screen->getShownRoleId(), 10802);

    // Forgets what the tap recorded, so the update_ui below has to come from the return.
    clearRecords();
    ASSERT_TRUE(press("Game_RoleDialog/onReturn"));
    EXPECT_EQ(battle()->getRoleChooseGuide(), 0);
    EXPECT_TRUE(tab->getEnable());
    EXPECT_FALSE(screen->isDrawRequested());
    EXPECT_TRUE(posted("update_ui"));
    EXPECT_EQ(heroSwaps(), std::vector<std::string>{"10802"});
    // The hero is swapped before the closing timeline has run, but the screen leaves only at its
    // end.
    runFrames(30); // "tlRole_out" ends
    EXPECT_EQ(shownScreen(), nullptr);
}

// The draw is refused before anything changes: a toast instead of the FreeDialog, the same 399
// gold, and no request left standing.
TEST_F(Game_RoleDialogTest, ADrawShortOfGoldToastsAndSpendsNothing)
{
    startBattle(GAME_MODE_STAGE);
    setSetting("moneyNum", 399);
    ASSERT_NE(openScreen(), nullptr);
    screen->onBuy(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
    EXPECT_EQ(screensAdded("FreeDialog"), 0);
    EXPECT_EQ(setting("moneyNum"), 399);
    EXPECT_FALSE(screen->isDrawRequested());
}

// Both hero screens: each video at its own place; the gold video refreshes the hub ("update_ui")
// or the battle screen ("update_gamelayer_gold"); the reward pop-up posts its own "update_ui".
TEST_F(Game_RoleDialogTest, EveryVideoPlaysAtItsScreensPlace)
{
    struct Case {
        const char* screen;
        const char* handler;
        const char* place;
        std::vector<std::string> refreshes; // "update_ui" and "update_gamelayer_gold" in order
    };
    // The two gold handlers of each screen expect a pair of refreshes, and onZongzi_video just
    // one. onPlay expects neither, because it reports through unlock_video_hero, which is checked
    // separately below.
    const Case cases[] = {
        {"RoleDialog", "onVideo", "RoleDialog", {"update_ui", "update_ui"}},
        {"RoleDialog", "onShare", "RoleDialog", {"update_ui", "update_ui"}},
        {"RoleDialog", "onPlay", "UnlockRoleVideoRoleDialog", {}},
        {"RoleDialog", "onZongzi_video", "RoleDialog_GetZongzi", {"update_ui"}},
        {"Game_RoleDialog", "onVideo", "Game_RoleDialog", {"update_ui", "update_gamelayer_gold"}},
        {"Game_RoleDialog", "onShare", "Game_RoleDialog", {"update_ui", "update_gamelayer_gold"}},
        {"Game_RoleDialog", "onPlay", "UnlockRoleVideoGame", {}},
        {"Game_RoleDialog", "onZongzi_video", "RoleDialog_GetYuanbao", {"update_ui"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.handler);
        engine::Node* shown = nullptr;
        // The video hero of row 3 looked at, as its cell reports it to each screen.
        if (std::string(c.screen) == "RoleDialog") {
            RoleDialog* home = open<RoleDialog>("RoleDialog");
            ASSERT_NE(home, nullptr);
            runFrames(1);
            NotificationPayload::post("update_role_layer", 3);
            // Looking at the hero may post as well, so the records start again just before the
            // handler.
            clearRecords();
            // The handler is looked up by its name in the screen's member table, so the binding is
            // tested along with it. Posts and analytics are read as soon as the call returns, with
            // no frame run in between.
            RoleDialog::ccbMembers().resolveControl(home, home, c.handler)(senderButton(), touchUpInside());
            shown = home;
        } else {
            ASSERT_NE(openScreen(), nullptr);
            NotificationPayload::post("click_lock_role", 3);
            clearRecords();
            Game_RoleDialog::ccbMembers().resolveControl(screen, screen, c.handler)(senderButton(), touchUpInside());
            shown = screen;
        }
        // A missing report keeps this text and fails the comparison below; if there were several,
        // the last one would count.
        std::string reported = "<none>";
        for (const testsupport::AnalyticsRecord& record : analytics()) {
            if (record.id == 20002) reported = record.text;
        }
        EXPECT_EQ(reported, std::string("PlayVideo,") + c.place + ",,");
        std::vector<std::string> refreshes;
        for (const testsupport::PostRecord& post : posts()) {
            // Other posts are left out, but the order of these two names is kept, and the
            // comparison depends on it.
            if (post.name == "update_ui" || post.name == "update_gamelayer_gold") refreshes.push_back(post.name);
        }
        EXPECT_EQ(refreshes, c.refreshes);
        if (std::string(c.handler) == "onPlay") {
            // Stops here on a wrong count, because the next line reads the first post. Its payload
            // is the row looked at, 3.
            ASSERT_EQ(postsNamed("unlock_video_hero").size(), 1u);
            EXPECT_EQ(postsNamed("unlock_video_hero")[0].payload, 3);
        }
        // The screen has to go before the next case, or two screens would be open at once.
        shown->removeFromParent();
        runFrames(1);
    }
}

TEST_F(Game_RoleDialogTest, TheVideoTabsFourthPageShowsOnlyItsDot)
{
    ASSERT_NE(openScreen(), nullptr);
    screen->changeRolePage(2);
    CCPageControl* control = screen->getPageControlByChannel(2);
    ASSERT_NE(control, nullptr);
    // The first page stands at 0 and each further one a page width to the left, so three widths
    // are the fourth page. Moving the scroller directly is no swipe, so the position handler is
    // called by hand.
    control->getScoller()->setPositionX(-RoleScreen::kPageWidth * 3.0f);
    screen->onPagePositionChanged(control, nullptr, 0.0f, nullptr);
    engine::Node* dots = find("Game_RoleDialog/pageNode");
    // Collects every visible dot instead of asking for one, so a second lit dot would fail the
    // test too.
    std::vector<int> shown;
    for (int tag = 1; tag <= RoleScreen::kDotCount; ++tag) {
        ASSERT_NE(dots->getChildByTag(tag), nullptr) << tag;
        if (dots->getChildByTag(tag)->isVisible()) shown.push_back(tag);
    }
    EXPECT_EQ(shown, std::vector<int>{11});
}

// The in-run preview starts and ends the 1072 pair as one event (the hub's stage has one per
// particle); the particles that follow the bone stand at it after a frame.
TEST_F(Game_RoleDialogTest, ThePreviewsFrameEventsAreItsOwn)
{
    ASSERT_NE(openScreen(), nullptr);
    skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(screen->getPreview());
    ASSERT_NE(display, nullptr);
    // Counts direct children with the tag; the comparison adds 1 or 0, so a particle started twice
    // would show as 2.
    auto tagged = [display](int tag) {
        int count = 0;
        for (engine::Node* child : display->getChildren()) count += child->getTag() == tag;
        return count;
    };
    struct Case {
        const char* event;
        int pair; // children tagged 10721 and 10722 each afterwards
    };
    // The order matters, as each event meets the state left by the one before. The names ending in
    // _1 must do nothing on this screen: the first starts no pair, and the third leaves the
    // running pair in place.
    for (const Case& c : {Case{"playParticle1072_1", 0}, Case{"playParticle1072", 1}, Case{"removeParticle1072_1", 1},
                          Case{"removeParticle1072", 0}}) {
        SCOPED_TRACE(c.event);
        fireSkeletonEvent(display, skeleton::EventObject::FRAME_EVENT, c.event);
        EXPECT_EQ(tagged(10721), c.pair);
        EXPECT_EQ(tagged(10722), c.pair);
    }
    fireSkeletonEvent(display, skeleton::EventObject::FRAME_EVENT, "playParticle1020");
    engine::Node* following = display->getChildByTag(90);
    ASSERT_NE(following, nullptr);
    // Moved far away first, so that a match with the bone can only come from the update in the
    // next frame and not from where the particle was created.
    following->setPosition(engine::Vec2(-500.0f, -500.0f));
    runFrames(1);
    EXPECT_EQ(following->getPosition(), screen->getPreview()->getBone("particleBone")->getGlobalPosition());
}

// bg_1Sprite shows the outgoing background and bg_4Sprite the incoming one. While the switch plays
// both are needed, so the new texture goes to bg_4Sprite at once and to bg_1Sprite only at the
// end.
TEST_F(Game_RoleDialogTest, TabsSwapTheBackgroundsAtTheEndOfTheSwitch)
{
    startBattle(GAME_MODE_STAGE);
    ASSERT_NE(openScreen(), nullptr);
    // Returns the whole texture name, which is why the checks search it for a part and do not
    // compare it.
    auto texture = [this](const std::string& member) {
        return dynamic_cast<engine::Sprite*>(find("Game_RoleDialog/" + member))->getTextureName();
    };
    EXPECT_NE(texture("bg_1Sprite").find("role_juesebeijing_1_1"), std::string::npos);
    screen->changeRolePage(3);
    EXPECT_EQ(screen->getBgChannel(), 3);
    EXPECT_NE(texture("bg_4Sprite").find("role_juesebeijing_3_1"), std::string::npos) << "the incoming set at once";
    EXPECT_NE(texture("bg_1Sprite").find("role_juesebeijing_1_1"), std::string::npos);
    // Half a second of frames brings the switch to its end. Before that, bg_1Sprite must keep the
    // old picture, or the outgoing side would change in full view.
    runFrames(30); // "tlRole_switch" ends
    EXPECT_NE(texture("bg_1Sprite").find("role_juesebeijing_3_1"), std::string::npos);
}

} // namespace

namespace {

// Both hero screens through every handler and notification: with no hero rows at all (the owned
// bar stays empty) and from layouts holding their roots alone (ASan holds the rest).
TEST_F(Game_RoleDialogTest, TheHeroScreensSurviveMissingDataAndMembers)
{
    // With no rows there is neither a hero in use nor one to count, hence the label 0/0 and the
    // null preview.
    changePlayer("DELETE FROM UserRole;");
    {
        // The capture lives only in this block, so the lines counted come from this one opening.
        engine::LogCapture log;
        ASSERT_NE(openScreen(), nullptr);
        int told = 0;
        // Adds 1 for each line that holds the message, since the comparison converts to 0 or 1.
        for (const std::string& line : log.lines()) told += line.find("no hero in use") != std::string::npos;
        EXPECT_EQ(told, 2) << "the tabs and the preview each say why they stay empty";
        EXPECT_EQ(dynamic_cast<engine::Label*>(find("Game_RoleDialog/heroLabel"))->getString(), "0/0");
        EXPECT_EQ(screen->getPreview(), nullptr);
        screen->removeFromParent();
    }
    // The hero rows are still deleted here, so these two runs have full layouts without data. The
    // two after useLayout lack both data and members.
    exercise<RoleDialog>("RoleDialog");
    exercise<Game_RoleDialog>("Game_RoleDialog");
    useLayout("RoleDialog.ccbi", rootOnlyLayout("RoleDialog"));
    useLayout("Game_RoleDialog.ccbi", rootOnlyLayout("Game_RoleDialog"));
    // Started after the first two runs, so that only the lines logged with the root-only layouts
    // are judged.
    platform::AndroidLogCapture android;
    exercise<RoleDialog>("RoleDialog");
    exercise<Game_RoleDialog>("Game_RoleDialog");
    EXPECT_TRUE(android.lines().empty()) << "missing members are no members of the wrong kind";
}

} // namespace
