/*
 * Connects the shared hero screen to its life in the hub: loading fills the tabs, entering the
 * scene registers the delegate, the frame update and the notices, and the end of the opening
 * timeline starts the one-time follow-ups. From then on cells report touched rows by notification,
 * and cellReport turns a report into the selected row, the locked flag and the visible buttons.
 * onStart and onReturn both read the selected row, the first to start a run and the second to put
 * that hero in use.
 */
#include "GameUI/Layer/hero/RoleDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/CCPageControl.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/hero/HeroUpDialog.h"
#include "GameUI/Layer/hero/RoleStart.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "GameUI/Layer/other/Prompt_2Layer.h"
#include "GameUI/Layer/other/ScreenOpener.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

namespace {

const char* const kVideoPlace = "RoleDialog";
const char* const kUnlockPlace = "UnlockRoleVideoRoleDialog";
const char* const kFestivalVideoPlace = "RoleDialog_GetZongzi";
// Locked heroes of this obtain channel are the ones cellReport offers to unlock by video.
constexpr int kVideoChannel = 2;

bool upInside(engine::Control::EventType event)
{
    return event == engine::Control::EventType::TOUCH_UP_INSIDE;
}

} // namespace

RoleDialog::~RoleDialog()
{
    // The observers capture a raw this, so none may outlive the dialog; onExit removes them too,
    // and this covers a destruction without it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

RoleDialog* RoleDialog::createInstance()
{
    return dynamic_cast<RoleDialog*>(SceneFactory::getLayer("RoleDialog", {{"RoleDialog", CCBBaseLoader<RoleDialog>::loader()},
                                                                            {"Prompt_2Layer", CCBBaseLoader<Prompt_2Layer>::loader()},
                                                                            {"PromptLayer", CCBBaseLoader<PromptLayer>::loader()},
                                                                            {"HeroUpDialog", CCBBaseLoader<HeroUpDialog>::loader()}}));
}

const CCBMemberTable<RoleDialog>& RoleDialog::ccbMembers()
{
    static const auto table = sharedMembers(CCBMemberTable<RoleDialog>())
                                  .handler("onStart", &RoleDialog::onStart)
                                  .handler("onReturn", &RoleDialog::onReturn)
                                  .handler("onVideo", &RoleDialog::onVideo)
                                  .handler("onShare", &RoleDialog::onShare)
                                  .handler("onPlay", &RoleDialog::onPlay)
                                  .handler("onZongzi_video", &RoleDialog::onZongzi_video);
    return table;
}

void RoleDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // openTabs posts "update_role_layer" before observe() has registered this dialog, so
    // cellReport does not hear it and both row ids are set by hand here.
    _touchedLocked = false;
    if (openTabs()) {
        UserRole* used = RoleDao::getInstance()->getUsedRole();
        _selectedRowId = _touchedRowId = used ? used->getID() : 0;
    }
    finishOpening();
    ignoreKeys();
}

void RoleDialog::onEnter()
{
    RoleScreen::onEnter();
    // While this flag is set changeRolePage does nothing, so a request left from an earlier stay
    // must not survive into this one.
    _drawRequested = false;
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
    scheduleUpdate();
    observe();
}

void RoleDialog::onExit()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    unscheduleUpdate();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    RoleScreen::onExit();
}

void RoleDialog::observe()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Adapts a method that takes a row into an observer; a payload that holds no row is dropped
    // without a call.
    auto withRow = [this](void (RoleDialog::*handler)(int)) {
        return [this, handler](engine::Ref* payload) {
            int row = 0;
            if (NotificationPayload::read(payload, row)) (this->*handler)(row);
        };
    };
    center->addObserver(this, [this](engine::Ref* payload) {
        int row = 0;
        if (NotificationPayload::read(payload, row)) cellReport(row, true);
    }, "update_role_layer");
    center->addObserver(this, [this](engine::Ref* payload) {
        int row = 0;
        if (NotificationPayload::read(payload, row)) cellReport(row, false);
    }, "update_role_layer_id");
    center->addObserver(this, [this](engine::Ref*) { setShown(playControl, false); }, "home_hide_video_button");
    center->addObserver(this, withRow(&RoleDialog::showLevelUpDialog), "roledialog_show_levelup");
}

