/*
 * Credits one hero piece when the drop is collected, both through RoleDao and in the battle's
 * debris count, and returns the roleId as the result.
 */
#include "Sprite/ElementEnemyDebrisSprite.h"

#include "Dao/RoleDao.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/RegisterSevice.h"

namespace {

const ElementPickupSprite::Tuning kTuning{60, 99, 1.3f, 35.0f, 3, "ui_debri_1", false, false};

struct Registrar {
    Registrar()
    {
        RegisterSevice::setCreator(RegisterSevice::CreatorKind::ElementEnemyDebrisSprite, &ElementEnemyDebrisSprite::create);
    }
};
// Constructing this object registers the creator during static initialisation.
const Registrar kRegistrar;

} // namespace

ElementEnemyDebrisSprite::ElementEnemyDebrisSprite() : ElementPieceSprite(kTuning, CLAZZ) {}

engine::Ref* ElementEnemyDebrisSprite::create(const std::string& key)
{
    return setUp(new ElementEnemyDebrisSprite(), key);
}

int ElementEnemyDebrisSprite::applyReward()
{
    RoleDao::getInstance()->addKillRoleNum(roleId, 1);
    BattleService::getInstance()->addDebrisNums(roleId);
    return roleId;
}
