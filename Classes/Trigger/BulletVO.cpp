/*
 * Builds shot descriptions and keeps the reference counts of the three objects they share. The
 * factories go through the setters, and setters and destructor alike end in hold, so counting
 * happens in one place.
 */
#include "Trigger/BulletVO.h"

#include "Model/ActionFiredBulletsInfo.h"
#include "Model/BulletInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Sprite/AttackNature.h"

namespace {

// Holds `value` in `slot` through engine::Ref, so that every retain has its release (BulletInfo's
// own release() does nothing and must not be reached here).
template <typename T> void hold(T*& slot, T* value)
{
    if (slot == value) return;
    engine::Ref* added = value;
    engine::Ref* dropped = slot;
    // Retaining the new object before releasing the old one keeps it alive even when the old one
    // held its last other reference.
    if (added) added->retain();
    slot = value;
    if (dropped) dropped->release();
}

} // namespace

BulletVO* BulletVO::create(float R, const engine::Vec2& startPoint, const engine::Vec2& endPoint,
                           AttackNature* attackNature, int bulletId, ActionFiredBulletsInfo* firedBullets)
{
    auto* vo = new BulletVO();
    vo->autorelease();
    vo->R = R;
    vo->startPoint = startPoint;
    vo->endPoint = endPoint;
    vo->setAttackNature(attackNature);
    vo->setActionFiredBulletsInfo(firedBullets);
    // With id 0 no lookup is made and the bullet info stays null.
    if (bulletId != 0) {
        DataBaseService* service = DataBaseService::getInstance();
        ModelBase* row =
            service ? service->findUniqueByProperty(BulletInfo::CLAZZ, "id", bulletId, nullptr, true) : nullptr;
        // A missing service, a missing row and a row of another class all end as null here.
        vo->setBulletInfo(dynamic_cast<BulletInfo*>(row));
    }
    return vo;
}

BulletVO* BulletVO::createWithOther(BulletVO* other)
{
    auto* vo = new BulletVO();
    vo->autorelease();
    // A null source gives an empty description, not a null result.
    if (!other) return vo;
    vo->R = other->R;
    vo->startPoint = other->startPoint;
    vo->endPoint = other->endPoint;
    vo->setAttackNature(other->attackNature);
    vo->setBulletInfo(other->bulletInfo);
    vo->setActionFiredBulletsInfo(other->actionFiredBulletsInfo);
    return vo;
}

BulletVO::~BulletVO()
{
    // The template argument is spelled out because T* cannot be deduced from nullptr.
    hold<BulletInfo>(bulletInfo, nullptr);
    hold<AttackNature>(attackNature, nullptr);
    hold<ActionFiredBulletsInfo>(actionFiredBulletsInfo, nullptr);
}

void BulletVO::setBulletInfo(BulletInfo* info)
{
    hold(bulletInfo, info);
}

void BulletVO::setAttackNature(AttackNature* nature)
{
    hold(attackNature, nature);
}

void BulletVO::setActionFiredBulletsInfo(ActionFiredBulletsInfo* info)
{
    hold(actionFiredBulletsInfo, info);
}
