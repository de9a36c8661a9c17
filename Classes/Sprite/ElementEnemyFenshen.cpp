/*
 * Runs a phantom of an enemy that ends at the first bullet of another camp to touch it. move scans
 * the battle's bullets against its box, takeBullet settles the hit, and onDead plays the ending
 * and schedules destroy. The dead flag ties them together: it ends the scan, bars a second ending
 * and is cleared by resetState for the next life.
 */
#include "Sprite/ElementEnemyFenshen.h"

#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/BattleLink.h"
#include "Trigger/DropElementVO.h"
#include "Util/RefVector.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

constexpr int kSetUpZOrder = 110;
constexpr int kZOrder = 200;
constexpr const char* kDeadKey = "ElementEnemyFenshen::dead";

const RegisterSevice::CreatorSetter kCreator(RegisterSevice::CreatorKind::ElementEnemyFenshen,
                                             &ElementEnemyFenshen::create);

} // namespace

engine::Ref* ElementEnemyFenshen::create(const std::string& key)
{
    auto* phantom = new ElementEnemyFenshen();
    if (phantom->initPhantom(key)) return phantom;
    delete phantom;
    return nullptr;
}

bool ElementEnemyFenshen::initPhantom(const std::string& key)
{
    const std::string lead(CLAZZ);
    // A key that is only the prefix is refused as well, since it leaves no skeleton name.
    if (!engine::Layer::init() || key.size() <= lead.size() || key.compare(0, lead.size(), lead) != 0) return false;
    resName = key.substr(lead.size());
    if (!buildSkeleton(resName, engine::Vec2::ZERO)) return false;
    skeleton::ArmatureDisplay* display = armature->getDisplay();
    const engine::Size box = display->getSlotBoundingBox("slot_body").size;
    setContentSize(box);
    display->setPosition(box.width * 0.5f, 0.0f);
    // The anchor is the bottom centre, and the display is shifted by half the width to match: in a
    // box 100 wide it stands at 50.
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    setIgnoreAnchorPointForPosition(false);
    DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
    setLocalZOrder(kSetUpZOrder);
    return true;
}

void ElementEnemyFenshen::resetState(const DropElementVO& vo)
{
    ElementMoveSprite::resetState(vo);
    if (armature && armature->getDisplay())
        armature->getDisplay()->setScaleX(vo.elementType == DropElementVO::ELEMENT_TYPE_LEFT ? -1.0f : 1.0f);
    group = BattleLink::get().gameTurn() + 1;
    setLocalZOrder(kZOrder);
    dead = false;
    isFenshen = true;
    setCampType(CAMP_ENEMY);
}

void ElementEnemyFenshen::move(float)
{
    RefVector<SpriteBase>* bullets = BattleLink::get().bullets();
    if (!bullets || dead) return;
    const engine::Rect box = getBoundingBox();
    // By index: ending a bullet or the exchange may reach code that changes the list.
    for (std::size_t i = 0; i < bullets->size() && !dead; ++i) {
        SpriteBase* bullet = bullets->at(i);
        if (bullet->getCampType() == getCampType() || !bullet->getBoundingBox().intersectsRect(box)) continue;
        takeBullet(bullet);
    }
}

void ElementEnemyFenshen::takeBullet(SpriteBase* bullet)
{
    // Both are kept alive until the end of the method: erasing the phantom from its enemy's list
    // or ending the bullet may drop the last other reference.
    retain();
    bullet->retain();
    if (enemy) enemy->getPhantoms()->eraseObject(this);
    if (RoleBaseSprite* hero = BattleLink::get().userRole()) {
        // Cleared before nextTurn, so the new turn does not begin with the old target.
        hero->setAttackTarget(nullptr);
        hero->setSameTarget(false);
    }
    // A list entry that is not a BulletBaseSprite gets no onReach, but the hit still ends the
    // phantom.
    if (auto* shot = dynamic_cast<BulletBaseSprite*>(bullet)) shot->onReach();
    BattleLink::get().nextTurn();
    onDead();
    bullet->release();
    release();
}

void ElementEnemyFenshen::onDead()
{
    if (dead) return;
    playAnimation("shadow_1_1", "normal", -1.0f, false, -1.0f);
    dead = true;
    scheduleOnce([this](float) { destroy(0.0f); }, kDeadSeconds, kDeadKey);
}
