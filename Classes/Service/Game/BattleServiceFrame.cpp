// The battle's per-frame step: merging, timers, balloon spawns, AI, the saw's contacts, slicing
// of long frames, movement with sub-steps and the bullets' contact tests. Part of BattleService.
#include "Service/Game/BattleService.h"
#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/BulletInfo.h"
#include "Model/RoleInfo.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/DropElementSprite.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/ElementThrowSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/MapEffect.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/BulletVO.h"
#include "Trigger/CollisionShape.h"
#include "Trigger/DropElementVO.h"
#include "Util/RefSnapshot.h"
#include "Util/UtilMath.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/base/Rect.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Frames up to this long run as one step; longer ones are cut into slices of kSlice.
constexpr float kSingleStepLimit = 0.020833334f;
// One sixtieth of a second, the length of a frame at 60 frames per second.
constexpr float kSlice = 0.016666668f;
// The most a body piece or a bullet travels in one sub-step.
constexpr float kBodySubStep = 10.0f;
// Contacts are tested after each sub-step, so this bounds how far a bullet gets between two tests;
// a larger value could carry it past a narrow target untested.
constexpr float kBulletSubStep = 20.0f;
// Below this screen height an element has fallen off the bottom.
constexpr float kFallenY = -50.0f;
constexpr float kDeathType5Raise = 70.0f;
constexpr int kDeathTypeRaised = 5;
// Has to stay equal to the floor kind that showElementMove switches on, since that kind alone
// schedules the next turn.
constexpr int kSplashKind = 3;
constexpr float kSplashOffsetX = 10.0f;
constexpr float kSplashOffsetY = 10.0f;
// Heroes whose bullet throws the gun off the floor; the second group's gun comes down again
// (kThrowLandingDelay seconds later) as a landing display.
constexpr int kSpinThrowHeroes[] = {10606, 10704, 10705, 10804, 11501};
// For these heroes a floor strike destroys the bullet at once; for the spin group the bullet goes
// on to leave its mark and reach its end.
constexpr int kLandingThrowHeroes[] = {10602, 11304};
// The thrown gun's random extra force: 0 to 999 in x and in y.
constexpr int kThrowSpread = 1000;
const char* const kWeaponAnimation = "wait_1_2";
const char* const kDropGunAnimation = "wait_1_3";
const char* const kLandingSound = "role_hit_10602";
// At the end of a weapon display's animation: hero 10606 throws this gun up, hero 10803 drops its.
constexpr int kSpinGunHero = 10606;
const char* const kSpinGun = "gun_1036";
const engine::Vec2 kSpinGunForce(0.0f, 1000.0f);
constexpr int kDropGunHero = 10803;
const char* const kDropGun = "gun_1046";

// The array's length is deduced from the argument, so a hero list can grow without a separate
// count to keep in step.
template <std::size_t N>
bool isOneOf(int id, const int (&ids)[N])
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Scales the hero's and the bullets' movement along with the role clock; enemies and body pieces
// follow the enemy clock instead, so either side can be slowed alone.
float roleTimeScale()
{
    return DragonBoneManager::getInstance()->getRoleClock()->getTimeScale();
}

float enemyTimeScale()
{
    return DragonBoneManager::getInstance()->getEnemyClock()->getTimeScale();
}

