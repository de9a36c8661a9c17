/*
 * Runs a projectile from firing to removal. att pairs a description with its data row and takes a
 * bullet from the pool; resetState then puts it on the map and copies the flight numbers. From
 * there move advances it step by step, or a bezier action does so for curved rows. Skeleton events
 * and contacts go to the behaviours, which can call back into attRole to deal a hit or onReach to
 * stop. onReach only hides the bullet and schedules destroy, so the reached and destroyed flags
 * make late calls return early.
 */
#include "Sprite/BulletBaseSprite.h"

#include "Model/ActionFiredBulletsInfo.h"
#include "Model/BulletHaveActionInfo.h"
#include "Model/BulletInfo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletAction.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/BattleLink.h"
#include "Trigger/BulletVO.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/MotionStreak.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kDestroyKey = "BulletBaseSprite::destroy";
const char* const kBoundingSlot = "slot_boundingBox";
// One frame at 60 per second. Speeds, gravity and acceleration are expressed per such frame, and
// stepFormula scales them by the real frame length.
constexpr float kFrameTime = 0.016666668f;
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr int kZOrder = 91;
constexpr int kParticleZOrder = 999;
// Heroes whose bullets take their size from the skeleton's bounding-box slot.
constexpr int kBoxedHeroes[] = {10503, 10504, 10602, 10603, 10606, 10704, 10705, 11304};

// The start-up registration's "Bullet_<id>" names make bullets.
struct BulletRegistrar {
    BulletRegistrar()
    {
        RegisterSevice::setCreator(RegisterSevice::CreatorKind::BulletBaseSprite, &BulletBaseSprite::create);
    }
};
// Constructing this object during static initialisation is what registers the creator; nothing
// reads it afterwards.
const BulletRegistrar kRegistrar;

// Rows are released through engine::Ref: BulletInfo's own release() does nothing.
void holdRow(BulletInfo*& slot, BulletInfo* row)
{
    if (slot == row) return;
    engine::Ref* added = row;
    engine::Ref* dropped = slot;
    if (added) added->retain();
    slot = row;
    if (dropped) dropped->release();
}

// Null when the service is absent, no row has the id, or the record is of another type, because
// dynamic_cast passes null through.
BulletInfo* findBulletRow(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    return dynamic_cast<BulletInfo*>(service->findUniqueByProperty(BulletInfo::CLAZZ, "id", id, nullptr, true));
}

// Tests the player's current hero, not the attacker. Without a hero or its row the answer is false
// and bullets keep their default 5 by 5 size.
bool boxedHero()
{
    const RoleBaseSprite* hero = BattleLink::get().userRole();
    const RoleInfo* row = hero ? hero->getRoleInfo() : nullptr;
    if (!row) return false;
    for (const int heroId : kBoxedHeroes) {
        if (row->getId() == heroId) return true;
    }
    return false;
}

} // namespace

// The kind is parsed from the digits after the prefix: "Bullet_37010" gives 37010. A key without
// the prefix gives 0, which init refuses.
engine::Ref* BulletBaseSprite::create(const std::string& key)
{
    auto* bullet = new BulletBaseSprite();
    bullet->className = key;
    const std::size_t prefix = std::strlen(CLAZZ);
    const int kind = key.compare(0, prefix, CLAZZ) == 0 ? std::atoi(key.c_str() + prefix) : 0;
    if (!bullet->init(kind)) ENGINE_TRACE("bullet %s could not be set up", key.c_str());
    return bullet;
}

void BulletBaseSprite::loadById(int id)
{
    const BulletInfo* row = findBulletRow(id);
    if (!row) return;
    const std::string& res = row->getRes();
    if (!res.empty() && res != "0") {
        DragonBoneManager* manager = DragonBoneManager::getInstance();
        // Shared resources are requested before the skeleton's own files. A resource name of "0"
        // counts as none, just like an empty one.
        if (!row->getPubRes().empty()) manager->loadPublicRes(row->getPubRes(), res.c_str());
        char path[256];
        std::snprintf(path, sizeof(path), "bullet/%s/%s", res.c_str(), res.c_str());
        manager->loadRes(path, res.c_str());
    }
    DataBaseService* service = DataBaseService::getInstance();
    ModelList* rows = service ? service->findByPropetry(BulletHaveActionInfo::CLAZZ, "bulletId", id) : nullptr;
    if (!rows) return;
    for (ModelBase* record : *rows) {
        auto* have = dynamic_cast<BulletHaveActionInfo*>(record);
        // These behaviours have no owner and serve only to preload, so a loadTex override must not
        // rely on getOwner. They are not retained here and go away with the release pool.
        if (BulletAction* action = have ? BulletAction::create(have, nullptr) : nullptr) action->loadTex();
    }
}

