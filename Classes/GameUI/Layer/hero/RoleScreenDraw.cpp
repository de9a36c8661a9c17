/*
 * Runs the paid hero draw and the hero screen's festival purchase and video rewards. A draw goes
 * from the checks in onBuy through startDraw, which takes the price and sets the running flag, to
 * update, which counts frames and lets drawStep move the highlight until endDraw grants a hero and
 * resets the state. The hero cells follow along through notifications that carry a row number.
 * Video rewards copy what they need before the video starts, so their callbacks never use the
 * screen itself.
 */
#include "GameUI/Layer/hero/RoleScreen.h"

#include "Dao/AchievementDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCPageControl.h"
#include "GameUI/Layer/hero/RoleToast.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"
#include "Util/NotificationPayload.h"
#include "Util/UtilMath.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kGoldVideoSource = 6;

int setting(const char* key)
{
    return DictionaryDao::getInstance()->findIntValue(key);
}

// A missing list and an empty one look the same to callers: both give an empty vector. Records
// that are not UserRole rows are left out, so the vector holds no null pointers, which drawStep
// relies on.
std::vector<UserRole*> candidates(int quality)
{
    std::vector<UserRole*> rows;
    if (ModelList* list = RoleDao::getInstance()->getNoOwnUserRoleByQuality(quality)) {
        for (ModelBase* record : *list) {
            if (auto* row = dynamic_cast<UserRole*>(record)) rows.push_back(row);
        }
    }
    return rows;
}

// Gives nullptr for an empty list, so the caller has to be ready for no hero.
UserRole* pickOne(const std::vector<UserRole*>& rows)
{
    if (rows.empty()) return nullptr;
    return rows[static_cast<std::size_t>(UtilMath::getRandNumber(static_cast<int>(rows.size()), 0))];
}

} // namespace

void RoleScreen::onBuy(engine::Ref*, engine::Control::EventType)
{
    if (!drawAllowed()) return;
    // The guide goes away at the first accepted press, even if one of the checks below then
    // refuses the draw.
    if (buyControl && buyControl->getParent()) buyControl->getParent()->removeChildByTag(kGuideTag);
    // Pages count from 0 and qualities from 1, so page 0 draws from quality 1.
    const int quality = _currentPage + 1;
    if (!isQualityUnlocked(quality)) {
        RoleToast::showLongInfoText("lock_role_tip");
        return;
    }
    if (candidates(quality).empty()) {
        ENGINE_TRACE("RoleScreen: quality %d has no hero left to draw", quality);
        return;
    }
    // Gold equal to the price is enough: with 500 gold and a price of 500 the draw starts and
    // leaves 0.
    if (setting("moneyNum") < _drawPrice) {
        onGoldShort();
        return;
    }
    startDraw();
}

// Expects onBuy's checks to have passed, since neither the gold nor the list of heroes is tested
// again here.
void RoleScreen::startDraw()
{
    const int quality = _currentPage + 1;
    // Keeps the button off in update until endDraw clears it, also in frames where the draw is not
    // running.
    _drawRequested = true;
    JniService::getInstance()->onEventDiamondByCost(_currentPage, _drawPrice);
    const int left = setting("moneyNum") - _drawPrice;
    DictionaryDao::getInstance()->setValue(left, "moneyNum", false);
    _drawRunning = true;
    if (buyControl) buyControl->setEnabled(false);
    NotificationPayload::post("update_ui");
    if (CCPageControl* control = drawPageControl()) control->setEnable(false);
    // A single remaining hero gets its own sound because drawStep then ends the draw at its first
    // step, with no moving highlight.
    SoundService::getInstance()->playEffect(candidates(quality).size() == 1 ? "ui_reward_2" : "ui_draw_2", false);
    hideHints();
    bool any = false;
    // The hints come back if at least one quality can still be drawn with the gold left after this
    // price; the loop stops at the first one found.
    for (int other = 1; other <= kQualityCount && !any; ++other) any = canDraw(other, left);
    setShown(prompt_2CCB, any);
    setShown(prompt_1CCB, any);
    setShown(coinsCCB, any);
    JniService::getInstance()->onEventOneByOne(40018, "id", "role", "", "");
    // The value 1 makes the hero cells refuse touches during the draw; endDraw sends 2 to let them
    // react again.
    NotificationPayload::post("close_role1_layer", 1);
}

