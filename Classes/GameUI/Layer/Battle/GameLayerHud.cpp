// The battle layer's redraws: the notification handlers of the head-up display.
#include "GameUI/Layer/Battle/GameLayer.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/BattleScreens.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <cstdio>

namespace {

// Copies the battle's numbers and the player's stored amounts into the head-up display when a
// notification arrives. updateUI() redraws nearly all of it, while the gold, attack-end and
// magazine handlers refresh only their own part. Texts, visibility and the boss index bar change
// at once, but the kill and boss hit-point percentages are merely stored as targets that the
// per-frame bar code works towards. The handlers read the services afresh instead of taking
// figures from the payload, so updateUI() and reloadBullet() can also be called directly with
// null.
constexpr float kShellSeconds = 1.0f;

std::string decimal(int value)
{
    return std::to_string(value);
}

// Tolerates a null label, so the redraws can run with a label the layout did not bind.
void setText(engine::Label* label, const std::string& text)
{
    if (label) label->setString(text);
}

// The attack's end names a boss through the user data of the event it is posted with.
bool namesBoss(engine::Ref* payload)
{
    // The cast gives null for a null payload as well as for one of another type, so both count as
    // "no boss". Only the presence of user data is tested; it is not read.
    const auto* event = dynamic_cast<const engine::EventCustom*>(payload);
    return event && event->getUserData();
}

} // namespace

void GameLayer::updateUI(engine::Ref*)
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    BattleService* battle = BattleService::getInstance();
    setText(zongziLabel, decimal(settings->findIntValue("yuanbaoNum")));
    setText(goldLabel, decimal(settings->findIntValue("moneyNum")));
    char level[128];
    std::snprintf(level, sizeof(level), "%s %d", settings->findInfoStringValue("game_stage").c_str(),
                  battle->getGameLevel());
    setText(levelLabel, level);
    setText(scoreLabel, decimal(battle->getGameScore()));
    killPercentTarget = percentOf(battle->getEnemyKillNum(), battle->getEnemyNum());
    // percentOf() would return 0 for a battle without boss hit points, so the guard leaves the
    // previous target alone instead of emptying the bar.
    if (battle->getMaxBossHp() > 0) bossPercentTarget = percentOf(battle->getBossHp(), battle->getMaxBossHp());
    const bool stageMode = battle->getGameMode() == GAME_MODE_STAGE;
    if (stageNode) stageNode->setVisible(stageMode);
    showBossIndex();
    setText(rewardLabel, decimal(battle->getBossReward()));
    updateHeroHint();
    if (rewardNode) rewardNode->setVisible(stageMode);
}

void GameLayer::showBossIndex()
{
    const BattleService* battle = BattleService::getInstance();
    if (bossIndexBar) bossIndexBar->setPercentage(percentOf(battle->getBossIndex(), battle->getMaxBossNum()));
    // The check for a positive maximum keeps a battle without bosses (0 of 0) from counting as
    // finished. The flag is only raised here; a later redraw with a lower index does not lower it.
    if (battle->getMaxBossNum() > 0 && battle->getBossIndex() == battle->getMaxBossNum()) bossIndexBarDraining = true;
}

// Shows the hint on the hero button when some hero could be bought now. Quality i + 1 qualifies
// when its threshold is strictly below the gold, more than two heroes of quality i are owned
// (quality 1 has no such condition) and at least one hero of quality i + 1 is still missing. With
// 1000 gold, qualities 1 (400) and 2 (700) are considered, but quality 3 (1000) is not.
void GameLayer::updateHeroHint()
{
    RoleDao* heroes = RoleDao::getInstance();
    qualityUnlocked[0] = true;
    for (int quality = 1; quality < kQualities; ++quality) {
        ModelList* owned = heroes->getOwnUserRoleByChannelAndQuality(1, quality);
        qualityUnlocked[static_cast<std::size_t>(quality)] = owned && owned->size() > 2;
    }
    if (!heroCCB) return;
    // Hidden first, so that running through the loop without a match leaves the hint off.
    heroCCB->setVisible(false);
    const int gold = DictionaryDao::getInstance()->findIntValue("moneyNum");
    for (int i = 0; i < kQualities - 1; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (heroPriceThresholds[index] >= gold || !qualityUnlocked[index]) continue;
        ModelList* unowned = heroes->getNoOwnUserRoleByQuality(i + 1);
        if (!unowned || unowned->empty()) continue;
        heroCCB->setVisible(true);
        return;
    }
}

