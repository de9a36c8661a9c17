#include "Sprite/ElementNanguaDebrisSprite.h"

#include "Dao/DictionaryDao.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/UiService.h"
#include "Service/Game/UiService.h"

namespace {

const ElementPickupSprite::Tuning kTuning{60, 99, 1.3f, 35.0f, 3, "ui_pumpkin_1", false, false};

struct Registrar {
    Registrar() { RegisterSevice::setCreator(RegisterSevice::CreatorKind::ElementNanguaDebrisSprite, &ElementNanguaDebrisSprite::create); }
};
const Registrar kRegistrar;

} // namespace

ElementNanguaDebrisSprite::ElementNanguaDebrisSprite() : ElementPickupSprite(kTuning) {}

engine::Ref* ElementNanguaDebrisSprite::create(const std::string& key)
{
    auto* piece = new ElementNanguaDebrisSprite();
    if (piece->initPiece(key, CLAZZ)) {
        piece->resName = key.substr(std::char_traits<char>::length(CLAZZ));
        return piece;
    }
    delete piece;
    return nullptr;
}

std::string ElementNanguaDebrisSprite::getClassName() const
{
    return RegisterSevice::nameWithSuffix(CLAZZ, resName);
}

void ElementNanguaDebrisSprite::resetState(const DropElementVO& vo)
{
    ElementPickupSprite::resetState(vo);
    speedX = 0.0f;
}

int ElementNanguaDebrisSprite::applyReward()
{
    UiService::getInstance()->addZongzi(1);
    return DictionaryDao::getInstance()->findIntValue("yuanbaoNum");
}