// Decides the button's state anew each frame outside a running draw, so a value set elsewhere
// lasts only until the next call. Sold out is tested first, otherwise the branch below would
// enable the button again.
void RoleScreen::update(float)
{
    if (_soldOut) {
        if (buyControl) buyControl->setEnabled(false);
        return;
    }
    if (!_drawRunning) {
        if (buyControl) buyControl->setEnabled(!_drawRequested);
        return;
    }
    ++_drawFrame;
    // The end is checked only on these steps, so a draw finishes at the first multiple of
    // kDrawStep at or after kDrawEndFrame. With a step of 10 and an end of 95 that would be frame
    // 100.
    if (_drawFrame % kDrawStep == 0) drawStep();
}

void RoleScreen::drawStep()
{
    std::vector<UserRole*> rows = candidates(_currentPage + 1);
    const bool lastOne = rows.size() == 1;
    // Jumping to the end frame makes this step skip the highlight and go straight to endDraw.
    if (lastOne) _drawFrame = kDrawEndFrame;
    UserRole* highlighted = nullptr;
    for (UserRole* row : rows) {
        if (row->getID() == _highlightedRowId) highlighted = row;
    }
    // Taking out the lit hero makes each highlight differ from the one before, and the result too
    // unless no other hero is left. If nothing is lit, the null pointer matches no entry and the
    // list stays whole.
    rows.erase(std::remove(rows.begin(), rows.end(), highlighted), rows.end());
    if (_drawFrame < kDrawEndFrame) {
        UserRole* next = pickOne(rows);
        _highlightedRowId = next ? next->getID() : 0;
        if (next) NotificationPayload::post("buy_select_role", next->getID());
        return;
    }
    // With the highlighted hero the only one left, it is the result.
    endDraw(rows.empty() ? highlighted : pickOne(rows), lastOne);
}

// The value of lastOne must be taken before the grant, while the drawn hero still counts as not
// owned.
void RoleScreen::endDraw(UserRole* result, bool lastOne)
{
    _highlightedRowId = 0;
    _drawRunning = false;
    _drawFrame = 0;
    if (buyControl) buyControl->setEnabled(false);
    if (CCPageControl* control = drawPageControl()) control->setEnable(true);
    if (lastOne) {
        _soldOut = true;
        setShown(buyControl, false);
        setShown(shareControl, true);
    }
    if (result) {
        // The grant comes before the notification because the winning cell reads the hero level
        // back from the row.
        grantDrawnHero(result);
        NotificationPayload::post("buy_select_role_end", result->getID());
    } else {
        ENGINE_TRACE("RoleScreen: the draw of quality %d found no hero", _currentPage + 1);
    }
    NotificationPayload::post("close_role1_layer", 2);
    _drawRequested = false;
}

// Status 1 is what the cells read as owned. Level 1 keeps the new mark off, which initData shows
// for an owned row at level 0; the level printed on the cell is the separate hero level.
void RoleScreen::grantDrawnHero(UserRole* row)
{
    RoleInfo* info = row->getRoleInfo();
    if (!info) {
        ENGINE_TRACE("RoleScreen: drawn row %d has no hero", row->getID());
        return;
    }
    DictionaryDao::getInstance()->setValue(info->getId(), "lastGetRole", false);
    RoleDao::getInstance()->setUsedRole(info->getId());
    row->setStatus(1);
    row->setLevel(1);
    DataBaseService* database = DataBaseService::getInstance();
    database->saveOrUpdate(row, false, true);
    database->commit();
    JniService::getInstance()->onEventOneByOne(80000, "GetHero", info->getDesc().c_str(), "", "");
    AchievementDao::getInstance()->checkAchievement(10, true);
}

