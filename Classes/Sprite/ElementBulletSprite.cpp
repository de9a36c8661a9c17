/*
 * Adds one round to the magazine when the drop is collected; its pick-up behaviour comes from
 * ElementPickupSprite, set by the values in kTuning.
 */
#include "Sprite/ElementBulletSprite.h"

#include "Service/Game/BattleService.h"
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace {

constexpr int kMagazine = 5;
const ElementPickupSprite::Tuning kTuning{30, 49, 1.3f, 15.0f, 2, "ui_bullet_1", true, false};

} // namespace

DYNAMIC_CLASS_REGISTER(ElementBulletSprite, ElementBulletSprite::CLAZZ,
                       [](const std::string& key) -> engine::Ref* { return ElementBulletSprite::createInstance(key); });

ElementBulletSprite::ElementBulletSprite() : ElementPickupSprite(kTuning) {}

ElementBulletSprite* ElementBulletSprite::createInstance(const std::string&)
{
    auto* round = new ElementBulletSprite();
    if (round->initFixed("bullet", engine::Vec2(8.0f, 17.5f), engine::Size(16.0f, 35.0f), 101)) return round;
    delete round;
    return nullptr;
}

int ElementBulletSprite::applyReward()
{
    BattleService* battle = BattleService::getInstance();
    // With 4 rounds this stores 5, and with 5 it stays at 5.
    battle->setBulletNum(std::min(kMagazine, battle->getBulletNum() + 1));
    // Posted after the count is stored, so that listeners can read the new number.
    engine::NotificationCenter::getInstance()->postNotification("reload_bullet");
    return battle->getBulletNum();
}
