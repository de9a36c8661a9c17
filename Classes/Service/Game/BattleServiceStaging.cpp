// The battle controller's resource staging: the two steps the loading screen asks for (the hero
// in use, then everything else a battle shows, staged one file set per frame) and the queueing of
// screen armatures for the hero screens and pop-ups.

#include "Service/Game/BattleService.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Model/CrossInfo.h"
#include "Model/ModelList.h"
#include "Model/ObstaclesInfo.h"
#include "Model/RoleInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Sprite/ElementBloodSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

// loadUIRoleRes skips the shared role textures for this hero id.
const int kHeroWithoutSharedTextures = 10506;
const float kStagingDelay = 0.1f;
// Both steps are scheduled on the same target, so separate keys are needed to keep one pending
// step from being taken for the other.
const char* const kLoadResKey = "BattleService::loadRes";
const char* const kLoadRes2Key = "BattleService::loadRes2";
const char* const kGoreSkeleton = "danke";
const char* const kObstacleShapes = "box1.plist";

// One staged skeleton: its name, the folder its path starts with ("effect" unless given), a full
// path in place of "<folder>/<name>/<name>", and the shared atlas group queued just before it.
struct StagedSkeleton {
    // The name is also the key handed to the manager with the path, so it has to be set even where
    // a full path is given.
    const char* name;
    const char* folder;
    // When set, it wins over the folder, which is then not looked at.
    const char* path;
    // Null when the skeleton needs no shared atlas.
    const char* group;
};

const char* const kTX1 = "public_role_TX_1";

// In queueing order. The balloon of mode 4 and the thrown guns follow the effects.
const StagedSkeleton kStagedSkeletons[] = {
    {"debris_enemy_1", nullptr, "debris/debris_enemy_1/debris_enemy_1", nullptr},
    {"gold", nullptr, "gold/gold", nullptr},
    {"danke_ui", nullptr, "danke_ui/danke_ui", nullptr},
    {"chukou", nullptr, nullptr, nullptr},
    {"chuxian", nullptr, nullptr, nullptr},
    {"xue", nullptr, nullptr, nullptr},
    {"siwnag", nullptr, nullptr, nullptr},
    {"bxbeiji", nullptr, nullptr, nullptr},
    {"broken_10001", nullptr, nullptr, nullptr},
    {"burn_10001", nullptr, nullptr, nullptr},
    {"electric_10001", nullptr, nullptr, nullptr},
    {"electric_10002", nullptr, nullptr, nullptr},
    {"electric_10003", nullptr, nullptr, nullptr},
    {"huode", nullptr, nullptr, kTX1},
    {"UI_Video_001", nullptr, nullptr, nullptr},
    {"beiji_1021", nullptr, nullptr, kTX1},
    {"beiji_1024", nullptr, nullptr, kTX1},
    {"baozha", nullptr, nullptr, "public_role_TX_2"},
    {"libao_1", nullptr, nullptr, kTX1},
    {"libao_2", nullptr, nullptr, kTX1},
    {"huode_1", nullptr, nullptr, kTX1},
    {"huode_2", nullptr, nullptr, kTX1},
    {"baotouzd", nullptr, nullptr, nullptr},
    {"qiandao", nullptr, nullptr, kTX1},
    {"jinbisiwang", nullptr, nullptr, nullptr},
    {"yindao", nullptr, nullptr, nullptr},
    {"UI_Gift_001", nullptr, nullptr, nullptr},
    {"baohuzhao", nullptr, nullptr, nullptr},
    {"UI_bhz", nullptr, nullptr, nullptr},
    {"beiji", nullptr, nullptr, kTX1},
    {"shengji", nullptr, nullptr, nullptr},
    {"yaoshi", nullptr, nullptr, nullptr},
    {"hudun_ui_1001", nullptr, nullptr, nullptr},
    {"suipianshu", nullptr, nullptr, nullptr},
    {"beiji_hudun", nullptr, nullptr, nullptr},
    {"shanxian_1", nullptr, nullptr, nullptr},
    {"shanxian_2", nullptr, nullptr, nullptr},
    {"magic_hudun", nullptr, nullptr, nullptr},
    {"huode_3", nullptr, nullptr, nullptr},
    {"chuansongmen", nullptr, nullptr, nullptr},
    {"UI_Video_002", nullptr, nullptr, nullptr},
    {"jlb_1", nullptr, nullptr, nullptr},
    {"jlb_2", nullptr, nullptr, nullptr},
    {"jlb_3", nullptr, nullptr, nullptr},
    {"jlb_4", nullptr, nullptr, nullptr},
    {"jlb_5", nullptr, nullptr, nullptr},
    {"UI_yb", nullptr, nullptr, nullptr},
    {"guaji_1", "idle", nullptr, nullptr},
    {"guaji_2", "idle", nullptr, nullptr},
    {"guaji_3", "idle", nullptr, nullptr},
    {"guaji_4", "idle", nullptr, nullptr},
    {"guaji_5", "idle", nullptr, nullptr},
    {"bullet_1039_2", "bullet", nullptr, nullptr},
    {"bullet_1039_3", "bullet", nullptr, nullptr},
    {"bullet", nullptr, "bullet/bullet/bullet", nullptr},
    {"bullet_1033_1", "bullet", nullptr, nullptr},
    {"bullet_1033_2", "bullet", nullptr, nullptr},
    {"bullet_1043_2", "bullet", nullptr, "public_role_TX_4"},
    {"bullet_1043_3", "bullet", nullptr, kTX1},
    {"bullet_1044_2", "bullet", nullptr, nullptr},
    {"enemy_10099", nullptr, "enemys/enemy_10099/enemy_10099", nullptr},
    {"balloon_1", nullptr, nullptr, nullptr},
    // The guns two heroes throw and drop on a floor strike.
    {"gun_1036", "gun", nullptr, nullptr},
    {"gun_1046", "gun", nullptr, nullptr},
};

