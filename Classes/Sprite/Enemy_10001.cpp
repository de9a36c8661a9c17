/*
 * Builds one enemy kind on top of the shared enemy, by two routes. Creation by name allocates an
 * object and runs init, while creation by id draws one from the pool and runs resetState on it.
 * The overrides call the base version and add a small step of their own around it. In init and
 * resetState the base call goes first, so the added steps work with the armature and index as it
 * leaves them.
 */
#include "Sprite/Enemy_10001.h"

#include "Service/Game/DragonBoneManager.h"

engine::Ref* Enemy_10001::create(const std::string& name)
{
    auto* enemy = new Enemy_10001();
    if (!enemy->init(name)) {
        enemy->release();
        return nullptr;
    }
    return enemy;
}

Enemy_10001* Enemy_10001::getForPool(int id)
{
    return takeFromPool<Enemy_10001>(getClassNameById(id));
}

Enemy_10001* Enemy_10001::create(int id, const engine::ValueMap& properties)
{
    Enemy_10001* enemy = getForPool(id);
    if (enemy) enemy->resetState(properties);
    return enemy;
}

void Enemy_10001::putRoleToPool(Enemy_10001* enemy)
{
    putToPool(enemy);
}

bool Enemy_10001::init(const std::string& name)
{
    if (!EnemyBaseSprite::init(name)) return false;
    const auto read = [this](const char* key) {
        const auto found = ownProperties.find(key);
        // A missing key reads as 0, and find, unlike operator[], adds no entry to the map.
        return found == ownProperties.end() ? 0.0f : found->second.asFloat();
    };
    localX = read("x");
    localY = read("y");
    return true;
}

void Enemy_10001::resetState(const engine::ValueMap& properties)
{
    EnemyBaseSprite::resetState(properties);
    resetCount = 0;
    resetSpan = 5.0f;
    resetStep = 1;
    if (armature) DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
    addObject(classKey(CLAZZ, index), this);
}

void Enemy_10001::move(float dt)
{
    // Death is tested before the hit state, so an enemy that is both dead and being hit still gets
    // its death motion.
    if (getDeadth()) {
        deadMove(dt);
        return;
    }
    if (getUnderAttacking()) return;
    EnemyBaseSprite::move(dt);
}

int Enemy_10001::underAttack(AttackNature* attack)
{
    EnemyBaseSprite::underAttack(attack);
    return 1;
}

engine::Rect Enemy_10001::getShapeBoundingBox() const
{
    const engine::Size& size = getContentSize();
    // Only x is shifted: at (200, 50) with size 80 by 100 the box spans x 160 to 240 and y 50 to
    // 150.
    return engine::Rect(getPositionX() - size.width * 0.5f, getPositionY(), size.width, size.height);
}