void RoleScreen::onZongzi(engine::Ref*, engine::Control::EventType)
{
    const int rowId = festivalRowId();
    if (rowId < kFirstFestivalRow) return;
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    if (!row || row->getStatus() == 1) return; // only a hero that exists and is not owned is sold
    const int held = setting("yuanbaoNum");
    if (held < kFestivalPrice) {
        PromptDialog::showInfoText("needZongzi");
        return;
    }
    afterFestivalBuy();
    DictionaryDao::getInstance()->setValue(held - kFestivalPrice, "yuanbaoNum", true);
    NotificationPayload::post("role_cell_buy_end", rowId);
    NotificationPayload::post("update_ui");
}

void RoleScreen::afterFestivalBuy()
{
    setShown(shareControl, true);
    setShown(videoControl, true);
    setShown(zongziControl, false);
}

// The normal buttons are shown first and the festival ones are switched in only on a festival day
// for a row that is not owned, so an owned hero keeps share and video.
void RoleScreen::applyFestivalRule(int rowId)
{
    if (_currentChannel != kChannelCount || rowId < kFirstFestivalRow) return;
    setShown(shareControl, true);
    setShown(videoControl, true);
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    if (BattleService::getInstance()->getDuanwuDay() >= 1 && row && row->getStatus() < 1) showFestivalButtons(true);
}

// The place is copied into a string because the result may arrive after the caller's pointer has
// ended. An empty onWatched is allowed; the view is still reported.
void RoleScreen::playVideo(const char* place, std::function<void()> onWatched)
{
    // The rewards do not touch the screen, so a late result still pays.
    const std::string where = place;
    JniService::getInstance()->showAD(
        4, place,
        [where, onWatched] {
            if (onWatched) onWatched();
            ScreenVideo::reportWatched(where.c_str());
        },
        [where] { ScreenVideo::reportFailed(where.c_str()); });
}

// Counts nothing itself: the cell showing this row receives the notification and adds the view.
// The row number is copied so that a later change of candidate cannot redirect the reward.
void RoleScreen::playUnlockVideo(const char* place)
{
    const int rowId = _videoCandidateRowId;
    if (rowId == 0) return;
    playVideo(place, [rowId] {
        JniService::getInstance()->onEventOneByOne(40016, "id", "game", "", "");
        NotificationPayload::post("unlock_video_hero", rowId);
    });
}

void RoleScreen::grantVideoGold(const char* place, const char* notice)
{
    // The amount is fixed when the video starts, so a later change of _videoGold does not alter
    // what this one pays.
    const int amount = _videoGold;
    const std::string refresh = notice;
    playVideo(place, [amount, refresh] {
        if (GetDialog* dialog = GetDialog::createInstance()) {
            dialog->getGold(amount);
            SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
        }
        JniService::getInstance()->onEventDiamondByOther(kGoldVideoSource, amount);
        NotificationPayload::post(refresh);
    });
}

void RoleScreen::grantFestivalVideo(const char* place, const char* source)
{
    const std::string from = source;
    playVideo(place, [from] {
        if (GetDialog* dialog = GetDialog::createInstance()) {
            dialog->getZongzi(kVideoGold);
            SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
        }
        // Read when the result arrives and after the dialog call, so it is the balance of that
        // moment and not of the tap.
        const std::string held = std::to_string(setting("yuanbaoNum"));
        JniService::getInstance()->appLogOnEvent("get_activity_award", "activity_name", "2019Brelloq", "award_item",
                                                 "yuanbao", "get_from", from.c_str(),
                                                 "award_amount", "100", "award_total_amount", held.c_str());
    });
}
