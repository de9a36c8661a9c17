#include "GameUI/Layer/other/PlaceholderLoadingLayer.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/DataBase/DataBaseService.h"
#include "Dao/RoleDao.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Sprite/ElementBloodSprite.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"

bool PlaceholderLoadingLayer::init()
{
    if (!engine::Layer::init()) return false;
    setName("PlaceholderLoadingLayer");
    scheduleUpdate();
    // The first screen brings the player database up to date before anything reads it.
    DataBaseService* database = DataBaseService::getInstance();
    if (!database) {
        ENGINE_TRACE("the databases could not be opened; the game cannot start");
        return true;
    }
    database->upDateVersion();
    // The host's getUMengVersion answers from the published value on any thread.
    JniService::setDataBaseVersion(database->findDataBaseVersion(0));
    // The class names built from the tables, then what the battle's hero needs at once (the
    // loading screen's staged loading will take this over).
    RegisterSevice::getInstance()->registerClass();
    RoleBaseSprite::loadTex(RoleDao::getInstance()->getUsedRoleId());
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    bones->loadRes("effect/yindao/yindao", "yindao");
    bones->loadRes("effect/baotouzd/baotouzd", "baotouzd");
    // The home screen's portal.
    bones->loadRes("effect/chuansongmen/chuansongmen", "chuansongmen");
    // The pick-ups, the death effects and the hero's shield every battle may show.
    const char* const shared[][2] = {{"drop/gold/gold", "gold"},
                                     {"bullet/bullet/bullet", "bullet"},
                                     {"drop/yaoshi/yaoshi", "yaoshi"},
                                     {"debris/UI_yb/UI_yb", "UI_yb"},
                                     {"effect/beiji/beiji", "beiji"},
                                     {"effect/bxbeiji/bxbeiji", "bxbeiji"},
                                     {"effect/jinbisiwang/jinbisiwang", "jinbisiwang"},
                                     {"effect/siwnag/siwnag", "siwnag"},
                                     {"effect/UI_bhz/UI_bhz", "UI_bhz"},
                                     {"effect/baohuzhao/baohuzhao", "baohuzhao"},
                                     {"effect/xue/xue", "xue"},
                                     {"danke_ui/danke_ui", "danke_ui"},
                                     {"debris/debris_enemy_1/debris_enemy_1", "debris_enemy_1"},
                                     {"effect/balloon_1/balloon_1", "balloon_1"},
                                     {"gun/gun_1036/gun_1036", "gun_1036"},
                                     {"gun/gun_1046/gun_1046", "gun_1046"}};
    for (const auto& entry : shared) bones->loadRes(entry[0], entry[1]);
    // The gore: the cases and the blood pieces of every enemy; then the physics pieces' shapes.
    ElementBloodSprite::loadTex("danke");
    engine::PhysicsShapeCache::getInstance()->addShapesWithFile("box1.plist");
    return true;
}

void PlaceholderLoadingLayer::update(float)
{
    ++_frames;
    if (_frames == kUiServiceFrame) UiService::getInstance()->init();
    if (_frames != kBattleFrame) return;
    unscheduleUpdate();
    startBattle();
}

void PlaceholderLoadingLayer::startBattle()
{
    if (!DataBaseService::getInstance()) {
        ENGINE_TRACE("no databases: the battle does not start");
        return;
    }
    BattleService* battle = BattleService::getInstance();
    battle->setSdkVersion(JniService::getInstance()->getSDKVersion());
    GameLayer* layer = GameLayer::createInstance();
    if (!layer) {
        ENGINE_TRACE("the battle screen's layout cannot be read: the battle does not start");
        return;
    }
    // The battle scene takes over after this frame; the battle is built on its layer now.
    SceneManager::getInstance()->replaceScene(layer);
    battle->init(layer);
    // The first day of the seven-day event is open from the first start on.
    const RoleDao::AchievementHooks& events = RoleDao::achievementHooks();
    if (events.openUserMarvel) events.openUserMarvel(1);
}
