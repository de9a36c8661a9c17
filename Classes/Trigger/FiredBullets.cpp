/*
 * Turns the shot in an event into delayed bullets and fires each one when its time comes. exec
 * follows a chain of volleys: volleyOf finds the row, chooseAngle settles the direction,
 * queueVolley adds one retained copy per bullet and chainNext supplies the next shot. The
 * scheduler calls move, which counts the delays down and passes due bullets to
 * BulletBaseSprite::att. preload follows the same kind of chain to load the bullets ahead of time.
 */
#include "Trigger/FiredBullets.h"

#include "Model/ActionFiredBulletsInfo.h"
#include "Model/TriggerInfo.h"
#include "Reflect/DynamicClass.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/BulletVO.h"
#include "Trigger/GameEvent.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace {

// Together with the object's address this key names the scheduled callback, so init and the
// destructor must use the same one.
const char* const kMoveKey = "FiredBullets::move";
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// The volley action's name is entered when the library loads, and its class is what the
// start-up registration's "FiredBullets" name makes.
struct FiredBulletsRegistrar {
    FiredBulletsRegistrar()
    {
        RegisterSevice::setCreator(RegisterSevice::CreatorKind::FiredBullets, &FiredBullets::create);
        static DynamicClass* registrar = new DynamicClass("FiredBullets", &FiredBullets::create);
        (void)registrar;
    }
};
const FiredBulletsRegistrar kRegistrar;

// A facing angle: 180 - a for an attacker facing left (x scale not above 0), else a; a negative
// result gets 360 added.
float facingAngle(float a, const BulletVO* shot)
{
    // With no attack nature or no attacker the angle is taken as facing right. Facing left, 30
    // becomes 150, and 200 becomes -20 and then 340.
    const AttackNature* nature = shot->getAttackNature();
    const SpriteBase* attacker = nature ? nature->getAttacker() : nullptr;
    float angle = attacker && attacker->getScaleX() <= 0.0f ? 180.0f - a : a;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

} // namespace

engine::Ref* FiredBullets::create(const std::string& name)
{
    // The action is not put into the release pool, so the caller receives the initial reference.
    auto* action = new FiredBullets();
    action->init(name);
    return action;
}

FiredBullets::~FiredBullets()
{
    // The scheduled lambda captures this, so it must be removed before the object goes; bullets
    // still waiting are then released unfired.
    engine::Director::getInstance()->getScheduler()->unschedule(kMoveKey, this);
    clearQueue();
}

bool FiredBullets::init(const std::string& name)
{
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { move(dt); }, this, 0.0f, false,
                                                              kMoveKey);
    return true;
}

ActionFiredBulletsInfo* FiredBullets::findVolley(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    return dynamic_cast<ActionFiredBulletsInfo*>(
        service->findUniqueByProperty(ActionFiredBulletsInfo::CLAZZ, "id", id, nullptr, true));
}

ActionFiredBulletsInfo* FiredBullets::volleyOf(GameEvent* event, BulletVO* shot)
{
    // The shot's own volley wins. The event's trigger row is consulted only without one, and with
    // neither the result is null, which ends exec.
    if (ActionFiredBulletsInfo* own = shot->getActionFiredBulletsInfo()) return own;
    const auto* row = dynamic_cast<const TriggerInfo*>(event->getObjectData("triggerInfo"));
    if (!row) return nullptr;
    ActionFiredBulletsInfo* stored = findVolley(row->getActionId());
    return dynamic_cast<ActionFiredBulletsInfo*>(getObjectWithMapInfo(event, stored));
}

void FiredBullets::exec(GameEvent* event)
{
    if (!event) return;
    auto* shot = dynamic_cast<BulletVO*>(event->getObjectData("bulletVo"));
    // The volleys fired by this call, by id: a chain that comes back to one of them ends.
    std::set<int> fired;
    while (shot) {
        ActionFiredBulletsInfo* volley = volleyOf(event, shot);
        if (!volley) return;
        // Checked before anything is queued, so in a chain 1, 2, 1 the volleys 1 and 2 are each
        // queued once.
        if (!fired.insert(volley->getId()).second) {
            ENGINE_TRACE("volley %d chains back to itself; the chain ends", volley->getId());
            return;
        }
        // The angle must be settled before queueVolley, which adds it to every bullet's offset.
        chooseAngle(shot, volley);
        queueVolley(shot, volley);
        engine::EventTap::getInstance()->emit(
            "shot", {{"angle", engine::Value(shot->getR())}, {"volley", engine::Value(volley->getId())}});
        shot = chainNext(event, shot, volley);
    }
}

void FiredBullets::chooseAngle(BulletVO* shot, const ActionFiredBulletsInfo* volley)
{
    // The exact comparison works because -1 is a marker that a float holds without rounding.
    if (shot->getR() != -1.0f) return;
    shot->setR(facingAngle(static_cast<float>(volley->getAttackAngle()), shot));
}