// The sub-step of a body travelling `speed` units per 1/60 s over `t` seconds, capped at `cap`
// units; the whole of `t` when it travels nothing (so a speed of 0 never divides 0 by 0).
float subStepOf(float t, float speed, float cap)
{
    const float distance = t * 60.0f * speed;
    if (!(distance > 0.0f)) return t;
    // With t at 1/60 s, a speed of 50 and a cap of 20 the distance is 50 and the result is 0.4 t,
    // which gives sub-steps of 20, 20 and 10 units.
    return t * std::min(distance, cap) / distance;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The frame

void BattleService::gameLogic(float dt)
{
    // Comes first so that sprites queued since the last merge take part in this frame and removed
    // ones are no longer walked.
    mergeLists(true);
    dropStuckBullets();
    runTimers(dt);
    spawnBalloonEnemies(dt);
    // A sliced frame steps the obstacles per slice only: stepping them with the whole frame as
    // well would double the saw's climb.
    const bool single = dt <= kSingleStepLimit;
    runAI(dt, single);
    sawContacts();
    if (single) {
        // Collision runs on the positions just moved to, and the map moves last; runSlices keeps
        // the same order, so both paths must be changed together.
        move(dt);
        collision(dt);
        mapService->move(dt);
        return;
    }
    runSlices(dt);
}

void BattleService::mergeLists(bool withShapes)
{
    // New bullets join before the removals are applied, so a bullet both queued and removed since
    // the last merge ends up off the list.
    for (SpriteBase* bullet : addBulletArray) bullets.pushBack(bullet);
    addBulletArray.clear();
    if (!removeArray.empty()) {
        RefSnapshot<SpriteBase> removed(removeArray);
        for (SpriteBase* sprite : removed.get()) {
            // removeArray mixes all kinds of sprite: each cast gives null for a type the sprite is
            // not, so one pass serves the separately typed lists.
            bullets.eraseObject(sprite);
            enemys.eraseObject(dynamic_cast<EnemyBaseSprite*>(sprite));
            elementMoveSprites.eraseObject(dynamic_cast<ElementMoveSprite*>(sprite));
            obstacles.eraseObject(dynamic_cast<ObstaclesBase*>(sprite));
            // The slices pass false, so collision shapes leave their array only at the merge that
            // opens the frame.
            if (withShapes) mapService->getCollisionShapeArray()->eraseObject(dynamic_cast<CollisionShape*>(sprite));
            reportEnemyRemoved(sprite);
            // Off every list now: only from here on may the pool hand it out again.
            SpriteBase::fileIfAwaiting(sprite);
        }
        removeArray.clear();
    }
    for (EnemyBaseSprite* added : addEnemys) enemys.pushBack(added);
    addEnemys.clear();
}

// Reports only enemies that wait for the pool. It reads the enemy's own fields, so mergeLists
// calls it before filing the sprite, after which the pool may hand it out again.
void BattleService::reportEnemyRemoved(SpriteBase* sprite) const
{
    const auto* dead = dynamic_cast<const EnemyBaseSprite*>(sprite);
    if (!dead || !dead->getAwaitingPool()) return;
    engine::EventTap::getInstance()->emit("enemy_removed", {{"target", engine::Value(dead->getClassName())},
                                                            {"index", engine::Value(dead->getIndex())},
                                                            {"deathType", engine::Value(dead->getDeadType())}});
}

// Files the queued sprites without taking them off the battle's lists as mergeLists does, so it
// suits only a moment when those lists are no longer used.
void BattleService::fileRemovedSprites()
{
    RefSnapshot<SpriteBase> removed(removeArray);
    for (SpriteBase* sprite : removed.get()) SpriteBase::fileIfAwaiting(sprite);
    removeArray.clear();
}

void BattleService::dropStuckBullets()
{
    if (!userRole) return;
    auto dropFirst = [this]() {
        engine::Node* first = bulletOnMap.at(0);
        // Held across the removal, because leaving the list and the parent may give up the last
        // references while the node is still needed.
        first->retain();
        bulletOnMap.eraseObject(first);
        first->removeFromParentAndCleanup(true);
        first->release();
    };
    // Two bullets may stay while the hero's boss flag is set, otherwise one. The two conditions
    // exclude each other, so at most one bullet goes per frame: with three on the map and no boss,
    // two are left now and one after the next frame.
    if (bulletOnMap.size() > 2 && userRole->getIsBoss()) dropFirst();
    if (bulletOnMap.size() > 1 && !userRole->getIsBoss()) dropFirst();
}

void BattleService::runTimers(float dt)
{
    timeCount += dt;
    gameTime += dt;
    secondTimer += dt;
    if (secondTimer >= 1.0f) onFullSecond();
}

void BattleService::onFullSecond()
{
    mapService->addObstaclesWithMap();
    mapService->addCollisionShapeWithMap();
    // Starts again from zero, so the excess is not carried over: a timer that reached 1.01 loses
    // the 0.01, and a very long frame still counts as one second.
    secondTimer = 0.0f;
    if (gameMode != GAME_MODE_BALLOON || !balloonModeStart) return;
    balloonLimitTime -= 1;
    // The end comes on the tick after 0 was shown: a limit of 2 shows 1, then 0, and the third
    // tick ends the mode and shows 0 again.
    if (balloonLimitTime < 0) {
        if (userRole) userRole->playEndBalloon();
        balloonLimitTime = 0;
        balloonModeStart = false;
    }
    if (battleLayer) battleLayer->loadBalloonTime(balloonLimitTime);
}

void BattleService::spawnBalloonEnemies(float dt)
{
    if (gameMode != GAME_MODE_BALLOON || !balloonModeStart) return;
    balloonAddEnemyCountTime += dt;
    if (balloonAddEnemyCountTime < balloonAddEnemyInterval) return;
    balloonAddEnemyCountTime = 0.0f;
    DictionaryDao* dictionary = DictionaryDao::getInstance();
    const int max = static_cast<int>(dictionary->findInfoFloatValue("balloonAddEnemyMaxLimit"));
    const int min = static_cast<int>(dictionary->findInfoFloatValue("balloonAddEnemyMinLimit"));
    // The limits are tenths of a second and the larger one is passed first: a draw of 25 makes the
    // next wait 2.5 seconds.
    balloonAddEnemyInterval = static_cast<float>(UtilMath::getRandNumber(max, min)) / 10.0f;
    mapService->addEnemyOnBalloonMode();
}

void BattleService::runAI(float dt, bool withObstacles)
{
    {
        // A snapshot, as an enemy's AI may change the list; the enclosing block lets go of it
        // before the obstacles are stepped.
        RefSnapshot<EnemyBaseSprite> list(enemys);
        for (EnemyBaseSprite* each : list.get()) each->enemyAI(dt);
    }
    if (!withObstacles) return;
    RefSnapshot<ObstaclesBase> list(obstacles);
    for (ObstaclesBase* each : list.get()) each->AI(dt);
}

void BattleService::sawContacts()
{
    // The saw's contact with the hero is the saw's own step; here only the enemies it cuts down.
    if (!sawObs) return;
    RefSnapshot<EnemyBaseSprite> list(enemys);
    for (EnemyBaseSprite* each : list.get()) {
        engine::Rect box = each->getBoundingBox();
        // Only the local box is raised, so enemies of this death type meet the saw 70 units higher
        // while the sprite itself stays put.
        if (each->getDeathType() == kDeathTypeRaised) box.origin.y += kDeathType5Raise;
        // A kill may end the saw run and drop the saw.
        if (sawObs && box.intersectsRect(sawObs->getBoundingBox())) {
            // The state is compared before and after, so an enemy that is already out of play and
            // still touches the saw is not reported as a kill again.
            const bool inPlay = !each->isOutOfPlay();
            each->sawDead();
            if (inPlay && each->isOutOfPlay()) reportSaw("kill", each->getEnemyId());
        }
    }
}

void BattleService::runSlices(float dt)
{
    // A frame of 0.04 s runs as slices of about 0.0167, 0.0167 and 0.0067 s. Enemy AI and the
    // saw's contacts are not repeated here: they run once per frame in gameLogic.
    for (float rest = dt; rest > 0.0f; rest -= kSlice) {
        // Lets bullets and enemies queued by the previous slice join this one, and takes out what
        // that slice removed.
        mergeLists(false);
        const float slice = std::min(rest, kSlice);
        RefSnapshot<ObstaclesBase> list(obstacles);
        for (ObstaclesBase* each : list.get()) each->AI(slice);
        move(slice);
        collision(slice);
        mapService->move(slice);
    }
}

void BattleService::collision(float)
{
    mapService->collisionShapeAddRole(userRole);
    RefSnapshot<EnemyBaseSprite> list(enemys);
    for (EnemyBaseSprite* each : list.get()) mapService->collisionShapeAddEnemy(each);
}

void BattleService::gameGasMode(float)
{
    // Acts only when the turn has not changed since the last call and is not 0, that is, when the
    // hero has stayed on the same turn for a whole interval between calls.
    if (sawObs && sawCheckTurn == gameTurn && sawCheckTurn != 0) {
        const float mapY = mapService->getMapPosition().y;
        if (sawObs->getPositionY() + mapY < kFallenY) {
            // Puts the saw at screen height 0. With the map at -1000 a saw at 900 stands at -100
            // on the screen, below the -50 limit, and is moved to 1000.
            sawObs->setPositionY(-mapY);
            reportSaw("lifted");
        }
    }
    // Noted on every call, even without a saw, so the first call in a new turn merely records it.
    sawCheckTurn = gameTurn;
}

// ---------------------------------------------------------------------------------------------
// Movement

void BattleService::move(float step)
{
    if (userRole) userRole->move(step * roleTimeScale());
    {
        const float enemyStep = step * enemyTimeScale();
        RefSnapshot<EnemyBaseSprite> list(enemys);
        for (EnemyBaseSprite* each : list.get()) each->move(enemyStep);
    }
    // Elements go before bullets, so a gun or splash piece that a bullet brings forth in this step
    // first moves in the next one.
    moveElements(step);
    moveBullets(step);
}

void BattleService::moveElements(float step)
{
    const float mapY = mapService->getMapPosition().y;
    RefSnapshot<ElementMoveSprite> list(elementMoveSprites);
    for (ElementMoveSprite* element : list.get()) {
        // Body pieces follow the enemy clock and are cut into short sub-steps; other elements take
        // the whole step unscaled.
        if (element->getIsBodySprite()) {
            float t = step * enemyTimeScale();
            const float sub = subStepOf(t, element->getMoveSpeed(), kBodySubStep);
            for (; t > 0.0f; t -= sub) element->move(std::min(sub, t));
        } else {
            element->move(step);
        }
        // The element's y is a map position, so the map's offset is added to get its height on the
        // screen. UI and balloon elements may stay below the limit.
        if (element->getPositionY() + mapY < kFallenY && !element->getIsUI() && !element->getIsBalloon())
            element->destroy(step);
    }
}

void BattleService::moveBullets(float step)
{
    RefSnapshot<SpriteBase> list(bullets);
    for (SpriteBase* sprite : list.get()) {
        auto* bullet = dynamic_cast<BulletBaseSprite*>(sprite);
        // False means the bullet was destroyed by its floor strike. The pass ends there, and the
        // bullets after it in the list move again with the next step.
        if (bullet && !moveBullet(bullet, step)) break;
    }
}

bool BattleService::moveBullet(BulletBaseSprite* bullet, float step)
{
    float t = step * roleTimeScale();
    const float sub = subStepOf(t, bullet->getMoveSpeed(), kBulletSubStep);
    // A bullet that has reached its end (a hit, the floor) is out of play: its remaining
    // sub-steps would only test a spent bullet against the targets again.
    while (t > 0.0f && !bullet->getReached()) {
        bullet->move(std::min(sub, t));
        // The last sub-step usually takes t below 0, which ends the loop; the min above has
        // already limited the movement to what was left.
        t -= sub;
        if (!testBulletContacts(bullet, step)) return false;
    }
    return true;
}

// Tests one sub-step's position against the hero, the enemies and the map's shapes, in that order.
// The result is false only when floorStrike destroyed the bullet, and the caller must then not
// touch it further in this step.
bool BattleService::testBulletContacts(BulletBaseSprite* bullet, float step)
{
    const engine::Rect box = bullet->getBoundingBox();
    const engine::Vec2& anchor = bullet->getAnchorPoint();
    if (userRole && userRole->getCampType() != bullet->getCampType() && userRole->collisionCheck(box, 0.0f, anchor))
        bullet->onCollision(userRole, engine::Rect(), 0, false);
    // By index, and the enemy held for its contact: a hit may reach code that changes the list.
    for (std::size_t i = 0; i < enemys.size(); ++i) {
        EnemyBaseSprite* each = enemys.at(i);
        // Bullets pass their own camp and the dead. The loop does not stop at a hit, so one
        // position can strike several overlapping enemies.
        if (each->getCampType() == bullet->getCampType() || each->getDeadth()) continue;
        if (!each->collisionCheck(box, 0.0f, anchor)) continue;
        each->retain();
        bullet->onCollisionEnemy(each, engine::Rect(), bullet->getDisappear(), false);
        each->release();
    }
    CollisionShape* shape = mapService->collisionRectAndBaseShap_bullet(box, bullet->getGroup());
    // Only bullets of the hero's camp strike the floor; for others a touched shape changes nothing
    // here.
    if (shape && bullet->getCampType() == SpriteBase::CAMP_ROLE) return floorStrike(bullet, shape, step);
    return true;
}

bool BattleService::floorStrike(BulletBaseSprite* bullet, CollisionShape* shape, float step)
{
    BulletVO* vo = bullet->getBulletVO();
    const float angle = vo ? vo->getR() : 0.0f;
    // Straight up or down, at exactly 90 or -90 degrees, counts as leftward.
    const bool rightward = angle > -90.0f && angle < 90.0f;
    BulletInfo* info = bullet->getBulletInfo();
    if (info && !info->getFloorHitSound().empty()) SoundService::getInstance()->playEffect(info->getFloorHitSound(), false);
    const float splashY = shape->getY() + kSplashOffsetY;
    // The splash appears 10 units outside the edge the bullet flew against: for a shape at x 200
    // with width 100, that is 190 for a rightward bullet and 310 for a leftward one.
    if (rightward)
        showElementMove(engine::Vec2(shape->getX() - kSplashOffsetX, splashY), kSplashKind, 1);
    else
        showElementMove(engine::Vec2(shape->getX() + shape->getWidth() + kSplashOffsetX, splashY), kSplashKind, -1);

    const int hero = heroId();
    if (isOneOf(hero, kLandingThrowHeroes)) {
        throwGunOffFloor(*shape, rightward, true);
        // The landing display takes the place of the mark, so the bullet goes at once, without
        // leaveBulletMark or onReach.
        bullet->destroy(step);
        return false;
    }
    if (isOneOf(hero, kSpinThrowHeroes)) throwGunOffFloor(*shape, rightward, false);
    if (bullet->getDisappear() == 0) leaveBulletMark(bullet, angle);
    bullet->onReach();
    return true;
}

void BattleService::throwGunOffFloor(const CollisionShape& shape, bool rightward, bool landing)
{
    const RoleInfo* role = userRole ? userRole->getRoleInfo() : nullptr;
    if (!role) return;
    const float left = shape.getX();
    const float right = shape.getX() + shape.getWidth();
    const float y = shape.getY();
    engine::Vec2 at;
    engine::Vec2 force;
    if (landing) {
        const float r1 = static_cast<float>(UtilMath::getRandNumber(kThrowSpread, 0));
        const float r2 = static_cast<float>(UtilMath::getRandNumber(kThrowSpread, 0));
        at = rightward ? engine::Vec2(left - 20.0f, y + 8.0f) : engine::Vec2(right + 10.0f, y + 5.0f);
        // The gun flies back against the bullet's direction: a rightward bullet gives it between
        // -1500 and -2499 in x and between 6000 and 6999 in y.
        force = engine::Vec2(rightward ? -1500.0f - r1 : 1500.0f + r1, 6000.0f + r2);
    } else {
        at = rightward ? engine::Vec2(left - 10.0f, y + 5.0f) : engine::Vec2(right + 10.0f, y + 5.0f);
        force = engine::Vec2(rightward ? -3000.0f : 3000.0f, 5000.0f);
    }
    bool placed = false;
    ElementThrowSprite* gun = throwGun(role->getGunArmatureRes(), at, 0, placed);
    if (!gun) return;
    // A gun that already had a parent was not placed by this call and gets no new force.
    if (placed) gun->addFouce(force);
    if (!landing) return;
    // Copied, because the action runs after the delay, when another hero may be standing.
    const std::string bulletRes = role->getBulletArmatureRes();
    gun->runAction(engine::Sequence::create(
        engine::DelayTime::create(kThrowLandingDelay),
        engine::CallFunc::create([gun, bulletRes]() {
            BattleService::getInstance()->landThrownGun(gun, bulletRes);
        })));
}

void BattleService::landThrownGun(ElementThrowSprite* gun, const std::string& bulletRes)
{
    // A gun taken out of play meanwhile (destroyed, or its level torn down) lands nowhere.
    if (!gun->getParent() || !gun->isVisible()) return;
    MapEffect::Options landing{kThrownGunZOrder, 1.0f, 0.0f, DragonBoneManager::CLOCK_ROLE};
    landing.completionToBattle = true;
    // The display takes over the gun's position, so the gun may leave its parent only afterwards.
    MapEffect::place(bulletRes, gun->getPosition(), kWeaponAnimation, landing);
    gun->removeFromParent();
    // Only the heroes 10602 and 11304 throw a gun that lands.
    SoundService::getInstance()->playEffect(kLandingSound, false);
}

void BattleService::leaveBulletMark(BulletBaseSprite* bullet, float angle)
{
    const BulletInfo* info = bullet->getBulletInfo();
    // Both an empty resource and the text "0" stand for a bullet without a mark.
    if (!info || info->getRes().empty() || info->getRes() == "0") return;
    skeleton::ArmatureDisplay* mark = MapEffect::place(info->getRes(), bullet->getPosition(), kWeaponAnimation,
                                                       {kBulletMarkZOrder, 1.0f, 0.0f, DragonBoneManager::CLOCK_ROLE});
    if (!mark) return;
    // Beyond 90 degrees the mark is mirrored vertically so that it does not lie upside down. An
    // angle of 30 gives a rotation of -30; 120 gives 240, the same turn as -120, with the flip.
    if (angle > 90.0f) mark->setScaleY(-1.0f);
    mark->setRotation(angle < 90.0f ? -angle : 360.0f - angle);
}

ElementThrowSprite* BattleService::throwGun(const std::string& gunRes, const engine::Vec2& at, int firstInt,
                                            bool& placed)
{
    // Set before anything can fail, so a null result also leaves it false.
    placed = false;
    const DropElementVO vo(std::string(ElementThrowSprite::CLAZZ) + gunRes, at.x, at.y, 0, firstInt, 0, 0, 0.0f, "",
                           false, 0.0f);
    DropElementSprite* element = DropElementSprite::getDropForPool(vo);
    auto* gun = dynamic_cast<ElementThrowSprite*>(element);
    if (!gun) {
        ENGINE_TRACE("no thrown gun %s could be made", vo.className.c_str());
        if (element) DropElementSprite::putDropToPool(element);
        return nullptr;
    }
    elementMoveSprites.pushBack(gun);
    // placed becomes true only when this call put the gun on the map; callers give force or facing
    // to such a gun alone.
    if (!gun->getParent()) placed = mapService->addChildToMap(gun);
    gun->setVisible(true);
    gun->setLocalZOrder(kThrownGunZOrder);
    return gun;
}

void BattleService::animationEventHandler(engine::EventCustom* event)
{
    const auto* object = event ? static_cast<const skeleton::EventObject*>(event->getUserData()) : nullptr;
    skeleton::Armature* armature = object ? object->getArmature() : nullptr;
    skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr;
    // A display can only come from a valid event object, so object is used below without another
    // check.
    if (!display) return;
    const int hero = heroId();
    const std::string& animation = object->getAnimationName();
    // Hero 10606 throws his gun up and 10803 drops his; for the landing heroes nothing is thrown,
    // since theirs already flew, and the display is just removed. For other heroes the display
    // stays.
    if (animation == kWeaponAnimation) {
        if (hero == kSpinGunHero)
            throwGunFromDisplay(display, hero, kSpinGun, 0);
        else if (hero == kDropGunHero)
            throwGunFromDisplay(display, hero, kDropGun, 0);
        else if (!isOneOf(hero, kLandingThrowHeroes))
            return;
    } else if (animation == kDropGunAnimation && hero == kDropGunHero) {
        // The same gun as after the other animation, but with 1 instead of 0 as the first integer
        // of its value object.
        throwGunFromDisplay(display, hero, kDropGun, 1);
    } else {
        return;
    }
    display->removeFromParent();
}

void BattleService::throwGunFromDisplay(skeleton::ArmatureDisplay* display, int hero, const char* gunRes, int firstInt)
{
    bool placed = false;
    ElementThrowSprite* gun = throwGun(gunRes, display->getPosition(), firstInt, placed);
    if (!gun || !placed) return;
    // userRole needs no check here: heroId gives 0 without a hero, so this id proves that one
    // stands.
    if (hero == kDropGunHero)
        gun->setScaleX(userRole->getScaleX());
    else
        gun->addFouce(kSpinGunForce);
}

// Gives 0 when there is no hero or no info row, which matches none of the hero ids compared in
// this code.
int BattleService::heroId() const
{
    const RoleInfo* role = userRole ? userRole->getRoleInfo() : nullptr;
    return role ? role->getId() : 0;
}