BulletBaseSprite* BulletBaseSprite::getBulletForPool(int id)
{
    return takeFromPool<BulletBaseSprite>(classKey(CLAZZ, id));
}

void BulletBaseSprite::putBulletToPool(BulletBaseSprite* bullet)
{
    putToPool(bullet);
}

// The order matters: the row decides which pool key to ask for, and resetState must store the
// description and set the start position before startCurve reads the one and moves from the other.
BulletBaseSprite* BulletBaseSprite::att(BulletVO* vo)
{
    if (!vo) return nullptr;
    if (!vo->getBulletInfo()) {
        const ActionFiredBulletsInfo* volley = vo->getActionFiredBulletsInfo();
        if (volley) vo->setBulletInfo(findBulletRow(volley->getBulletId()));
    }
    const BulletInfo* row = vo->getBulletInfo();
    if (!row) {
        ENGINE_TRACE("a bullet without a bullet row is not fired");
        return nullptr;
    }
    BulletBaseSprite* bullet = getBulletForPool(row->getId());
    if (!bullet) return nullptr;
    // From here the bullet keeps the pool's reference itself. destroy gives it back once, guarded
    // by these two flags, so both are set before the flight begins.
    bullet->ownsSelf = true;
    bullet->destroyed = false;
    bullet->resetState(vo);
    bullet->group = vo->getGroup();
    if (row->getCurve() != 0) bullet->startCurve();
    return bullet;
}

BulletBaseSprite::~BulletBaseSprite()
{
    // The scheduled callback captures a bare pointer to this bullet, so it must not outlive the
    // object.
    getScheduler()->unschedule(kDestroyKey, this);
    for (BulletAction* action : actions)
        action->release();
    actions.clear();
    engine::safeRelease(bulletVO);
    engine::safeRelease(streak);
    engine::safeRelease(particle);
    holdRow(info, nullptr);
}

// Each step builds on the one before: the row names the skeleton, the skeleton supplies the
// bounding slot, and the behaviours receive a bullet that already has its display and size.
bool BulletBaseSprite::init(int kind)
{
    if (kind == 0) return false;
    id = kind;
    moveSpeed = 1.0f;
    ay = 0.0f;
    spareNumber = 0.0f;
    collision = false;
    spareFlag = false;
    setContentSize(engine::Size(5.0f, 5.0f));
    holdRow(info, findBulletRow(kind));
    if (info) buildDisplay(info->getRes());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    if (boxedHero()) fitToBoundingSlot();
    createActions();
    isAttacked = false;
    setAttBullet(true);
    setProperty("id", DataType::INT, &id, "");
    return true;
}

// Leaves the bullet without a skeleton when the name is empty or "0", or when no display can be
// built; the other methods therefore test armature before using it. The display sits at 2.5, 2.5,
// the centre of the default 5 by 5 content size.
void BulletBaseSprite::buildDisplay(const std::string& res)
{
    if (res.empty() || res == "0") return;
    DragonBoneManager* manager = DragonBoneManager::getInstance();
    skeleton::Armature* built = manager->buildArmature(res);
    skeleton::ArmatureDisplay* display = manager->getDisplay(built);
    if (!display) return;
    display->setScale(1.0f);
    display->setPosition(engine::Vec2(2.5f, 2.5f));
    addChild(display);
    setArmature(built);
    engine::EventDispatcher* events = display->getArmatureEventDispatcher();
    events->setEnabled(true);
    // The listeners capture this without retaining it, so the display's dispatcher must not fire
    // them once the bullet is gone.
    events->addCustomEventListener(skeleton::EventObject::COMPLETE,
                                   [this](engine::EventCustom* event) { animationEventHandler(event); });
    events->addCustomEventListener(skeleton::EventObject::FRAME_EVENT,
                                   [this](engine::EventCustom* event) { frameEventHandler(event); });
}

// Takes the content size from the slot and centres the display in it again: a 40 by 20 box puts
// the display at 20, 10. Without a display the size stays as it was.
void BulletBaseSprite::fitToBoundingSlot()
{
    skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr;
    if (!display) return;
    const engine::Rect box = display->getSlotBoundingBox(kBoundingSlot);
    setContentSize(box.size);
    display->setPosition(engine::Vec2(box.size.width * 0.5f, box.size.height * 0.5f));
}

