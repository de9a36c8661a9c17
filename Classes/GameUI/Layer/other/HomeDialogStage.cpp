// The hub's hero stage: the hero armature with its idle loop, particles, shells and sounds, the
// hero's damage and bullet numbers, and the backgrounds that follow the hero's shop channel.
#include "GameUI/Layer/other/HomeDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <cstdio>

namespace {

// Moves the longer-standing tip position left for channel 2 only.
constexpr float kTipShiftForChannel2 = 30.0f;

std::string formatted(const char* format, int a, int b)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), format, a, b);
    return buffer;
}

} // namespace

// Adds hero 1072's particle events to the common ones. The tags must agree between the pairs:
// 10721 and 10722 given on play are the ones the remove events look for.
HeroStageArmature::EventTable HomeDialog::stageEvents()
{
    HeroStageArmature::EventTable events = HeroStageArmature::commonEvents();
    events.push_back({"playParticle1072_1", {{"armature/effect/roleui_1072_1.plist", 10721, -1}}, {}});
    events.push_back({"playParticle1072_2", {{"armature/effect/roleui_1072_2.plist", 10722, -1}}, {}});
    events.push_back({"removeParticle1072_1", {}, {10721}});
    events.push_back({"removeParticle1072_2", {}, {10722}});
    return events;
}

void HomeDialog::roleCB(engine::Node*)
{
    RoleDao* roles = RoleDao::getInstance();
    RoleBaseSprite* battleHero = BattleService::getInstance()->getUserRole();
    RoleInfo* battleInfo = battleHero ? battleHero->getRoleInfo() : nullptr;
    UserRole* used = roles->getUsedRole();
    // The used hero is taken when the battle has none or has the same one. If the battle holds
    // hero 5 while hero 3 is used, 5 goes on the stage; the battle's hero also fills in when there
    // is no used row.
    RoleInfo* hero = (!battleInfo || battleInfo->getId() == roles->getUsedRoleId()) && used ? used->getRoleInfo() : battleInfo;
    if (!hero) {
        ENGINE_TRACE("HomeDialog: no hero to stand on the stage");
        return;
    }
    _roleId = hero->getId();
    buildArmature(hero, roles->getUserRoleByRoleId(_roleId));
}

void HomeDialog::buildArmature(RoleInfo* hero, UserRole* row)
{
    _stage.build(hero, row, roleNode);
}

void HomeDialog::showNumbers(RoleInfo* hero, UserRole* row)
{
    HeroStageArmature::showNumbers(hero, row, damageLabel, bulletsLabel, _damageBar, _shotsBar);
}

// Needs a row with its hero info; otherwise the old numbers stay on show.
void HomeDialog::changeDamageLabel(UserRole* row)
{
    if (!row || !row->getRoleInfo()) {
        ENGINE_TRACE("HomeDialog: no hero row for the stage's numbers");
        return;
    }
    showNumbers(row->getRoleInfo(), row);
}

void HomeDialog::changeRoleAnimation(int rowId)
{
    // The lock marks of an earlier preview go away even if the row turns out to be missing.
    if (explainLabel) explainLabel->setVisible(false);
    if (lockNode) lockNode->setVisible(false);
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("HomeDialog: no hero row %d to show", rowId);
        return;
    }
    // The id alone is not enough: clickLockRole puts another hero on the stage without changing
    // _roleId, so returning to the same hero after a preview must rebuild too.
    if (hero->getId() != _roleId || _lockRoleShown) {
        BattleService* battle = BattleService::getInstance();
        // The hero's resources are loaded before the armature is built from them.
        battle->loadUIRoleRes(hero);
        buildArmature(hero, row);
        _roleId = hero->getId();
        showNumbers(hero, row);
        _stage.stopVoice();
        battle->destroyUIShell();
    }
    _lockRoleShown = false;
}

// Previews a locked hero. _roleId keeps the last chosen hero, so runStart and changeChooseRole do
// not act on the previewed one.
void HomeDialog::clickLockRole(int rowId)
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("HomeDialog: no hero row %d to preview", rowId);
        return;
    }
    if (lockNode) lockNode->setVisible(true);
    if (explainLabel) explainLabel->setVisible(true);
    const int quality = hero->getQuality();
    const int channel = hero->getGetChannel();
    DictionaryDao* texts = DictionaryDao::getInstance();
    std::string tip;
    // The tip depends on how the hero is obtained: channel 1 puts the tier's price before its
    // text, channel 6 chooses by row id, and the rest build a key, such as "roleTip2_3" for
    // channel 2 and quality 3.
    if (channel == 1) {
        tip = std::to_string(tierPriceOf(quality)) + texts->findInfoStringValue("roleTip1");
    } else if (channel == 6) {
        tip = texts->findInfoStringValue(row->getID() < 80 ? "comingSoon" : "roleTip6_3");
    } else {
        tip = texts->findInfoStringValue(formatted("roleTip%d_%d", channel, quality));
    }
    if (explainLabel) {
        explainLabel->setString(tip);
        // Computed from the stored _tipX each time, so repeated previews do not push the label
        // further left.
        explainLabel->setPositionX(channel == 2 ? _tipX - kTipShiftForChannel2 : _tipX);
    }
    BattleService* battle = BattleService::getInstance();
    battle->loadUIRoleRes(hero);
    buildArmature(hero, row);
    // Makes the next changeRoleAnimation rebuild the stage, whichever hero it is given.
    _lockRoleShown = true;
    _stage.stopVoice();
    battle->destroyUIShell();
}

void HomeDialog::changeChooseRole(int line)
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(_roleId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) return;
    _stage.dress(line == 1 ? hero->getArmatureUIRes() : hero->getLevelUpArmatureRes());
}

void HomeDialog::changeBG(int channel)
{
    // Once the hero screen is closing, a late channel change must not replace the pictures that
    // "tlRole_out" settles.
    if (_roleClosing) return;
    // Kept for the end of "tlRole_switch", which copies this channel to the lower row.
    _bgChannel = channel;
    setHeroRows(false, true, channel);
    // The first change sets the pictures without a cross-fade; later ones run the timeline over
    // the old lower row.
    if (!_firstBgChange) {
        if (engine::TimelineManager* manager = getCCBAnimationManager()) {
            manager->runAnimationsForSequenceNamed("tlRole_switch");
        }
    }
    changeS9BG(channel + 4);
    _firstBgChange = false;
}

void HomeDialog::setHeroRows(bool lower, bool upper, int channel)
{
    const char* format = "ui_CH/role/role_juesebeijing_%d_%d.png";
    if (lower) setRowPictures(bg_1Sprite, bg_2Sprite, bg_3Sprite, format, channel);
    if (upper) setRowPictures(bg_4Sprite, bg_5Sprite, bg_6Sprite, format, channel);
}

void HomeDialog::armatureComplete(const skeleton::EventObject& event)
{
    _stage.onEvent(event);
}