void RoleDialog::cellReport(int row, bool refresh)
{
    // Stored before the row is looked up, because festivalRowId() hands it to the festival rules.
    _touchedRowId = row;
    UserRole* touched = RoleDao::getInstance()->getUserRoleByIndex(row);
    RoleInfo* info = touched ? touched->getRoleInfo() : nullptr;
    if (!info) return;
    const bool owned = touched->getStatus() == 1;
    const bool tryout = touched->getTryout() == 1;
    // An unowned hero on tryout is selected by "update_role_layer_id" (refresh false) but takes
    // the locked branch on "update_role_layer" (refresh true).
    if (owned || (!refresh && tryout)) {
        _selectedRowId = row;
        setShown(playControl, false);
    } else {
        // Not cleared by a later owned row, only by loading the dialog, so onReturn learns that
        // some locked row was reported, not that the last one was.
        _touchedLocked = true;
        const bool video = info->getGetChannel() == kVideoChannel;
        setShown(playControl, video && !tryout);
        // Remembered even when a tryout hides the play button; the value stays until another
        // locked video hero is reported.
        if (video) _videoCandidateRowId = row;
    }
    // The plain state comes first and the festival rule last, since the rule may put the festival
    // buttons back in place of the share and video buttons.
    setShown(zongziControl, false);
    setShown(zongzi_videoControl, false);
    if (!refresh) {
        setShown(shareControl, true);
        setShown(videoControl, true);
    }
    applyFestivalRule(row);
    if (!refresh) return;
    // Ownership may have changed with this report, so the bar and the unlocked qualities, both
    // derived from owned heroes, are computed again.
    refreshOwnedBar();
    checkUnLockRole();
}

void RoleDialog::showLevelUpDialog(int row)
{
    if (heroupCCB) heroupCCB->showDialog(row);
}

void RoleDialog::onGoldShort()
{
    ScreenOpener::freeDialog();
}

void RoleDialog::onStart(engine::Ref*, engine::Control::EventType event)
{
    if (!upInside(event) || _drawRunning) return;
    // The dialog goes only if the run really started; otherwise it stays open with its selection.
    // Nothing may follow removeFromParent, which can release this object.
    if (RoleStart::startStageRun(RoleStart::heroIdOfRow(_selectedRowId))) removeFromParent();
}

void RoleDialog::onReturn(engine::Ref*, engine::Control::EventType)
{
    // The click flag makes the first tap the only one that counts: the dialog stays on screen
    // until the closing timeline ends, and a second tap would post the notices again.
    if (_drawRunning || isClick()) return;
    setIsClick(true);
    setShown(playControl, false);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlRoleDialog_out");
    NotificationPayload::post("playAnimation");
    NotificationPayload::post("change_click", 1);
    UserRole* battleRow = RoleDao::getInstance()->getUserRoleByRoleId(RoleStart::battleHeroId());
    if (_touchedLocked && battleRow && battleRow->getTryout() >= 0)
        NotificationPayload::post("update_role_layer_animation", _selectedRowId);
    // The selection takes effect only here; until then a tap on an owned cell changes nothing but
    // _selectedRowId.
    RoleStart::useHero(RoleStart::heroIdOfRow(_selectedRowId));
    NotificationPayload::post("close_role1_layer", 1);
}

// Reached only while this is the timeline manager's delegate, as set in onEnter. Without that call
// the closing timeline would end with the dialog still in place.
void RoleDialog::completedAnimationSequenceNamed(const std::string& name)
{
    if (name == "tlRoleDialog") {
        afterOpening();
    } else if (name == "tlRoleDialog_out") {
        removeFromParent();
    }
}

void RoleDialog::afterOpening()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (const int lastHero = settings->findIntValue("lastGetRole")) {
        UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(lastHero);
        RoleInfo* info = row ? row->getRoleInfo() : nullptr;
        if (info && row->getLevel() == 0) {
            // Pages count from 0 and qualities from 1, so a hero of quality 3 is on page 2.
            if (CCPageControl* control = getPageControlByChannel(_currentChannel)) control->gotoPage(info->getQuality() - 1, true, 1.0f);
            NotificationPayload::post("guild_play_animation", row->getID());
            DataBaseService::getInstance()->saveOrUpdate(row, true, true);
        }
        // Reset whether or not the hero was found or was at level 0, so the jump is tried once per
        // hero obtained.
        settings->setValue(0, "lastGetRole", true);
    }
    showDrawGuide();
    UiService* ui = UiService::getInstance();
    if (ui->getPushGoods2()) {
        ui->setPushGoods2(false);
        ScreenOpener::zongziRewardDialog(2);
    }
    if (ui->getHomeGotoRole()) {
        ui->setHomeGotoRole(false);
        // The tab comes before the notice because changeRolePage builds its cells when it is first
        // shown, and the notice needs them to exist.
        changeRolePage(kChannelCount);
        NotificationPayload::post("role_cell_select_role", kFirstFestivalRow);
    }
}

void RoleDialog::playVideoSuc()
{
    grantVideoGold(kVideoPlace, "update_ui");
}

void RoleDialog::onVideo(engine::Ref*, engine::Control::EventType event)
{
    if (!upInside(event) || _drawRunning) return;
    playVideoSuc();
}

void RoleDialog::onShare(engine::Ref* sender, engine::Control::EventType event)
{
    onVideo(sender, event);
}

void RoleDialog::onPlay(engine::Ref*, engine::Control::EventType)
{
    // The hero is not passed along: the base class works from _videoCandidateRowId, which
    // cellReport last set.
    playUnlockVideo(kUnlockPlace);
}

void RoleDialog::onZongzi_video(engine::Ref*, engine::Control::EventType event)
{
    if (!upInside(event)) return;
    grantFestivalVideo(kFestivalVideoPlace, "HeroStoreHomeVideoGetYuanbao100");
}
