/*
 * Registers the creator of pumpkin pieces while static objects are constructed, and gives the
 * piece its numbers and its reward. Set-up and naming come from the piece base, movement and
 * collection from the pick-up base.
 */
#include "Sprite/ElementNanguaDebrisSprite.h"

#include "Dao/DictionaryDao.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/UiService.h"

namespace {

const ElementPickupSprite::Tuning kTuning{60, 99, 1.3f, 35.0f, 3, "ui_pumpkin_1", false, false};

struct Registrar {
    Registrar()
    {
        RegisterSevice::setCreator(RegisterSevice::CreatorKind::ElementNanguaDebrisSprite, &ElementNanguaDebrisSprite::create);
    }
};
const Registrar kRegistrar;

} // namespace

ElementNanguaDebrisSprite::ElementNanguaDebrisSprite() : ElementPieceSprite(kTuning, CLAZZ) {}

engine::Ref* ElementNanguaDebrisSprite::create(const std::string& key)
{
    return setUp(new ElementNanguaDebrisSprite(), key);
}

int ElementNanguaDebrisSprite::applyReward()
{
    UiService::getInstance()->addZongzi(1);
    // The pickup event thus reports the stored "yuanbaoNum", not the 1 just added.
    return DictionaryDao::getInstance()->findIntValue("yuanbaoNum");
}