// Builds the usual layout in which folder and file share a name: "effect" and "xue" give
// "effect/xue/xue".
std::string twice(const char* folder, const std::string& name)
{
    return std::string(folder) + "/" + name + "/" + name;
}

// Three cases: "gold" has its own path and gives "gold/gold", "guaji_1" names a folder and gives
// "idle/guaji_1/guaji_1", and "chukou" has neither and gives "effect/chukou/chukou".
std::string stagedPath(const StagedSkeleton& entry)
{
    if (entry.path) return entry.path;
    return twice(entry.folder ? entry.folder : "effect", entry.name);
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

} // namespace

// Only schedules the work: interval 0 and repeat 0 ask for a single call after the delay, and the
// overload taking a float does the staging. Code that follows this call must not expect anything
// to be queued yet.
void BattleService::loadRes()
{
    scheduler()->schedule([this](float dt) { loadRes(dt); }, this, 0.0f, 0, kStagingDelay, false, kLoadResKey);
}

// Same single delayed call as loadRes, for the hero in use.
void BattleService::loadRes2()
{
    scheduler()->schedule([this](float dt) { loadRes2(dt); }, this, 0.0f, 0, kStagingDelay, false, kLoadRes2Key);
}

void BattleService::loadRes2(float)
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    // The sizes are taken before the hero's files are queued, so the event reports what this step
    // added and not what the lists already held.
    const size_t skeletonsBefore = skeletons->getSkeletonList().size();
    const size_t atlasesBefore = skeletons->getAtlasList().size();
    RoleBaseSprite::loadTex(RoleDao::getInstance()->getUsedRoleId());
    emitQueued(2, skeletonsBefore, atlasesBefore);
}

// The order matters. The lists are reset, obstacles and effects are queued, the walk through the
// lists starts, and the enemies follow once the level is known.
void BattleService::loadRes(float)
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    // Without this every file would load at once and startLoadRes would load the lists again.
    skeletons->resetLoad();
    stageObstacles();
    stageEffects();
    skeletons->startLoadRes();
    ElementBloodSprite::loadTex(kGoreSkeleton);
    engine::PhysicsShapeCache::getInstance()->addShapesWithFile(kObstacleShapes);
    // stageChapterEnemies looks its stage up by gameLevel, so the saved level has to be read
    // before that call.
    gameLevel = DictionaryDao::getInstance()->findIntValue("gameLevel");
    // Queued after the start, the enemies join the walk at its end.
    stageChapterEnemies();
    // The lists were reset at the top of this step, so zero as the starting count makes the event
    // report everything queued since.
    emitQueued(1, 0, 0);
}