// Rows whose behaviour cannot be made are skipped, so the list may be shorter than the row set.
// Each retain here is matched by a release in the destructor.
void BulletBaseSprite::createActions()
{
    DataBaseService* service = DataBaseService::getInstance();
    ModelList* rows = service ? service->findByPropetry(BulletHaveActionInfo::CLAZZ, "bulletId", id) : nullptr;
    if (!rows) return;
    for (ModelBase* record : *rows) {
        auto* have = dynamic_cast<BulletHaveActionInfo*>(record);
        BulletAction* action = have ? BulletAction::create(have, this) : nullptr;
        if (!action) continue;
        action->retain();
        actions.push_back(action);
    }
}

BulletInfo* BulletBaseSprite::flightRow() const
{
    BulletInfo* own = bulletVO ? bulletVO->getBulletInfo() : nullptr;
    return own ? own : info;
}

// Rebuilds the per-flight state. The description is stored first because flightRow reads it, and
// the position is set before resetLook because a streak is placed at the bullet's position.
void BulletBaseSprite::resetState(BulletVO* vo)
{
    engine::assignRetained(bulletVO, vo);
    for (BulletAction* action : actions)
        action->resetState();
    if (BattleLink::get().gaming()) {
        // The parent may hold the only other reference; keep the bullet while it moves.
        retain();
        removeFromParentAndCleanup(false);
        BattleLink::get().addChildToMap(this);
        BattleLink::get().addBullet(this);
        release();
    }
    const ActionFiredBulletsInfo* volley = vo ? vo->getActionFiredBulletsInfo() : nullptr;
    const BulletInfo* row = flightRow();
    AttackNature* nature = vo ? vo->getAttackNature() : nullptr;
    const SpriteBase* attacker = nature ? nature->getAttacker() : nullptr;
    if (volley) setScale(static_cast<float>(volley->getBulletScale()) / 100.0f);
    // The flip follows setScale, which writes both axes and would otherwise wipe out the sign.
    if (attacker && attacker->getScaleX() < 0.0f && row && row->getNeedTurn() != 0) setScaleY(-getScaleY());
    // Fills in only what the hit leaves open: impact 0, angle -1 and bullet id 0 count as unset. A
    // hit that arrives with impact 5 keeps it, whatever the volley says.
    if (nature) {
        if (nature->getImpact() == 0.0f && volley) nature->setImpact(static_cast<float>(volley->getImpact()));
        if (nature->getAttackAngle() == -1) nature->setAttackAngle(static_cast<int>(vo->getR()));
        if (nature->getBulletId() == 0 && row) nature->setBulletId(row->getId());
    }
    ay = 0.0f;
    spareNumber = 0.0f;
    disappear = row ? row->getDisappear() : 0;
    moveSpeed = vo ? vo->getSpeed() : 0.0f;
    type = row ? row->getBulletType() : 0;
    setPosition(vo ? vo->getStartPoint() : engine::Vec2::ZERO);
    setScaleX(vo && vo->getR() == 180.0f ? -1.0f : 1.0f);
    setLocalZOrder(kZOrder);
    reached = false;
    isAttacked = false;
    // Without a known attacker the bullet counts as the enemy's.
    setCampType(attacker && attacker->getCampType() == CAMP_ROLE ? CAMP_ROLE : CAMP_ENEMY);
    resetLook(row);
    setVisible(true);
}

// Makes the bullet visible again after onReach may have hidden its display. Old display actions
// are stopped first so that an earlier fade cannot compete with the new 0.03 second one.
void BulletBaseSprite::resetLook(const BulletInfo* row)
{
    skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr;
    if (display) {
        display->setVisible(true);
        display->setOpacity(0);
        display->stopAllActions();
        display->runAction(engine::FadeIn::create(0.03f));
    }
    playAnimation("wait_1_1", "normal", -1.0f, false, -1.0f);
    setOpacity(255);
    // destroy takes the armature off this clock again.
    if (armature) DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ROLE);
    if (row && !row->getStreakImg().empty()) resetStreak(row->getStreakImg());
    if (row && !row->getParticle().empty()) resetParticle(row->getParticle());
}

// The streak is created once and then reused. It is a child of the map, not of the bullet, so it
// does not follow by itself: move has to copy the position at every step.
void BulletBaseSprite::resetStreak(const std::string& image)
{
    if (streak) {
        streak->setVisible(true);
        streak->reset();
    } else {
        engine::assignRetained(streak,
                               engine::MotionStreak::create(0.3f, 1.0f, 5.0f, engine::Color3B(255, 255, 255), image));
        BattleLink::get().addChildToMap(streak);
    }
    streak->setPosition(getPosition());
}

