/*
 * Builds the obstacles of the tower and the chasing saw, and steps them each frame. The registry
 * creator runs init once per object to find its row and build its skeleton, and resetState then
 * prepares that object for each placement, so state that must not leak from one use to the next is
 * cleared there. AI runs the first step once, then either checks whether the obstacle has been
 * passed or moves the saw. Heights are compared on screen, as node height plus the map's offset.
 * Leaving goes through destroy, which stops the sound and removes the body before the sprite
 * leaves the battle.
 */
#include "Sprite/ObstaclesBase.h"

#include "Dao/DictionaryDao.h"
#include "Model/ObstaclesInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/SoundService.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/actions/TintTo.h"
#include "engine/physics/PhysicsBody.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct ObstacleRegistrar {
    ObstacleRegistrar()
    {
        // The cast picks the overload of create that takes a name; the other one takes an id and
        // properties.
        RegisterSevice::setCreator(RegisterSevice::CreatorKind::ObstaclesBase,
                                   static_cast<ClassFactory::Creator>(&ObstaclesBase::create));
    }
};
// Constructing this object during static initialisation does the registration; nothing reads it
// afterwards.
const ObstacleRegistrar kRegistrar;

constexpr int kDisplayZOrder = 30;
// A new obstacle waits at this far-off point until resetState gives it its place on the map.
constexpr float kParkX = -10000.0f;
constexpr float kParkY = -1000.0f;
constexpr float kTintSeconds = 0.5f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFramesPerSecond = 60.0f;
constexpr float kChaseReportSeconds = 1.0f;
// Obstacle 6004 hangs far below its anchor: it leaves 1000 units later than the others.
constexpr int kLongObstacle = 6004;
constexpr float kLongObstacleReach = 1000.0f;
// Obstacles of type 1 stand (special wait + 2) x 36 units above their anchor.
constexpr int kRaisedType = 1;
constexpr float kRaisedStep = 36.0f;
const char* const kBodySlotName = "slot_body";

ObstaclesInfo* findObstacleRow(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    // The cast also yields null for a row of another model type, so callers have one null to test
    // for.
    return dynamic_cast<ObstaclesInfo*>(service->findUniqueByProperty(ObstaclesInfo::CLAZZ, "id", id, nullptr, true));
}

int intOf(const engine::ValueMap& map, const char* key)
{
    // find leaves the map as it is, and a property the map object lacks reads as 0.
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second.asInt();
}

float floatOf(const engine::ValueMap& map, const char* key)
{
    const auto found = map.find(key);
    return found == map.end() ? 0.0f : found->second.asFloat();
}

BattleService* battle()
{
    return BattleService::getInstance();
}

