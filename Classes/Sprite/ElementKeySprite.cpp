/*
 * Supplies a key's numbers and its reward, which passes nextTurnNum to the battle. As the last
 * tuning flag is true, the sound and the event repeat with it on each contact step.
 */
#include "Sprite/ElementKeySprite.h"

#include "Service/Game/BattleService.h"

namespace {

const ElementPickupSprite::Tuning kTuning{60, 99, 1.2f, 35.0f, 3, "ui_key_1", false, true};

} // namespace

DYNAMIC_CLASS_REGISTER(ElementKeySprite, ElementKeySprite::CLAZZ,
                       [](const std::string& key) -> engine::Ref* { return ElementKeySprite::createInstance(key); });

ElementKeySprite::ElementKeySprite() : ElementPickupSprite(kTuning) {}

ElementKeySprite* ElementKeySprite::createInstance(const std::string&)
{
    auto* key = new ElementKeySprite();
    if (key->initFixed("yaoshi", engine::Vec2(11.5f, 22.0f), engine::Size(23.0f, 44.0f), 101)) return key;
    delete key;
    return nullptr;
}

// The resets of the pick-up bases leave nextTurnNum alone, so a reused key keeps its number until
// setNextTurnNum is called.
int ElementKeySprite::applyReward()
{
    BattleService::getInstance()->setNextGameMode(nextTurnNum);
    return nextTurnNum;
}
