/*
 * Runs the hero screen over a waiting battle, from the loaded layout to the continued run. Loading
 * opens the tab, creates the bars and moves the tutorial on; entering then subscribes to the
 * notifications and builds the preview. Those notifications drive the stage, while the ends of the
 * named timelines trigger the guides, settle the backgrounds and remove the screen. Two flags,
 * isClick and _drawRequested, block the buttons together: both must be clear before buttonsFree
 * lets a tap through. Both ways out hand _shownRoleId to the battle, but onStart removes the
 * screen at once and onReturn waits for its closing timeline.
 */
#include "GameUI/Layer/hero/Game_RoleDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/CCPageControl.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/hero/HeroUpDialog.h"
#include "GameUI/Layer/hero/RoleStart.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "GameUI/Layer/other/Prompt_2Layer.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Util/NotificationPayload.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

namespace {

const char* const kVideoPlace = "Game_RoleDialog";
const char* const kUnlockPlace = "UnlockRoleVideoGame";
const char* const kFestivalVideoPlace = "RoleDialog_GetYuanbao";
const char* const kFestivalVideoSource = "HeroStoreGameVideoGetYuanbao100";
// The tutorial steps run 3, 4, 5 and then 0. Loading moves 3 to 4, roleGuideClick sets 5 and
// endTutorial sets 0.
constexpr int kTutorialOpened = 3;
constexpr int kTutorialChoosing = 4;
constexpr int kTutorialReturning = 5;
constexpr int kNewHeroTab = 4;

// Used by the two video handlers that react to a finished tap only; onStart, onReturn and onPlay
// take whatever event they are bound to.
bool upInside(engine::Control::EventType event)
{
    return event == engine::Control::EventType::TOUCH_UP_INSIDE;
}

BattleService* battle()
{
    return BattleService::getInstance();
}

} // namespace

Game_RoleDialog::~Game_RoleDialog()
{
    // The observers capture this object as a raw pointer, so none may outlive it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    _preview.release();
}

Game_RoleDialog* Game_RoleDialog::createInstance()
{
    // The extra loaders build the layouts nested in this one. The cast gives null when the root is
    // not a Game_RoleDialog.
    return dynamic_cast<Game_RoleDialog*>(
        SceneFactory::getLayer("Game_RoleDialog", {{"Game_RoleDialog", CCBBaseLoader<Game_RoleDialog>::loader()},
                                                   {"Prompt_2Layer", CCBBaseLoader<Prompt_2Layer>::loader()},
                                                   {"PromptLayer", CCBBaseLoader<PromptLayer>::loader()},
                                                   {"HeroUpDialog", CCBBaseLoader<HeroUpDialog>::loader()}}));
}

const CCBMemberTable<Game_RoleDialog>& Game_RoleDialog::ccbMembers()
{
    // Starts from the members RoleScreen shares and adds this screen's own. The table is built
    // once, on the first call.
    static const auto table = sharedMembers(CCBMemberTable<Game_RoleDialog>())
                                  .member("bgS9Sprite", &Game_RoleDialog::bgS9Sprite)
                                  .member("bg_1Sprite", &Game_RoleDialog::bg_1Sprite)
                                  .member("bg_2Sprite", &Game_RoleDialog::bg_2Sprite)
                                  .member("bg_3Sprite", &Game_RoleDialog::bg_3Sprite)
                                  .member("bg_4Sprite", &Game_RoleDialog::bg_4Sprite)
                                  .member("bg_5Sprite", &Game_RoleDialog::bg_5Sprite)
                                  .member("bg_6Sprite", &Game_RoleDialog::bg_6Sprite)
                                  .member("damageLabel", &Game_RoleDialog::damageLabel)
                                  .member("damageSprite", &Game_RoleDialog::damageSprite)
                                  .member("bulletsLabel", &Game_RoleDialog::bulletsLabel)
                                  .member("shotsSprite", &Game_RoleDialog::shotsSprite)
                                  .member("lockNode", &Game_RoleDialog::lockNode)
                                  .member("explainLabel", &Game_RoleDialog::explainLabel)
                                  .member("guide_1Node", &Game_RoleDialog::guide_1Node)
                                  .member("returnNode", &Game_RoleDialog::returnNode)
                                  .member("zongzi_1Label", &Game_RoleDialog::zongzi_1Label)
                                  .handler("onStart", &Game_RoleDialog::onStart)
                                  .handler("onReturn", &Game_RoleDialog::onReturn)
                                  .handler("onVideo", &Game_RoleDialog::onVideo)
                                  .handler("onShare", &Game_RoleDialog::onShare)
                                  .handler("onPlay", &Game_RoleDialog::onPlay)
                                  .handler("onZongzi_video", &Game_RoleDialog::onZongzi_video);
    return table;
}