// Without a database or without rows no obstacle is staged and the rest of the step goes on.
void BattleService::stageObstacles()
{
    ModelList* rows = DataBaseService::getInstance() ? DataBaseService::getInstance()->findAll(ObstaclesInfo::CLAZZ)
                                                     : nullptr;
    if (!rows) return;
    // The set drops repeated ids and sorts the rest, so loadTex runs once for each obstacle id, in
    // rising order.
    std::set<int> ids;
    // The cast relies on findAll returning rows of the class it was asked for.
    for (ModelBase* row : *rows) ids.insert(static_cast<ObstaclesInfo*>(row)->getId());
    for (const int id : ids) ObstaclesBase::loadTex(id);
}

void BattleService::stageEffects()
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    for (const StagedSkeleton& entry : kStagedSkeletons) {
        // The call carries the skeleton's own name as well, so a group used by several entries is
        // asked for once per entry; "huode" and "beiji_1021" both name public_role_TX_1.
        if (entry.group) skeletons->loadPublicRes(entry.group, entry.name);
        skeletons->loadRes(stagedPath(entry).c_str(), entry.name);
    }
}

// Stages six enemies worked out from the chapter, plus the boss named by the stage row. Needs
// gameLevel to be set; a level without a stage leaves the other staged files as they are.
void BattleService::stageChapterEnemies()
{
    CrossInfo* stage = stageOfLevel(gameLevel);
    if (!stage) {
        ENGINE_TRACE("level %d has no stage: no chapter enemies are staged", gameLevel);
        return;
    }
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 3; ++j) {
            char id[32];
            // The id is a 4, the chapter type padded to two digits, a 1, then i and j. Chapter
            // type 3 with i = 1 and j = 2 gives "403112"; the two loops together cover 403111 to
            // 403113 and 403121 to 403123.
            std::snprintf(id, sizeof id, "4%.2d%d%d%d", stage->getChapterType(), 1, i, j);
            EnemyBaseSprite::loadTex(std::atoi(id));
        }
    }
    // The boss id does not follow that pattern and comes straight from the row.
    EnemyBaseSprite::loadTex(stage->getBossId());
}

// Reports how far both lists have grown past the given counts. The subtraction is unsigned, so the
// counts must not be larger than the present sizes: take them after any reset of the lists, never
// before.
void BattleService::emitQueued(int stage, size_t skeletons, size_t atlases) const
{
    const DragonBoneManager* manager = DragonBoneManager::getInstance();
    engine::EventTap::getInstance()->emit(
        "boot", {{"step", engine::Value("queued")},
                 {"stage", engine::Value(stage)},
                 {"skeletons", engine::Value(static_cast<int>(manager->getSkeletonList().size() - skeletons))},
                 {"atlases", engine::Value(static_cast<int>(manager->getAtlasList().size() - atlases))}});
}

// Queues the files in order of dependence: the shared atlas, the role's shared textures, the
// skeleton itself, then the level-up skeleton. A null hero queues nothing.
void BattleService::loadUIRoleRes(RoleInfo* hero)
{
    if (!hero) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    // All the calls below use this one name, so the shared textures and the skeleton are filed
    // under the same key.
    const std::string name = hero->getArmatureUIRes();
    skeletons->loadPublicRes(hero->getPubRes(), name.c_str());
    if (hero->getId() != kHeroWithoutSharedTextures) {
        skeletons->loadDragonBonePublicRoleRes(hero->getArmatureRes().c_str(), name.c_str());
    }
    // A name of "x" would give the path "role/x/x".
    skeletons->loadRes(twice("role", name).c_str(), name.c_str());
    loadUILevelMaxRoleRes(hero);
}

// Can also be called alone for a hero whose ordinary screen skeleton is not wanted.
void BattleService::loadUILevelMaxRoleRes(RoleInfo* hero)
{
    if (!hero) return;
    const std::string name = hero->getLevelUpArmatureRes();
    // A hero without a level-up skeleton has an empty name here; without this exit the path would
    // become "role//".
    if (name.empty()) return;
    DragonBoneManager::getInstance()->loadRes(twice("role", name).c_str(), name.c_str());
}
