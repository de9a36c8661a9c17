/*
 * Gives thrown pieces their common steps, while the physics engine computes the flight. setUp and
 * initResource run once per object; the protected helpers are there for a subclass to call
 * afterwards, and fitToBodySlot does nothing until a skeleton exists. attachShape gives the node
 * its one body and freezeWhenResting takes it away. cutBySaw ends in destroy, so after a true
 * result the caller must not go on with the step as if the piece were in play.
 */
#include "Sprite/ElementPhysicsSprite.h"

#include "Service/Game/DragonBoneManager.h"
#include "Sprite/ObstaclesBase.h"
#include "Trigger/BattleLink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

constexpr int kCategoryBitmask = 1;
constexpr int kCollisionBitmask = 2;
constexpr int kSawEffectZOrder = 250;
constexpr const char* kSawAnimation = "escape_saw_2";
constexpr const char* kSawEffectAnimation = "wait_1_1";

} // namespace

int ElementPhysicsSprite::currentTurn()
{
    return BattleLink::get().gameTurn();
}

bool ElementPhysicsSprite::initResource(const std::string& key, const char* prefix, int zOrder)
{
    const std::string lead(prefix);
    if (!engine::Layer::init()) return false;
    // A key equal to the prefix is refused as well, since it names no skeleton: with the prefix
    // "ab_", "ab_x" yields "x" and "ab_" fails.
    if (key.size() <= lead.size() || key.compare(0, lead.size(), lead) != 0) {
        logOnce("element-key:" + key, "the element key " + key + " does not start with " + lead);
        return false;
    }
    resName = key.substr(lead.size());
    if (!buildSkeleton(resName, engine::Vec2::ZERO)) return false;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    setLocalZOrder(zOrder);
    return true;
}

void ElementPhysicsSprite::fitToBodySlot()
{
    skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr;
    if (!display) return;
    const engine::Size box = display->getSlotBoundingBox("slot_body").size;
    setContentSize(box);
    // A 40 x 20 box puts the display at (20, 10), so the skeleton's origin falls on the centre
    // that the anchor refers to.
    display->setPosition(box.width * 0.5f, box.height * 0.5f);
}

engine::PhysicsBody* ElementPhysicsSprite::attachShape(const std::string& shapeName, float mass, float linearDamping,
                                                       float angularDamping)
{
    engine::PhysicsShapeCache* shapes = engine::PhysicsShapeCache::getInstance();
    engine::PhysicsBody* body = shapes->hasBody(shapeName) ? shapes->createBodyWithName(shapeName) : nullptr;
    if (!body) {
        logOnce("element-shape:" + shapeName, "no body shape " + shapeName + ": the piece flies without a body");
        // A reused piece must not keep the body of an earlier shape when the wanted one is
        // missing.
        if (getPhysicsBody()) setPhysicsBody(nullptr);
        return nullptr;
    }
    body->setCategoryBitmask(kCategoryBitmask);
    body->setCollisionBitmask(kCollisionBitmask);
    // addMass takes a change, not a total: a shape of mass 3 that should weigh 10 gets 7, one of
    // mass 12 gets -2.
    body->addMass(mass - body->getMass());
    body->setLinearDamping(linearDamping);
    body->setAngularDamping(angularDamping);
    setPhysicsBody(body);
    return body;
}

void ElementPhysicsSprite::freezeWhenResting()
{
    engine::PhysicsBody* body = getPhysicsBody();
    // With group 5 and margin 2, turns up to 7 return here and turn 8 is the first in which the
    // piece may freeze.
    if (!body || currentTurn() <= group + freezeMargin) return;
    const engine::Vec2 velocity = body->getVelocity();
    if (velocity.x < 1.0f && velocity.y < 1.0f) setPhysicsBody(nullptr);
}

bool ElementPhysicsSprite::cutBySaw()
{
    const ObstaclesBase* saw = BattleLink::get().sawObs();
    if (!saw || !getBoundingBox().intersectsRect(saw->getBoundingBox())) return false;
    playAnimation(kSawAnimation, "normal", -1.0f, false, -1.0f);
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* effect = bones->buildArmature(kSawEffect);
    skeleton::ArmatureDisplay* display = bones->getDisplay(effect);
    // Without a display, or when the map does not take it, just the effect is dropped; the piece
    // is still destroyed below.
    if (display) {
        display->setLocalZOrder(kSawEffectZOrder);
        display->setPosition(getPosition());
        if (BattleLink::get().addChildToMap(display)) {
            bones->addClock(effect, DragonBoneManager::CLOCK_ROLE);
            effect->getAnimation()->play(kSawEffectAnimation, 0);
            display->runAction(
                engine::Sequence::create(engine::DelayTime::create(kSawEffectSeconds), engine::RemoveSelf::create()));
        }
    }
    // Reason 0 leaves the filing to the battle's merge, where 7 would file the piece at once.
    destroy(0.0f);
    return true;
}

void ElementPhysicsSprite::destroy(float reason)
{
    // Passing true makes these pieces leave their parent, unlike the elements that stay attached
    // while idle.
    endLife(reason, true);
}

engine::Ref* ElementPhysicsSprite::setUp(ElementPhysicsSprite* piece, const std::string& key, const char* prefix,
                                         int zOrder)
{
    if (piece->initResource(key, prefix, zOrder)) return piece;
    delete piece;
    return nullptr;
}