void Game_RoleDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    _lockedPreview = false;
    // Kept before clickLockRole first moves the label, as every later position is computed from
    // this one.
    if (explainLabel) _tipX = explainLabel->getPositionX();
    if (openTabs()) {
        UserRole* used = RoleDao::getInstance()->getUsedRole();
        // 0 stands for no row when no hero is in use.
        _shownRowId = used ? used->getID() : 0;
    }
    if (bgS9Sprite) bgS9Sprite->setCapInsets(engine::Rect());
    _bgChannel = _currentChannel;
    // Fills the second background set here; onEnter fills the first, so both show the opening tab
    // once the screen is entered.
    setBackgroundSet(false, _currentChannel);
    changeS9BG(_currentChannel + 4);
    // Midpoint x 0 with a change rate along x only makes both bars grow from left to right,
    // starting empty.
    const engine::Vec2 midpoint(0.0f, 0.0f);
    const engine::Vec2 rate(1.0f, 0.0f);
    _damageBar.set(UiService::createProgressTimerWithCCBSprite(damageSprite, engine::ProgressTimer::Type::BAR, midpoint,
                                                               rate, 0.0f));
    _shotsBar.set(UiService::createProgressTimerWithCCBSprite(shotsSprite, engine::ProgressTimer::Type::BAR, midpoint,
                                                              rate, 0.0f));
    // Must follow the creation of the bars: showNumbers skips a bar that is null, which would
    // leave it at 0.
    showHeroValues(RoleDao::getInstance()->getUsedRole());
    finishOpening();
    // Step 3 becomes 4 and the buttons are blocked, so that the player can do nothing but follow
    // the hand placed by pointAtNewHero. endTutorial lifts the block.
    if (battle()->getRoleChooseGuide() == kTutorialOpened) {
        battle()->setRoleChooseGuide(kTutorialChoosing);
        setIsClick(true);
    }
    updateUI();
    ignoreKeys();
}

void Game_RoleDialog::onEnter()
{
    RoleScreen::onEnter();
    _drawRequested = false;
    // Set on entering and cleared in onExit, so the manager does not call back a screen that has
    // left the scene.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
    scheduleUpdate();
    observe();
    UserRole* used = RoleDao::getInstance()->getUsedRole();
    RoleInfo* hero = used ? used->getRoleInfo() : nullptr;
    if (hero) {
        // Noted together with the preview, because changeRoleAnimation compares against it to
        // decide on a rebuild and takeShownHero passes it to the battle.
        _shownRoleId = hero->getId();
        buildPreview(hero, used);
    } else {
        ENGINE_TRACE("Game_RoleDialog: no hero in use to preview");
    }
    // The first background set gets the same tab that loading gave the second.
    setBackgroundSet(true, _currentChannel);
}

// Undoes onEnter: delegate, update and observers go before the base class leaves. The observers
// are added again by observe on the next entry.
void Game_RoleDialog::onExit()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    unscheduleUpdate();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    RoleScreen::onExit();
}

void Game_RoleDialog::update(float dt)
{
    RoleScreen::update(dt);
    // Runs each frame, since the bone moves with the animation and the particles do not follow it
    // by themselves.
    _preview.followParticleBone();
}

