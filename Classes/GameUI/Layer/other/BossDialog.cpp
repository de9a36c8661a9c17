/*
 * Fills a screen with the bosses of one chapter and lets the player take that chapter's reward.
 * Control starts in initData: stageShown picks a stage, the stage's row gives the chapter,
 * fillSlot draws one slot per stage row, and showReward sets the button and the timeline. The
 * chapter id and next-level flag stored there are what onReward works from, so initData has to run
 * before the button is used.
 */
#include "GameUI/Layer/other/BossDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Model/CrossInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/ModelList.h"
#include "Model/UserCross.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>

namespace {

// Shared by the slot faces at load and by fillSlot, which applies it again after changing a face's
// frame.
const engine::Rect kSlotInsets(130, 30, 30, 30);

// "<prefix><k><suffix>" for slot k from 1.
std::string slotName(const char* prefix, int k, const char* suffix)
{
    return prefix + std::to_string(k) + suffix;
}

// Gives null for a missing service, a missing row or a row of another type, so callers need to
// test the result alone.
CrossInfo* stageRow(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    return dynamic_cast<CrossInfo*>(service ? service->findUniqueByProperty(CrossInfo::CLAZZ, "id", id, nullptr, true)
                                            : nullptr);
}

void runTimeline(engine::TimelineManager* manager, const char* name)
{
    if (manager) manager->runAnimationsForSequenceNamed(name);
}

} // namespace

BossDialog* BossDialog::createInstance()
{
    return dynamic_cast<BossDialog*>(SceneFactory::getLayer("BossDialog.ccbi", "BossDialog", CCBBaseLoader<BossDialog>::loader()));
}

const CCBMemberTable<BossDialog>& BossDialog::ccbMembers()
{
    static const CCBMemberTable<BossDialog> table = [] {
        // The slot names must outlive the table's building only: members copy them.
        CCBMemberTable<BossDialog> built;
        std::move(built)
            .member("frameS9Sprite", &BossDialog::frameS9Sprite)
            .member("frame_2S9Sprite", &BossDialog::frame_2S9Sprite)
            .member("continueS9Sprite", &BossDialog::continueS9Sprite);
        // Layout names count from 1 and the arrays from 0: "bg_1S9Sprite" fills faces[0] and
        // "bg_5S9Sprite" fills faces[4]. The three loops below follow the same rule.
        for (int k = 1; k <= kSlots; ++k) std::move(built).member(slotName("bg_", k, "S9Sprite").c_str(), &BossDialog::faces, k - 1);
        for (int k = 1; k <= kSlots; ++k)
            std::move(built).member(slotName("eliminate_", k, "Sprite").c_str(), &BossDialog::badges, k - 1);
        for (int k = 1; k <= kSlots; ++k) std::move(built).member(slotName("name_", k, "Label").c_str(), &BossDialog::names, k - 1);
        for (int k = 1; k <= kSlots; ++k) std::move(built).member(slotName("role_", k, "Node").c_str(), &BossDialog::holders, k - 1);
        std::move(built)
            .member("rewardControl", &BossDialog::rewardControl)
            .handler("onReward", &BossDialog::onReward)
            .handler("onClose", &BossDialog::onClose);
        return built;
    }();
    return table;
}

void BossDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* face : {frameS9Sprite.get(), frame_2S9Sprite.get(), continueS9Sprite.get()}) {
        if (face) face->setCapInsets(engine::Rect::ZERO);
    }
    for (const auto& face : faces) {
        if (face) face->setCapInsets(kSlotInsets);
    }
}

UserCross* BossDialog::chapterRow(int chapter)
{
    DataBaseService* service = DataBaseService::getInstance();
    return dynamic_cast<UserCross*>(
        service ? service->findUniqueByProperty(UserCross::CLAZZ, "bCrossId", chapter, nullptr, true) : nullptr);
}

// After a win with the next-level flag the level has already moved on, so the stage before it is
// shown. Otherwise the previous stage is kept while its chapter's reward is untaken: at level 6,
// stage 5 is shown while its chapter's row has isGet 0, and stage 6 once it is set or when the row
// is missing.
int BossDialog::stageShown(int level, bool nextLevel)
{
    if (nextLevel) return level - 1;
    CrossInfo* previous = stageRow(level - 1);
    UserCross* row = previous ? chapterRow(previous->getBcrossId()) : nullptr;
    return row && row->getIsGet() == 0 ? level - 1 : level;
}

