// The in-run hero screen's stage: the preview of the hero looked at, its numbers, the lock
// explanation of a hero not owned and the backgrounds that follow the tab.
#include "GameUI/Layer/hero/Game_RoleDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/hero/StageBackdrop.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"

#include <cstdio>

namespace {

constexpr int kVideoChannel = 2;
constexpr int kFestivalChannel = 6;
// The explanation of a video hero sits this much further left than the layout places it.
constexpr float kTipShiftForVideoChannel = 30.0f;
const char* const kBackgroundFormat = "ui_CH/role/role_juesebeijing_%d_%d.png";

std::string infoText(const std::string& key)
{
    return DictionaryDao::getInstance()->findInfoStringValue(key);
}

// Gives null also when the row has no RoleInfo, so callers may use the hero of a returned row
// without another test.
UserRole* rowOf(int rowId)
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    if (!row || !row->getRoleInfo()) {
        ENGINE_TRACE("Game_RoleDialog: no hero row %d", rowId);
        return nullptr;
    }
    return row;
}

bool festivalOn()
{
    return BattleService::getInstance()->getDuanwuDay() >= 1;
}

} // namespace

// Adds a pair of particles to the common events. Tags 10721 and 10722 must match between start and
// removal, and also kFollowingTags in HeroStageArmature.cpp, which keeps the pair on the bone.
HeroStageArmature::EventTable Game_RoleDialog::previewEvents()
{
    HeroStageArmature::EventTable events = HeroStageArmature::commonEvents();
    events.push_back({"playParticle1072",
                      {{"armature/effect/roleui_1072_1.plist", 10721, -1}, {"armature/effect/roleui_1072_2.plist", 10722, -1}},
                      {}});
    events.push_back({"removeParticle1072", {}, {10721, 10722}});
    return events;
}

void Game_RoleDialog::buildPreview(RoleInfo* hero, UserRole* row)
{
    // The hero's resources are loaded first, because the build needs its armature.
    BattleService::getInstance()->loadUIRoleRes(hero);
    _preview.build(hero, row, roleNode);
}

void Game_RoleDialog::showHeroValues(UserRole* row)
{
    // A null row gives a null hero, and showNumbers then leaves the old numbers standing.
    HeroStageArmature::showNumbers(row ? row->getRoleInfo() : nullptr, row, damageLabel, bulletsLabel, _damageBar,
                                   _shotsBar);
}

void Game_RoleDialog::changeDamageLabel(int rowId)
{
    // Changes the numbers only; the preview and the shown ids stay.
    if (UserRole* row = rowOf(rowId)) showHeroValues(row);
}

void Game_RoleDialog::roleLevelup()
{
    // Looks the row up by hero id, as _shownRowId may by now name a locked hero.
    showHeroValues(RoleDao::getInstance()->getUserRoleByRoleId(_shownRoleId));
}

void Game_RoleDialog::changeChooseRole(int line)
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(_shownRoleId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (hero) _preview.dress(line == 1 ? hero->getArmatureUIRes() : hero->getLevelUpArmatureRes());
}

void Game_RoleDialog::changeRoleAnimation(int rowId)
{
    UserRole* row = rowOf(rowId);
    if (!row) return;
    _shownRowId = rowId;
    RoleInfo* hero = row->getRoleInfo();
    // A locked preview leaves _shownRoleId unchanged, so the id alone is not enough. With hero 3
    // shown, a look at locked hero 7 and a tap back on 3 compare 3 with 3, and only the flag
    // brings hero 3 back on stage.
    if (hero->getId() != _shownRoleId || _lockedPreview) {
        buildPreview(hero, row);
        _shownRoleId = hero->getId();
        showHeroValues(row);
        _preview.stopVoice();
        BattleService::getInstance()->destroyUIShell();
        refreshOwnedBar();
        checkUnLockRole();
    }
    // Cleared only after the test above has used it.
    _lockedPreview = false;
    setShown(lockNode, false);
    setShown(explainLabel, false);
    showPreviewButtons(rowId, hero->getGetChannel());
    showFestivalButtons(false);
    applyFestivalRule(rowId);
}

void Game_RoleDialog::showPreviewButtons(int rowId, int channel)
{
    const bool video = channel == kVideoChannel;
    setShown(playControl, video);
    // The row is noted only when the button appears; for other heroes the older value stays.
    if (video) _videoCandidateRowId = rowId;
}

std::string Game_RoleDialog::lockText(UserRole* row, RoleInfo* hero)
{
    const int channel = hero->getGetChannel();
    const int quality = hero->getQuality();
    // Channel 1 puts the draw price, which depends on quality, before the text.
    if (channel == 1) return std::to_string(drawPrice(quality)) + infoText("roleTip1");
    if (channel == kFestivalChannel) {
        // Festival rows below the first one on offer are announced as coming; the others get a
        // text for a running or a closed festival.
        if (row->getID() < kFirstFestivalRow) return infoText("comingSoon");
        return infoText(festivalOn() ? "roleTip6_3" : "roleTip6_2");
    }
    // Channel 2 with quality 3 gives "roleTip2_3". Two ints of up to 11 characters, the fixed part
    // and the terminator need 31 bytes, so 32 are enough.
    char key[32];
    std::snprintf(key, sizeof key, "roleTip%d_%d", channel, quality);
    return infoText(key);
}

// Puts a hero not owned on stage. It sets _shownRowId but not _shownRoleId, so leaving the screen
// does not take this hero into battle.
void Game_RoleDialog::clickLockRole(int rowId)
{
    UserRole* row = rowOf(rowId);
    if (!row) return;
    _shownRowId = rowId;
    RoleInfo* hero = row->getRoleInfo();
    const int channel = hero->getGetChannel();
    setShown(lockNode, true);
    setShown(explainLabel, true);
    if (explainLabel) {
        explainLabel->setString(lockText(row, hero));
        // Always from the layout's place, so that several explanations never drift.
        explainLabel->setPositionX(channel == kVideoChannel ? _tipX - kTipShiftForVideoChannel : _tipX);
    }
    if (channel == kFestivalChannel && rowId >= kFirstFestivalRow && festivalOn()) {
        showFestivalButtons(false);
        applyFestivalRule(rowId);
    }
    buildPreview(hero, row);
    // Makes the next changeRoleAnimation rebuild the preview, even for the hero shown before.
    _lockedPreview = true;
    _preview.stopVoice();
    showPreviewButtons(rowId, channel);
    BattleService::getInstance()->destroyUIShell();
}

// True fills sprites 1 to 3, false sprites 4 to 6. changeBG writes the second set and the end of
// "tlRole_switch" the first.
void Game_RoleDialog::setBackgroundSet(bool shown, int channel)
{
    if (shown) {
        StageBackdrop::setRow(bg_1Sprite, bg_2Sprite, bg_3Sprite, kBackgroundFormat, channel);
    } else {
        StageBackdrop::setRow(bg_4Sprite, bg_5Sprite, bg_6Sprite, kBackgroundFormat, channel);
    }
}

void Game_RoleDialog::changeS9BG(int kind)
{
    StageBackdrop::fadeTo(bgS9Sprite, kind);
}

void Game_RoleDialog::changeBG(int channel)
{
    _bgChannel = channel;
    // The new tab's pictures must be in the second set before the timeline starts. The frame's
    // kind is the channel plus 4, so tab 3 gives 7.
    setBackgroundSet(false, channel);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlRole_switch");
    changeS9BG(channel + 4);
}
