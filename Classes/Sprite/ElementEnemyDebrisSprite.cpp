#include "Sprite/ElementEnemyDebrisSprite.h"

#include "Dao/RoleDao.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/RegisterSevice.h"

namespace {

const ElementPickupSprite::Tuning kTuning{60, 99, 1.3f, 35.0f, 3, "ui_debri_1", false, false};

struct Registrar {
    Registrar() { RegisterSevice::setCreator(RegisterSevice::CreatorKind::ElementEnemyDebrisSprite, &ElementEnemyDebrisSprite::create); }
};
const Registrar kRegistrar;

} // namespace

ElementEnemyDebrisSprite::ElementEnemyDebrisSprite() : ElementPickupSprite(kTuning) {}

engine::Ref* ElementEnemyDebrisSprite::create(const std::string& key)
{
    auto* piece = new ElementEnemyDebrisSprite();
    if (piece->initPiece(key, CLAZZ)) {
        piece->resName = key.substr(std::char_traits<char>::length(CLAZZ));
        return piece;
    }
    delete piece;
    return nullptr;
}

std::string ElementEnemyDebrisSprite::getClassName() const
{
    return RegisterSevice::nameWithSuffix(CLAZZ, resName);
}

void ElementEnemyDebrisSprite::resetState(const DropElementVO& vo)
{
    ElementPickupSprite::resetState(vo);
    speedX = 0.0f;
}

int ElementEnemyDebrisSprite::applyReward()
{
    RoleDao::getInstance()->addKillRoleNum(roleId, 1);
    BattleService::getInstance()->addDebrisNums(roleId);
    return roleId;
}