void Game_RoleDialog::observe()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Wraps a handler that needs a number. A payload that cannot be read as an int drops the
    // notification instead of calling the handler with 0.
    auto withInt = [this](void (Game_RoleDialog::*handler)(int)) {
        return [this, handler](engine::Ref* payload) {
            int value = 0;
            if (NotificationPayload::read(payload, value)) (this->*handler)(value);
        };
    };
    // Wraps a handler that needs no payload; whatever was posted is ignored.
    auto bare = [this](void (Game_RoleDialog::*handler)()) { return [this, handler](engine::Ref*) { (this->*handler)(); }; };
    center->addObserver(this, bare(&Game_RoleDialog::updateUI), "update_ui");
    center->addObserver(this, withInt(&Game_RoleDialog::changeRoleAnimation), "update_role_layer_animation");
    center->addObserver(this, withInt(&Game_RoleDialog::clickLockRole), "click_lock_role");
    center->addObserver(this, withInt(&Game_RoleDialog::changeDamageLabel), "change_bullet_label");
    center->addObserver(this, withInt(&Game_RoleDialog::changeBG), "change_home_bg");
    center->addObserver(this, bare(&Game_RoleDialog::roleGuideClick), "game_role_guide");
    // The number is the hero's row. It is passed to the nested level-up dialog, and nothing
    // happens when the layout has none.
    center->addObserver(this, [this](engine::Ref* payload) {
        int row = 0;
        if (NotificationPayload::read(payload, row) && heroupCCB) heroupCCB->showDialog(row);
    }, "roledialog_show_levelup");
    center->addObserver(this, bare(&Game_RoleDialog::roleLevelup), "role_levelup_end");
    center->addObserver(this, withInt(&Game_RoleDialog::changeChooseRole), "home_dialog_change_role_choose");
}

void Game_RoleDialog::updateUI()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (goldLabel) goldLabel->setString(std::to_string(settings->findIntValue("moneyNum")));
    // The festival currency is refreshed only from festival day 1 on; before that the label keeps
    // its layout text.
    if (battle()->getDuanwuDay() >= 1 && zongzi_1Label) {
        zongzi_1Label->setString(std::to_string(settings->findIntValue("yuanbaoNum")));
    }
}

// Control comes back here when a timeline ends. After "tlRole_switch" the first background set
// takes the tab that changeBG put in the second, and _bgChannel is read only now, so a further tab
// change during the timeline is respected. "tlRole_out" finishes what onReturn began.
void Game_RoleDialog::completedAnimationSequenceNamed(const std::string& name)
{
    if (name == "tlRole") {
        afterOpening();
    } else if (name == "tlRole_switch") {
        setBackgroundSet(true, _bgChannel);
    } else if (name == "tlRole_out") {
        removeFromParent();
    }
}

void Game_RoleDialog::afterOpening()
{
    showDrawGuide();
    pointAtNewHero();
}

// The hero got last and never chosen: its tab, its cell pointed at, and in the tutorial's choosing
// step everything but a tap on it blocked.
void Game_RoleDialog::pointAtNewHero()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int lastHero = settings->findIntValue("lastGetRole");
    // 0 means that no new hero waits to be pointed at.
    if (lastHero == 0) return;
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(lastHero);
    if (row && row->getLevel() == 0) {
        // The tab changes before the page control is looked up below, because that lookup goes by
        // the current tab.
        changeRolePage(kNewHeroTab);
        NotificationPayload::post("guild_play_animation", row->getID());
        DataBaseService::getInstance()->saveOrUpdate(row, true, true);
        if (battle()->getRoleChooseGuide() == kTutorialChoosing) {
            // Stops paging away from the cell, and _drawRequested keeps the buttons blocked as
            // well. The hand's tag lets roleGuideClick find and remove it.
            if (CCPageControl* control = getPageControlByChannel(_currentChannel)) control->setEnable(false);
            _drawRequested = true;
            addGuideHand(guide_1Node, engine::Vec2::ZERO, kTutorialHandTag);
        }
    } else if (!row) {
        ENGINE_TRACE("Game_RoleDialog: the hero %d got last has no row", lastHero);
    }
    // Cleared in every case that gets this far, also when the hero has no row or already has a
    // level, so that the next opening does not repeat the pointing.
    settings->setValue(0, "lastGetRole", true);
}

void Game_RoleDialog::roleGuideClick()
{
    // The hand moves from the hero to the return button. The buttons stay blocked; onReturn is let
    // through by its own test for step 5.
    battle()->setRoleChooseGuide(kTutorialReturning);
    if (guide_1Node) guide_1Node->removeChildByTag(kTutorialHandTag);
    addGuideHand(returnNode, engine::Vec2::ZERO, kReturnHandTag);
}