void FiredBullets::queueVolley(BulletVO* shot, ActionFiredBulletsInfo* volley)
{
    engine::Random* random = engine::Random::getInstance();
    const float step = static_cast<float>(volley->getBulletAngle());
    const int count = volley->getBulletCount();
    // Half the fan's total width, which centres the fan on the shot's angle. Three bullets 10
    // degrees apart get 10, 0 and -10 before the random part; a single bullet gets 0.
    const float half = step * static_cast<float>(count - 1) * 0.5f;
    const int jitter = volley->getRandomOffsetAngle();
    const int spread = volley->getMaxOffestY();
    for (int i = 0; i < count; ++i) {
        BulletVO* copy = BulletVO::createWithOther(shot);
        const int j = random->nextInt(-(jitter + 1), jitter + 1);
        const float offset = half - step * static_cast<float>(i) + static_cast<float>(j);
        // Milliseconds from now: an attack delay of 100 and a bullet delay of 50 give 100, 150,
        // 200.
        const int delay = volley->getAttackDelay() + i * volley->getBulletDelay();
        // createWithOther leaves group and speed at 0, so both are set here.
        copy->setGroup(shot->getGroup());
        copy->setR(offset + shot->getR());
        copy->setSpeed(volley->getFlightSpeed());
        const int k = spread > 0 ? random->nextInt(0, spread) : 0;
        // Centres the sideways shift: with a spread of 10, k = 2 gives 3 and k = 7 gives -2.
        const double side = static_cast<double>(spread / 2 - k);
        // Adding 90 degrees makes the shift perpendicular to the flight, so a bullet flying at 0
        // degrees is moved only in y.
        const double theta = (static_cast<double>(copy->getR()) + 90.0) * kDegreesToRadians;
        const engine::Vec2& from = shot->getStartPoint();
        copy->setStartPoint(engine::Vec2(static_cast<float>(from.x + std::cos(theta) * side),
                                         static_cast<float>(from.y + std::sin(theta) * side)));
        // The shot may carry no volley of its own when the row came from the trigger, so the copy
        // is given the one in use.
        copy->setActionFiredBulletsInfo(volley);
        // The copy comes from the release pool and must outlast it; move or clearQueue gives this
        // reference back.
        copy->retain();
        queue.push_back({copy, delay});
    }
}

// The follow-up volley starts where the shot started (the shooter's muzzle) and flies at the sum
// of the two rows' "attackAngle", turned to the attacker's facing as a volley's own angle is.
BulletVO* FiredBullets::chainNext(GameEvent* event, BulletVO* shot, const ActionFiredBulletsInfo* volley)
{
    const int nextId = volley->getTriggerFiredBulletsId();
    if (nextId <= 0) return nullptr;
    ActionFiredBulletsInfo* stored = findVolley(nextId);
    if (!stored) {
        ENGINE_TRACE("volley %d chains to %d, which has no row", volley->getId(), nextId);
        return nullptr;
    }
    auto* chained = new ActionFiredBulletsInfo(*stored);
    chained->autorelease();
    BulletVO* next = BulletVO::createWithOther(shot);
    // Only the two neighbouring rows are added, not the whole chain: attack angles 10, 20 and 30
    // give follow-ups at 30 and 50, facing right.
    next->setR(facingAngle(static_cast<float>(chained->getAttackAngle() + volley->getAttackAngle()), shot));
    // With its volley set, the next pass of exec takes this row directly and does not return to
    // the trigger's.
    next->setActionFiredBulletsInfo(chained);
    event->addObjectData("bulletVo", next);
    return next;
}

void FiredBullets::move(float dt)
{
    // Fired after the walk: a bullet's reset may reach code that queues further volleys.
    std::vector<BulletVO*> due;
    for (auto it = queue.begin(); it != queue.end();) {
        // The cast drops the fraction, so each step rounds a positive remainder down: 100 less
        // 16.67 leaves 83. A delay of 0 falls due on the first call.
        it->delay = static_cast<int>(static_cast<float>(it->delay) - dt * 1000.0f);
        if (it->delay > 0) {
            ++it;
            continue;
        }
        // The queue's reference passes to the local list, so erasing the entry releases nothing.
        due.push_back(it->bullet);
        it = queue.erase(it);
    }
    for (BulletVO* bullet : due) {
        BulletBaseSprite::att(bullet);
        // Released only after att has used the bullet.
        bullet->release();
    }
}

void FiredBullets::clearQueue()
{
    // The queue is emptied before the releases, so code they may reach does not find entries that
    // are being let go.
    std::vector<Pending> old;
    old.swap(queue);
    for (Pending& entry : old)
        entry.bullet->release();
}

void FiredBullets::loadStaticTex(int id)
{
    // Without a property map the rows are used as stored.
    preload(id, nullptr);
}

void FiredBullets::loadTex(int id)
{
    loadStaticTex(id);
}

void FiredBullets::loadTex(int id, engine::ValueMap& propertyMap)
{
    preload(id, &propertyMap);
}

void FiredBullets::preload(int id, engine::ValueMap* propertyMap)
{
    std::set<int> visited;
    // The loop ends when an id comes up a second time, so a circular chain cannot run forever.
    for (int next = id; visited.insert(next).second;) {
        ActionFiredBulletsInfo* row = findVolley(next);
        // With a property map, both the bullet id and the next volley id are read from the row
        // this returns.
        if (row && propertyMap) row = dynamic_cast<ActionFiredBulletsInfo*>(row->getObjectWithMapInfo(*propertyMap));
        if (!row) return;
        BulletBaseSprite::loadById(row->getBulletId());
        next = row->getTriggerFiredBulletsId();
        if (next <= 0) return;
    }
}