// Unlike the streak, the effect is rebuilt for each flight. As a child at the centre of the
// content size it travels with the bullet, and the extra reference held here is dropped in destroy
// or at the next reset.
void BulletBaseSprite::resetParticle(const std::string& name)
{
    if (particle) {
        particle->removeFromParentAndCleanup(true);
        engine::safeRelease(particle);
    }
    char file[256];
    std::snprintf(file, sizeof(file), "armature/effect/%s.plist", name.c_str());
    engine::assignRetained(particle, static_cast<engine::ParticleSystem*>(engine::ParticleSystemQuad::create(file)));
    particle->setPosition(engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(particle, kParticleZOrder);
}

// The curved flight: a cubic path from the start point S to the aimed point E, its control
// points a quarter and a half of the way across (x) and raised by the same amounts of the
// horizontal distance, so the bullet is lobbed upwards in both directions and lands on E. It
// lasts distance(S, E) / (speed * 60) seconds; its end ends the flight.
void BulletBaseSprite::startCurve()
{
    const engine::Vec2 start = bulletVO->getStartPoint();
    const engine::Vec2 delta = bulletVO->getEndPoint() - start;
    const float lift = std::fabs(delta.x);
    engine::BezierConfig path;
    // BezierBy takes offsets from the current position, hence delta and not the end point. For S
    // 100, 50 and E 500, 50 the control offsets are 100, 100 and 200, 200, and the end offset is
    // 400, 0.
    path.controlPoint1 = engine::Vec2(delta.x * 0.25f, lift * 0.25f);
    path.controlPoint2 = engine::Vec2(delta.x * 0.5f, lift * 0.5f);
    path.endPosition = delta;
    const float speed = bulletVO->getSpeed();
    const float distance = delta.length();
    // The factor 60 turns a speed per frame into one per second: 400 units at speed 10 take about
    // 0.67 seconds. A speed of zero or less gives duration 0 instead of a division by zero.
    const float duration = speed > 0.0f ? distance / (speed * 60.0f) : 0.0f;
    runAction(engine::Sequence::create(engine::BezierBy::create(duration, path),
                                       engine::CallFunc::create([this] { onReach(); })));
}

// Behaviours run first, so a speed or ay they change already counts in this step. A curved bullet
// is moved by its running action, and here only its streak and the screen test are brought up to
// date.
void BulletBaseSprite::move(float dt)
{
    if (!isVisible() || reached) return;
    for (BulletAction* action : actions)
        action->move(dt);
    const BulletInfo* row = flightRow();
    if (!row || row->getCurve() == 0) stepFormula(dt, row);
    if (streak) streak->setPosition(getPosition());
    checkRemove();
}

// f is the step measured in 60 Hz frames, which keeps the speed independent of the frame rate.
// Velocities are updated before the position: with f 2, R 0, speed 10, gravity 0.5 and ay 0, ay
// becomes -1, x grows by 20 and y drops by 2. Without a row, gravity and acceleration are 0.
void BulletBaseSprite::stepFormula(float dt, const BulletInfo* row)
{
    const double f = static_cast<double>(dt) / static_cast<double>(kFrameTime);
    const float R = bulletVO ? bulletVO->getR() : 0.0f;
    const double radians = static_cast<double>(R) * kDegreesToRadians;
    ay = static_cast<float>(ay - (row ? row->getGravity() : 0.0f) * f);
    moveSpeed = static_cast<float>(moveSpeed + (row ? row->getAcceleration() : 0.0f) * f);
    const engine::Vec2& at = getPosition();
    const float x = static_cast<float>(at.x + std::cos(radians) * moveSpeed * f);
    const float y = static_cast<float>(at.y + std::sin(radians) * moveSpeed * f + ay * f);
    // Engine rotation runs clockwise while R runs counter-clockwise, hence the minus sign below.
    // Past 90 degrees the picture is mirrored instead of turned upside down: R 135 becomes a
    // mirrored bullet rotated by 45, pointing up and to the left.
    if (R > 90.0f) {
        setRotation(180.0f - R);
        setScaleX(-1.0f);
    } else {
        setRotation(-R);
    }
    setPosition(engine::Vec2(x, y));
}

// The position is relative to the map, so the map's offset is added to get screen coordinates.
// With the map at x -1000, a bullet at 1950 is at 950 on screen, past the right bound, and its
// flight ends.
void BulletBaseSprite::checkRemove()
{
    const engine::Vec2 screen = getPosition() + BattleLink::get().getMapPosition();
    if (screen.x < kLeaveLeft || screen.x > kLeaveRight || screen.y < kLeaveBottom) onReach();
}

// Several paths can end the same flight, such as a contact, the screen test or the end of the
// curve; the first one wins. The object stays alive for the delay because it still holds its own
// reference.
void BulletBaseSprite::onReach()
{
    if (!isVisible() || reached) return;
    isAttacked = false;
    reached = true;
    if (skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr) display->setVisible(false);
    setVisible(false);
    setRotation(0.0f);
    if (!getScheduler()->isScheduled(kDestroyKey, this)) {
        getScheduler()->scheduleOnce([this](float) { destroy(0.0f); }, this, kDestroyDelay, kDestroyKey, false);
    }
    BattleService::getInstance()->getRemoveArray()->pushBackOnce(this);
    BattleLink::get().addToDestroyList(this);
}

void BulletBaseSprite::destroy(float reason)
{
    if (destroyed) return;
    destroyed = true;
    // Leaving the lists, the parent and ownsSelf can each drop a reference. This temporary one
    // keeps the object valid until the last line, which may delete it, so nothing may touch
    // members after that.
    retain();
    getScheduler()->unschedule(kDestroyKey, this);
    stopAllActions();
    if (armature) DragonBoneManager::getInstance()->removeClock(armature);
    BattleLink::get().removeFromDestroyList(this);
    if (reason != kTearDownReason) BattleService::getInstance()->getRemoveArray()->pushBackOnce(this);
    setVisible(false);
    // The streak hangs on the map, so removing the bullet's own children would leave it behind.
    if (streak) {
        streak->removeFromParentAndCleanup(true);
        engine::safeRelease(streak);
    }
    engine::safeRelease(particle);
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    if (ownsSelf) {
        ownsSelf = false;
        release();
    }
    release();
}

// A behaviour may end up dropping references to this bullet, so it is retained while its list is
// being walked. The other dispatchers below do the same.
void BulletBaseSprite::animationEventHandler(engine::EventCustom* event)
{
    retain();
    for (BulletAction* action : actions)
        action->animationEventHandler(event);
    release();
}

void BulletBaseSprite::frameEventHandler(engine::EventCustom* event)
{
    retain();
    for (BulletAction* action : actions)
        action->frameEventHandler(event);
    release();
}

// The hero has no first-contact lock as enemies do: contacts keep reaching the behaviours until
// one of them ends the flight.
void BulletBaseSprite::onCollision(RoleBaseSprite* hero, engine::Rect box, int part, bool flag)
{
    if (!isVisible() || reached) return;
    retain();
    for (BulletAction* action : actions)
        action->onCollision(hero, box, part, flag);
    release();
}

void BulletBaseSprite::onCollisionEnemy(EnemyBaseSprite* enemy, engine::Rect box, int part, bool flag)
{
    if (!isVisible() || reached || isAttacked) return;
    // Set before the behaviours run, so a further enemy contact is ignored until something clears
    // the flag, as resetState does.
    isAttacked = true;
    if (id == kNatureBulletId) {
        const AttackNature* nature = bulletVO ? bulletVO->getAttackNature() : nullptr;
        // With BulletCollisionAction a part of 1 ends the flight, so turning it into 0 lets this
        // kind fly on after the contact.
        if (!nature || nature->getNatureType() != kNatureTypeKeepsPart) part = 0;
    }
    retain();
    for (BulletAction* action : actions)
        action->onCollisionEnemy(enemy, box, part, flag);
    release();
}

int BulletBaseSprite::attRole(RoleBaseSprite* hero, bool flag)
{
    return hurt(hero);
}

int BulletBaseSprite::attRole(EnemyBaseSprite* enemy, bool flag)
{
    return hurt(enemy);
}

// Shared by both attRole overloads, which ignore their flag. The hit point is written first
// because underAttack receives the same nature object, and the event goes out before the target
// reacts.
int BulletBaseSprite::hurt(SpriteBase* target)
{
    AttackNature* nature = bulletVO ? bulletVO->getAttackNature() : nullptr;
    if (!target || !nature) return 0;
    nature->setHitPoint(getPosition());
    engine::EventTap::getInstance()->emit(
        "bullet_hit", {{"target", engine::Value(target->getClassName())}, {"point", engine::EventTap::pointValue(getPosition())}});
    return target->underAttack(nature);
}