void BossDialog::initData(bool nextLevel)
{
    _nextLevel = nextLevel;
    const int level = BattleService::getInstance()->getGameLevel();
    const int shown = stageShown(level, nextLevel);
    CrossInfo* stage = stageRow(shown);
    if (!stage) {
        ENGINE_TRACE("BossDialog: no stage %d in CrossInfo, the chapter stays empty", shown);
        // A null row takes the closed branch of showReward, which disables the reward button.
        showReward(nullptr);
        return;
    }
    _chapterId = stage->getBcrossId();
    // Not null here, since stageRow has just found a row through the same service.
    DataBaseService* service = DataBaseService::getInstance();
    ModelList* rows = service->findByPropetry(CrossInfo::CLAZZ, "bcrossId", _chapterId);
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    if (count > kSlots)
        ENGINE_TRACE("BossDialog: chapter %d has %d stages, the %d past the fifth are left out", _chapterId, count,
                     count - kSlots);
    // Clamped to the slot arrays' size: a chapter of 7 stages shows 5 and the trace reports 2 left
    // out. showReward reads this count, so it is set before that call.
    _bossCount = count < kSlots ? count : kSlots;
    for (int slot = 0; slot < _bossCount; ++slot) fillSlot(slot, dynamic_cast<CrossInfo*>(rows->at(slot)), level);
    showReward(chapterRow(_chapterId));
}

// The name and armature are set for each stage whose boss is found, beaten or not; the badge and
// the changed face are added for beaten ones. A missing stage or boss leaves the slot as the
// layout made it.
void BossDialog::fillSlot(int slot, CrossInfo* stage, int level)
{
    if (!stage) return;
    DataBaseService* service = DataBaseService::getInstance();
    auto* boss = dynamic_cast<EnemyInfo*>(
        service->findUniqueByProperty(EnemyInfo::CLAZZ, "id", stage->getBossId(), nullptr, true));
    if (!boss) {
        ENGINE_TRACE("BossDialog: no boss %d in EnemyInfo, slot %d stays empty", stage->getBossId(), slot + 1);
        return;
    }
    if (names[slot]) names[slot]->setString(boss->getName());
    const std::string res = boss->getArmatureUIRes();
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    const std::string path = "enemys/" + res + "/" + res;
    skeletons->loadRes(path.c_str(), res.c_str());
    if (skeleton::Armature* armature = skeletons->buildArmature(res)) {
        // The armature advances its animation through a clock, so without this "wait_1_1" would
        // not move.
        skeletons->addClock(armature, DragonBoneManager::CLOCK_ROLE);
        armature->getAnimation()->play("wait_1_1");
        if (holders[slot]) holders[slot]->addChild(skeletons->getDisplay(armature));
    }
    // A stage counts as beaten when its id is below the battle's level: at level 8, stage 7 gets
    // the badge and stage 8 does not.
    if (stage->getId() >= level) return;
    if (badges[slot]) badges[slot]->setVisible(true);
    if (faces[slot]) {
        faces[slot]->setSpriteFrame(std::string("home_bossdi_2.png"));
        faces[slot]->setCapInsets(kSlotInsets);
    }
}

// The reward is open when the chapter's row exists, is unlocked and has not been taken; any other
// case disables the button. A chapter of three bosses has its own timelines, "tlBoss_2" and
// "tlBoss_2_complete"; other counts use "tlBoss_1_complete" when open and start no timeline when
// closed.
void BossDialog::showReward(UserCross* row)
{
    engine::TimelineManager* manager = getCCBAnimationManager();
    if (!row || row->getIsGet() != 0 || row->getIsUnlock() == 0) {
        if (_bossCount == 3) runTimeline(manager, "tlBoss_2");
        if (rewardControl) rewardControl->setEnabled(false);
        return;
    }
    runTimeline(manager, _bossCount == 3 ? "tlBoss_2_complete" : "tlBoss_1_complete");
    if (continueS9Sprite) continueS9Sprite->setSpriteFrame(std::string("public_lvanniu_1.png"));
}

void BossDialog::onReward(engine::Ref*, engine::Control::EventType)
{
    UserCross* row = chapterRow(_chapterId);
    if (row) {
        row->setIsGet(1);
        row->setIsShow(1);
        row->setIsUnlock(1);
        DataBaseService::getInstance()->saveOrUpdate(row, true, true);
    } else {
        ENGINE_TRACE("BossDialog: chapter %d has no UserCross row, nothing is taken", _chapterId);
    }
    // Worked out before removeFromParent, which may release the dialog; after that call no member
    // may be read.
    const bool goOn = row && _nextLevel;
    removeFromParent();
    BattleService* battle = BattleService::getInstance();
    if (!goOn || !battle->getIsWin()) return;
    // The level is stored before the next map is set up, and this is reached after a win with the
    // flag set and the chapter row present.
    DictionaryDao::getInstance()->setValue(battle->getGameLevel(), "gameLevel", true);
    battle->initWithNextCrossMap(false);
}

void BossDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}
