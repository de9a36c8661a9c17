/*
 * Gives every operation slot a stub, so a caller can invoke a slot without first testing whether
 * it is set.
 */
#include "Trigger/BattleLink.h"

BattleLink& BattleLink::get()
{
    // Allocated on first use and not deleted, so the link can still be reached while other static
    // objects are being destroyed at exit.
    static BattleLink* link = new BattleLink();
    return *link;
}

void BattleLink::resetForTest()
{
    get().setDefaults();
}

BattleLink::BattleLink()
{
    setDefaults();
}

void BattleLink::setDefaults()
{
    userRole = [] { return static_cast<RoleBaseSprite*>(nullptr); };
    gaming = [] { return false; };
    addBullet = [](BulletBaseSprite*) {};
    addToDestroyList = [](BulletBaseSprite*) {};
    removeFromDestroyList = [](BulletBaseSprite*) {};
    addChildToMap = [](engine::Node*) { return false; };
    getMapPosition = [] { return engine::Vec2::ZERO; };
    isInVisibleRange = [](const engine::Rect&, bool) { return false; };
    runShakeAction = [](int) {};
    gameTurn = [] { return 0; };
    sawObs = [] { return static_cast<ObstaclesBase*>(nullptr); };
    bullets = [] { return static_cast<RefVector<SpriteBase>*>(nullptr); };
    nextTurn = [] {};
    obstacleColor = [](int) { return engine::Color3B(0, 0, 0); };
}
