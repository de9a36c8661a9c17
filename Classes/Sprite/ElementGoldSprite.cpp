/*
 * Supplies a coin's numbers, its registration and its reward. The pick-up base runs the throw, the
 * bounces and the flight, and calls applyReward once per life because the last tuning flag is
 * false.
 */
#include "Sprite/ElementGoldSprite.h"

#include "Dao/DictionaryDao.h"
#include "Service/Game/JniService.h"
#include "engine/events/NotificationCenter.h"

namespace {

constexpr int kCoinValue = 3;
const ElementPickupSprite::Tuning kTuning{60, 99, 1.3f, 35.0f, 3, "ui_gold_1", false, false};

} // namespace

DYNAMIC_CLASS_REGISTER(ElementGoldSprite, ElementGoldSprite::CLAZZ,
                       [](const std::string& key) -> engine::Ref* { return ElementGoldSprite::createInstance(key); });

ElementGoldSprite::ElementGoldSprite() : ElementPickupSprite(kTuning) {}

ElementGoldSprite* ElementGoldSprite::createInstance(const std::string&)
{
    auto* coin = new ElementGoldSprite();
    // The display stands at half of the 30 x 30 content, which centres the skeleton in the box
    // tested against the hero.
    if (coin->initFixed("gold", engine::Vec2(15.0f, 15.0f), engine::Size(30.0f, 30.0f), 101)) return coin;
    delete coin;
    return nullptr;
}

void ElementGoldSprite::resetState(const DropElementVO& vo)
{
    ElementPickupSprite::resetState(vo);
    // Must follow the base reset, which clears the flag.
    isGold = true;
}

int ElementGoldSprite::applyReward()
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int money = settings->findIntValue("moneyNum") + kCoinValue;
    // With 10 stored, 13 is written and returned, so the pickup event reports the new total and
    // not the 3 added.
    settings->setValue(money, "moneyNum", true);
    engine::NotificationCenter::getInstance()->postNotification("update_gamelayer_gold");
    JniService::getInstance()->onEventDiamondByOther(kCoinValue, kCoinValue);
    return money;
}
