/*
 * Reads a hit step from JSON and deals it to the current enemy as an attack by the battle's user
 * role. Parsing checks the kinds of the fields; performing picks the hit point, fills an
 * AttackNature and passes it to the enemy, whose return value becomes "accepted".
 */
#include "EnemyHits.h"

#include "JsonFile.h"

#include "Service/Game/BattleService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "engine/base/EventTap.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"

bool parseEnemyHit(const rapidjson::Value& item, EnemyHit& out, std::string& error)
{
    const rapidjson::Value* damage = jsonMember(item, "damage");
    if (!damage || !damage->IsNumber()) {
        error = "a hit step needs a number \"damage\"";
        return false;
    }
    out.damage = static_cast<float>(damage->GetDouble());
    const rapidjson::Value* head = jsonMember(item, "head");
    const rapidjson::Value* bullet = jsonMember(item, "bullet");
    const rapidjson::Value* angle = jsonMember(item, "angle");
    // Absent fields pass. IsInt refuses 45.0 as well as 45.5, because rapidjson holds both as
    // doubles.
    if ((head && !head->IsBool()) || (bullet && !bullet->IsInt()) || (angle && !angle->IsInt())) {
        error = "\"head\" must be true or false, \"bullet\" and \"angle\" whole numbers";
        return false;
    }
    // A missing "head" sets false, while a missing "bullet" or "angle" leaves what the struct
    // held: 30001 and 0 in a fresh one.
    out.head = head && head->GetBool();
    if (bullet) out.bullet = bullet->GetInt();
    if (angle) out.angle = angle->GetInt();
    return true;
}

namespace {

engine::Vec2 hitPointOn(const EnemyBaseSprite& enemy, bool head)
{
    const skeleton::Bone* top = enemy.getArmature() ? enemy.getArmature()->getBone("touBone") : nullptr;
    // The bone's height is added to the enemy's own position: an enemy at y 200 with the bone at
    // 80 is hit at 281. The x is the enemy's, not the bone's. Without an armature or that bone, a
    // head hit falls back to the box centre.
    if (head && top) return engine::Vec2(enemy.getPositionX(), enemy.getPositionY() + top->getGlobalPosition().y + 1.0f);
    const engine::Rect box = enemy.getBoundingBox();
    return engine::Vec2(box.getMidX(), box.getMidY());
}

} // namespace

void performEnemyHit(const EnemyHit& request)
{
    BattleService* battle = BattleService::getInstance();
    EnemyBaseSprite* enemy = battle->getEnemy();
    engine::Value target;
    bool accepted = false;
    if (enemy) {
        // The key first: a death may hand the enemy back to the pool.
        target = engine::Value(enemy->getClassName());
        AttackNature* nature = AttackNature::create(request.damage, battle->getUserRole());
        nature->setBulletId(request.bullet);
        nature->setAttackAngle(request.angle);
        nature->setHitPoint(hitPointOn(*enemy, request.head));
        // The enemy may be let go while it handles the hit; this reference keeps it valid until
        // underAttack returns.
        enemy->retain();
        accepted = enemy->underAttack(nature) != 0;
        enemy->release();
    }
    engine::EventTap::getInstance()->emit("hit", {{"target", target}, {"accepted", engine::Value(accepted)}});
}