void GameLayer::reloadGold(engine::Ref*)
{
    setText(goldLabel, decimal(DictionaryDao::getInstance()->findIntValue("moneyNum")));
}

void GameLayer::reloadAttackEnd(engine::Ref* payload)
{
    BattleService* battle = BattleService::getInstance();
    if (namesBoss(payload)) {
        if (battle->getMaxBossHp() > 0) bossPercentTarget = percentOf(battle->getBossHp(), battle->getMaxBossHp());
        showBossIndex();
        // In stage mode the reward text is left as it is here and changes with the next
        // updateUI().
        if (battle->getGameMode() != GAME_MODE_STAGE) setText(rewardLabel, decimal(battle->getBossReward()));
    }
    setText(scoreLabel, decimal(battle->getGameScore()));
    killPercentTarget = percentOf(battle->getEnemyKillNum(), battle->getEnemyNum());
}

// Shows slot `tag` while at least that many bullets remain: with 3 left, tags 1 to 3 are visible
// and 4 and 5 hidden. A drop since the last call also throws out one shell, however many bullets
// went.
void GameLayer::reloadBullet(engine::Ref*)
{
    if (!bulletNode) return;
    const BattleService* battle = BattleService::getInstance();
    const int mode = battle->getGameMode();
    bulletNode->setVisible(mode == GAME_MODE_HEADSHOT || mode == GAME_MODE_BALLOON);
    if (!bulletNode->isVisible()) return;
    const int bullets = battle->getBulletNum();
    for (int tag = 1; tag <= kMagazineSize; ++tag) {
        if (engine::Node* bullet = bulletNode->getChildByTag(tag)) bullet->setVisible(bullets >= tag);
    }
    if (bullets < curBulletNum && curBulletNum > 0) {
        // The old count names the slot that has just emptied: going from 5 to 4 plays the shell at
        // slot 5. The cap keeps a count above the magazine size on the last slot.
        curBulletNum = std::min(curBulletNum, kMagazineSize);
        playShell(curBulletNum);
    }
    // Stored after the comparison, since the next call needs it to detect a drop; a rise, as in a
    // reload, plays nothing.
    curBulletNum = bullets;
}

// Needs a non-null bulletNode, which reloadBullet() has checked. Without a node for the slot the
// shell still plays, at the display's default position.
void GameLayer::playShell(int bullet)
{
    engine::Node* slot = bulletNode->getChildByTag(bullet);
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* armature = skeletons->buildArmature("baotouzd");
    if (!armature) return;
    skeletons->addClock(armature, DragonBoneManager::CLOCK_ROLE);
    armature->getAnimation()->play("wait_1_1", -1);
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(armature);
    if (slot) display->setPosition(slot->getPosition());
    bulletNode->addChild(display);
    // Only this shell's armature goes: the skeleton's data stays for the next shell.
    display->runAction(engine::Sequence::create(engine::DelayTime::create(kShellSeconds),
                                                engine::CallFunc::create([armature](engine::Node* shell) {
                                                    // Holds the display through the release of its
                                                    // armature and its removal from the parent, so that
                                                    // it is still valid when removeFromParent() is
                                                    // called on it.
                                                    shell->retain();
                                                    DragonBoneManager::getInstance()->releaseDragonBone("", armature);
                                                    shell->removeFromParent();
                                                    shell->release();
                                                })));
}

void GameLayer::achieveTips(engine::Ref* payload)
{
    auto* record = dynamic_cast<UserAchievement*>(payload);
    if (!record) {
        // Null is ignored silently; only a payload of the wrong type is traced.
        if (payload) ENGINE_TRACE("achieve_tips: the payload is not an achievement record; no banner");
        return;
    }
    BattleScreens::showAchievement(record);
}