// Lifts all that the tutorial blocked: the click flag, the draw flag and the paging of the current
// tab. Leaving either flag set would keep buttonsFree false. The post also reaches this screen's
// own updateUI.
void Game_RoleDialog::endTutorial()
{
    battle()->setRoleChooseGuide(0);
    setIsClick(false);
    _drawRequested = false;
    if (CCPageControl* control = getPageControlByChannel(_currentChannel)) control->setEnable(true);
    NotificationPayload::post("update_ui");
}

void Game_RoleDialog::onGoldShort()
{
    PromptDialog::showInfoText("needMoney");
}

void Game_RoleDialog::takeShownHero()
{
    // A locked preview leaves _shownRoleId alone, so after a look at a hero not owned the run goes
    // on with the hero shown before it.
    RoleStart::swapBattleHero(_shownRoleId);
    _preview.stopVoice();
}

void Game_RoleDialog::onStart(engine::Ref*, engine::Control::EventType)
{
    if (!buttonsFree()) return;
    takeShownHero();
    // Read once for the whole handler; it may be null, and then only the swap, the balloon branch
    // and the removal happen.
    GameLayer* layer = battle()->getBattleLayer();
    if (battle()->getGameMode() == GAME_MODE_BALLOON) {
        continueBalloonRun();
    } else if (layer) {
        layer->runContinueAnimation(2);
    }
    if (layer) {
        layer->setIsClick(true);
        layer->setWaitStart(false);
        // Touches stay off while the battle resumes. In balloon mode the end of the hero's walk
        // turns them on again.
        layer->setCanTouch(false);
    }
    // Comes last, because removal may destroy this screen.
    removeFromParent();
}

// The hero walks on into the balloon run and aims; the battle layer read when the walk ends takes
// taps again.
void Game_RoleDialog::continueBalloonRun()
{
    if (GameLayer* layer = battle()->getBattleLayer()) layer->runTimeline("tlContinue_balloon_out");
    RoleBaseSprite* hero = battle()->getUserRole();
    battle()->setBalloonModeStart(true);
    if (!hero) {
        ENGINE_TRACE("Game_RoleDialog: no battle hero to walk on");
        return;
    }
    hero->playAnimation("move_1_1", "normal", -1.0f, false, -1.0f);
    // Runs on the hero and not on this screen, which onStart removes right after; the callback
    // therefore captures nothing. With 0.5 s of waiting and 0.5 s of walking, the hero aims after
    // 1 s, 222 units further right.
    hero->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBalloonWait), engine::MoveBy::create(kBalloonWalkSeconds, engine::Vec2(kBalloonWalk, 0.0f)),
        engine::CallFunc::create([](engine::Node* node) {
            // The cast holds because the sequence runs on the battle hero.
            auto* walker = static_cast<RoleBaseSprite*>(node);
            walker->playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
            walker->setRoleState(SpriteBase::ROLE_STATE_AIM);
            // Fetched again, as the layer may have gone during that second.
            if (GameLayer* layer = BattleService::getInstance()->getBattleLayer()) layer->setCanTouch(true);
        })));
}

void Game_RoleDialog::onReturn(engine::Ref*, engine::Control::EventType)
{
    // Must come before the buttonsFree test: the tutorial has blocked the buttons, and ending it
    // is what lets this same tap go on.
    if (battle()->getRoleChooseGuide() == kTutorialReturning) endTutorial();
    if (!buttonsFree()) return;
    setShown(playControl, false);
    // Blocks further taps while the closing timeline plays; its end removes the screen.
    setIsClick(true);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlRole_out");
    takeShownHero();
}

void Game_RoleDialog::onVideo(engine::Ref*, engine::Control::EventType event)
{
    if (!upInside(event) || !buttonsFree()) return;
    grantVideoGold(kVideoPlace, "update_gamelayer_gold");
}

void Game_RoleDialog::onShare(engine::Ref* sender, engine::Control::EventType event)
{
    // The share button pays out the same video gold, under the same conditions.
    onVideo(sender, event);
}

void Game_RoleDialog::onPlay(engine::Ref*, engine::Control::EventType)
{
    if (buttonsFree()) playUnlockVideo(kUnlockPlace);
}

void Game_RoleDialog::onZongzi_video(engine::Ref*, engine::Control::EventType event)
{
    // Does not ask buttonsFree, so this button also answers while the others are blocked.
    if (!upInside(event)) return;
    grantFestivalVideo(kFestivalVideoPlace, kFestivalVideoSource);
}