float mapOffsetY()
{
    return MapService::getInstance()->getMapPosition().y;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Making and pooling

engine::Ref* ObstaclesBase::create(const std::string& name)
{
    auto* obstacle = new ObstaclesBase();
    if (!obstacle->init(name)) {
        obstacle->release();
        return nullptr;
    }
    return obstacle;
}

ObstaclesBase* ObstaclesBase::getForPool(int id)
{
    return takeFromPool<ObstaclesBase>(getClassNameById(id));
}

ObstaclesBase* ObstaclesBase::create(int id, const engine::ValueMap& properties)
{
    ObstaclesBase* obstacle = getForPool(id);
    if (obstacle) {
        const engine::ValueMap copy = properties;
        obstacle->resetState(copy);
    }
    return obstacle;
}

void ObstaclesBase::putRoleToPool(ObstaclesBase* obstacle)
{
    putToPool(obstacle);
}

void ObstaclesBase::loadTex(int id)
{
    const ObstaclesInfo* row = findObstacleRow(id);
    if (!row || row->getResName().empty()) return;
    const std::string& res = row->getResName();
    char path[256];
    // The resource name is both folder and file: "abc" gives "obstacles/abc/abc". A path over 255
    // characters is cut, not written past the buffer.
    std::snprintf(path, sizeof(path), "obstacles/%s/%s", res.c_str(), res.c_str());
    DragonBoneManager::getInstance()->loadRes(path, res.c_str());
}

bool ObstaclesBase::init(const std::string& name)
{
    if (!engine::Layer::init()) return false;
    const std::size_t prefix = std::strlen(CLAZZ);
    // "obstacles_6004" gives 6004. A name without the prefix, or without digits after it, gives 0
    // and is looked up as that id.
    const int id = name.compare(0, prefix, CLAZZ) == 0 ? std::atoi(name.c_str() + prefix) : 0;
    const ObstaclesInfo* row = findObstacleRow(id);
    if (!row) {
        logOnce("obstacle:" + name, name + " has no ObstaclesInfo row: the obstacle cannot be made");
        return false;
    }
    // getClassName builds the pool key from this id, so changing it later would file the obstacle
    // under another key.
    obsId = row->getId();
    obsType = row->getType();
    zOrder = row->getZorder();
    index = 0;
    if (row->getResName().empty()) {
        logOnce("obstacle:" + name, name + " names no skeleton: the obstacle cannot be made");
        return false;
    }
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* built = bones->buildArmature(row->getResName());
    skeleton::ArmatureDisplay* display = built ? bones->getDisplay(built) : nullptr;
    if (!display) {
        logOnce("obstacle:" + name, name + " has no armature " + row->getResName() + ": the obstacle cannot be made");
        return false;
    }
    // The armature has to be set before fitContent, which reads the member and does nothing
    // without it.
    setArmature(built);
    addChild(display, kDisplayZOrder);
    bones->addClock(built, DragonBoneManager::CLOCK_ENEMY);
    fitContent();
    if (obsId != kSawId) {
        display->setColor(battle()->getObstacleColor(MapService::getInstance()->getColorIndex(), 1));
    }
    setPosition(kParkX, kParkY);
    // With the anchor at the bottom centre, the node's y is the obstacle's foot, the height the
    // removal check measures.
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    setIgnoreAnchorPointForPosition(false);
    aiStarted = false;
    isAddBody = 0;
    loopSoundId = -1;
    return true;
}

void ObstaclesBase::fitContent()
{
    skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr;
    if (!display) return;
    const engine::Size body = display->getSlotBoundingBox(kBodySlotName).size;
    // The size is the body slot's box plus one unit each way: a 40 x 60 body gives 41 x 61 and
    // puts the display at x 20.5. An empty box still leaves a 1 x 1 node.
    setContentSize(engine::Size(body.width + 1.0f, body.height + 1.0f));
    display->setPosition(getContentSize().width * 0.5f, 0.0f);
}

void ObstaclesBase::resetState(const engine::ValueMap& properties)
{
    if (armature) armature->getAnimation()->reset();
    dict = properties;
    specialWait = intOf(dict, "specialWait");
    index = intOf(dict, "id");
    fitContent();
    // Every obstacle goes back on the enemy clock: one that returns from the pool would stand
    // frozen otherwise.
    if (armature) DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
    skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr;
    if (obsId == kSawId) {
        playAnimation("wait_1_1", "normal", -1.0f, false, -1.0f);
    } else if (display) {
        // changeColor may have tinted the display in an earlier placement, so the base colour is
        // set again from the map's current colour index.
        display->setColor(battle()->getObstacleColor(MapService::getInstance()->getColorIndex(), 1));
    }
    mapPosition = engine::Vec2(floatOf(dict, "x"), floatOf(dict, "y"));
    setPosition(mapPosition);
    setLocalZOrder(zOrder);
    localX = mapPosition.x;
    localY = mapPosition.y;
    origin = mapPosition;
    group = intOf(dict, "group");
    setRoleState(ROLE_STATE_ATTACK);
    aiStarted = false;
    isAddBody = 0;
    // This only forgets the sound id; stopping a running loop is the work of destroy and sawSound.
    loopSoundId = -1;
    sawElevation = kSawStartElevation;
    stopMove = false;
    // The dictionary holds the speed per second, the member holds it per frame: 120 becomes 2.
    sawSpeed = DictionaryDao::getInstance()->findInfoFloatValue("sawInitSpeed") / kFramesPerSecond;
    sawTouching = false;
    chaseSeconds = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Animations and looks

void ObstaclesBase::playSpecialAnimation()
{
    if (specialWait == 0) {
        playAnimation("wait_1_1", "normal", -1.0f, false, -1.0f);
        return;
    }
    if (!armature) return;
    char name[32];
    std::snprintf(name, sizeof(name), "wait_%d_1", specialWait);
    // A special wait of 3 plays "wait_3_1". It goes straight to the armature, so the protectPlay
    // test in playAnimation does not apply.
    armature->getAnimation()->play(name, -1);
}

void ObstaclesBase::changeColor()
{
    skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr;
    if (!display) return;
    display->runAction(
        engine::TintTo::create(kTintSeconds, battle()->getObstacleColor(MapService::getInstance()->getColorIndex(), 2)));
}

skeleton::AnimationState* ObstaclesBase::playAnimation(const std::string& name, const std::string& group,
                                                       float playTimes, bool force, float fadeInTime)
{
    // "dead" may stand anywhere in the name. Callers must accept null, which here means that
    // nothing was started.
    if (protectPlay == 1 && name.find("dead") == std::string::npos) return nullptr;
    return SpriteBase::playAnimation(name, group, playTimes, force, fadeInTime);
}

void ObstaclesBase::setOpacity(uint8_t opacity)
{
    SpriteBase::setOpacity(opacity);
    if (skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr) display->setOpacity(opacity);
}

// ---------------------------------------------------------------------------------------------
// The frame step

void ObstaclesBase::AI(float dt)
{
    if (!aiStarted) firstStep();
    // A stopped saw takes the obstacle path too, but is not destroyed there; it can only lose its
    // body.
    if (obsId != kSawId || stopMove) {
        leaveWhenPassed();
        return;
    }
    sawStep(dt);
}

void ObstaclesBase::firstStep()
{
    // Set before the group test, so the other groups also pass through here just once per
    // placement.
    aiStarted = true;
    if (group != 1) return;
    if (specialWait < 1) {
        playAnimation("wait_1_2", "normal", -1.0f, false, -1.0f);
    } else {
        changeColor();
    }
}

void ObstaclesBase::leaveWhenPassed()
{
    float height = getPositionY() + mapOffsetY();
    // With a special wait of 1 this adds 3 x 36 = 108, so such an obstacle leaves below -288
    // instead of -180.
    if (obsType == kRaisedType) height += static_cast<float>(specialWait + 2) * kRaisedStep;
    if (obsId == kLongObstacle) {
        if (height + kLongObstacleReach < kRemovalLine) {
            // After destroy the obstacle is out of the battle, so the step ends without touching
            // it again.
            destroy(0.0f);
            return;
        }
    } else if (obsId != kSawId && height < kRemovalLine) {
        destroy(0.0f);
        return;
    }
    const BattleService* controller = battle();
    // At turn 5 groups up to 3 lose their body and group 4 keeps it. Once the battle is won,
    // bodies stay.
    if (group < controller->getGameTurn() - 1 && !controller->getIsWin() && getPhysicsBody()) removeBody();
}

void ObstaclesBase::sawStep(float dt)
{
    const RoleBaseSprite* hero = battle()->getUserRole();
    // Without a living hero past its walk-in the saw neither climbs nor hits, but its sound and
    // animation go on.
    if (hero && !hero->getDeadth() && hero->getRoleState() != ROLE_STATE_WALK_IN) {
        sawClimb(dt);
        sawTouchHero();
    }
    sawSound();
    playAnimation("wait_1_1", "normal", -1.0f, false, -1.0f);
}

void ObstaclesBase::sawClimb(float dt)
{
    DictionaryDao* info = DictionaryDao::getInstance();
    const double frames = static_cast<double>(dt) / static_cast<double>(kFrame);
    const double accel = info->findInfoFloatValue("sawAccSpeed");
    const double back = info->findInfoFloatValue("sawBackSpeed");
    const double cap = info->findInfoFloatValue("sawMaxSpeed") / static_cast<double>(kFramesPerSecond);
    // The speed grows first and then moves the saw. At speed 2 with "sawAccSpeed" 6 and a 0.05 s
    // step, it becomes 2 + 0.1 x 3 = 2.3, if the cap allows, and the elevation rises by 2.3 x 3 =
    // 6.9.
    sawSpeed = static_cast<float>(std::min(sawSpeed + accel / kFramesPerSecond * frames, cap));
    sawElevation += static_cast<float>(sawSpeed * frames);
    // The bottom line in map coordinates: with the map at y -500 it lies at 680.
    const float line = kSawBottomLine - mapOffsetY();
    const float y = getPositionY();
    const float drop = static_cast<float>(back);
    if (sawElevation < line) {
        // Rising is immediate, falling takes one drop per step whatever dt is: for a line at 680
        // and a drop of 5, y 670 becomes 680 and y 700 becomes 695. sawElevation itself stays
        // behind the line until it climbs past or sawMoveToRole lifts it.
        setPositionY(y > line ? y - drop : line);
    } else {
        setPositionY(y > sawElevation ? y - drop : sawElevation);
    }
    chaseSeconds += dt;
    // While the speed is not positive the timer keeps growing, so the report comes with the first
    // moving step after that.
    if (chaseSeconds >= kChaseReportSeconds && sawSpeed > 0.0f) {
        chaseSeconds = 0.0f;
        battle()->reportSaw("chase");
    }
}

void ObstaclesBase::sawTouchHero()
{
    RoleBaseSprite* hero = battle()->getUserRole();
    const bool touching = hero && collisionCheck(hero->getBoundingBox(), 0.0f, engine::Vec2());
    // One contact is one hit, however many steps (or slices of a long frame) it lasts.
    if (touching && !sawTouching) {
        sawTouching = true;
        battle()->reportSaw("hit");
        hero->underAttack(nullptr);
        return;
    }
    // Reached with no contact, this clears the flag and lets the next contact hit again.
    sawTouching = touching;
}

void ObstaclesBase::sawSound()
{
    const float height = getPositionY() + mapOffsetY();
    SoundService* sound = SoundService::getInstance();
    if (loopSoundId == -1) {
        // The loop starts above height 0 and stops below it; at exactly 0 nothing changes. -1
        // marks that no loop is running.
        if (height > 0.0f && battle()->getGameTurn() > 1) loopSoundId = sound->playEffect(kSawLoop, true);
    } else if (height < 0.0f) {
        sound->stopEffect(loopSoundId);
        loopSoundId = -1;
    }
}

void ObstaclesBase::sawMoveToRole()
{
    const float line = kSawBottomLine - mapOffsetY();
    if (sawElevation >= line) return;
    // Only the elevation jumps; the node follows in the next sawClimb.
    sawElevation = line;
    battle()->reportSaw("lifted");
}

// ---------------------------------------------------------------------------------------------
// Leaving the battle

void ObstaclesBase::removeBody()
{
    engine::PhysicsBody* body = getPhysicsBody();
    if (!body) return;
    // The body leaves the world while the node still holds it; after the next line the pointer
    // must not be used.
    body->removeFromWorld();
    setPhysicsBody(nullptr);
}

void ObstaclesBase::destroy(float reason)
{
    // A second call ends here, so the steps below run once per stay in the battle.
    if (isOutOfPlay()) return;
    if (loopSoundId != -1) {
        SoundService::getInstance()->stopEffect(loopSoundId);
        loopSoundId = -1;
    }
    removeBody();
    if (getChildByTag(kExtraChildTag)) removeChildByTag(kExtraChildTag, true);
    // This comes last because the steps above still need the obstacle's members and children.
    leaveBattle(reason);
}
