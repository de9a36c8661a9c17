// The battle layer's pop-ups: score, head shot, damage figures and the screen flash.
#include "GameUI/Layer/Battle/GameLayer.h"

#include "Dao/DictionaryDao.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EventTap.h"

#include <cstdio>

namespace {

// Shows short-lived feedback over the battle: score and damage figures, the head-shot banner and
// the screen flash. Figures are new labels that remove themselves when their actions end, whereas
// the banner and flash reuse nodes of the layer, so the banner's nodes must be put back to their
// starting look after each run. Two counters, scoreSpriteNum and damageLabelCount, spread
// successive figures so that they do not cover each other. An event goes out before the nodes are
// checked, so a listener can hear of a pop-up that could not be drawn.
const char* const kPopupFont = "ui_CH/front/tongyongcu_1.fnt";
constexpr int kPopupZOrder = 9999;
constexpr int kDamageZOrder = 8888;
constexpr int kDamageTag = 2;
constexpr float kScoreStep = 50.0f;
constexpr float kScoreOffset = 35.0f;
constexpr float kDamageStep = 40.0f;
constexpr float kHeadNodeRestY = -360.0f;
constexpr uint8_t kFlashOpacity = 120;

struct DamageLook {
    engine::Color3B colour;
    float scale;
};

// The colour and scale of a damage figure of kind 1 to 4.
const DamageLook kDamageLooks[] = {{engine::Color3B(255, 255, 255), 0.5f},
                                   {engine::Color3B(248, 0, 255), 0.8f},
                                   {engine::Color3B(74, 206, 234), 0.5f},
                                   {engine::Color3B(255, 0, 0), 0.5f}};

// The 32 bytes hold a sign and any 32-bit int, at most 13 characters with the terminator for the
// formats used here.
engine::Label* popupLabel(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return engine::Label::createWithBMFont(kPopupFont, text);
}

// Fades out over `seconds` and gets its full opacity back.
engine::FiniteTimeAction* fadeAndRestore(float wait, float seconds)
{
    return engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeOut::create(seconds),
                                    engine::CallFunc::create([](engine::Node* node) { node->setOpacity(255); }));
}

} // namespace

void GameLayer::emitPopup(const char* kind, int value) const
{
    engine::EventTap::getInstance()->emit("popup", {{"kind", engine::Value(kind)}, {"value", engine::Value(value)}});
}

void GameLayer::scoreNum(int score)
{
    lastScore = score;
    // Counted even when there is no label to draw beside. The count is not reset here; that is
    // left to callers of setScoreSpriteNum().
    const int k = ++scoreSpriteNum;
    emitPopup("score", score);
    engine::Node* parent = scoreLabel ? scoreLabel->getParent() : nullptr;
    if (!parent) return;
    engine::Label* label = popupLabel("+%d", score);
    // A score above the level number is shown larger and in yellow: at level 5, 6 points qualify
    // and 5 do not.
    if (score > BattleService::getInstance()->getGameLevel()) {
        label->setScale(0.7f);
        label->setColor(engine::Color3B(255, 222, 0));
    } else {
        label->setScale(0.5f);
    }
    const engine::Vec2 at = scoreLabel->getPosition();
    // Each figure sits 50 lower than the one before: the first is 85 below the score label (50 +
    // 35), the second 135.
    label->setPosition(at.x, at.y - static_cast<float>(k) * kScoreStep - kScoreOffset);
    parent->addChild(label, kPopupZOrder);
    // Both branches last one second, so the label is removed just as its rise ends.
    label->runAction(engine::Spawn::create(
        engine::MoveBy::create(1.0f, engine::Vec2(0.0f, 25.0f)),
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f),
                                 engine::RemoveSelf::create())));
}

void GameLayer::showHeadAttack(int count)
{
    emitPopup("headshot", count);
    const std::string text = DictionaryDao::getInstance()->findInfoStringValue("game_headshot");
    if (headShotLabel) {
        // A count below 2 shows the plain text; from 2 on the count is appended, as in "x3".
        if (count < 2) {
            headShotLabel->setString(text);
        } else {
            char combo[128];
            std::snprintf(combo, sizeof(combo), "%s x%d", text.c_str(), count);
            headShotLabel->setString(combo);
        }
        // The wait of 0.465 is the 0.34 of growth plus the 0.125 pause of headNode below, so the
        // fade runs alongside its half-second rise. Changing one of these times means changing the
        // others.
        headShotLabel->runAction(fadeAndRestore(0.465f, 0.5f));
    }
    if (headShotSprite) headShotSprite->runAction(fadeAndRestore(0.465f, 0.5f));
    if (!headNode) return;
    headNode->setVisible(true);
    headNode->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.34f, 1.0f), engine::DelayTime::create(0.125f),
        engine::MoveBy::create(0.5f, engine::Vec2(0.0f, 60.0f)), engine::CallFunc::create([](engine::Node* node) {
            node->setVisible(false);
            // MoveBy is relative, so without this each head shot would start 60 higher. The zero
            // scale lets the next ScaleTo grow the node from nothing.
            node->setPositionY(kHeadNodeRestY);
            node->setScale(0.0f);
            node->setOpacity(255);
        })));
}

void GameLayer::driftingblood(int damage, const engine::Vec2& point, int kind)
{
    // Counted before the kind is checked, so a figure of an unknown kind still takes up a step.
    // The first figure is 40 above the point, the third 120; tapInOtherModes() sets the count back
    // to 0.
    const int c = ++damageLabelCount;
    if (kind < 1 || kind > 4) return;
    emitPopup("damage", damage);
    // The check above keeps kind within 1 to 4, which makes kind - 1 a valid index into the four
    // looks.
    const DamageLook& look = kDamageLooks[kind - 1];
    engine::Label* label = popupLabel("-%d", damage);
    label->setColor(look.colour);
    label->setScale(look.scale);
    label->setPosition(point.x, point.y + static_cast<float>(c) * kDamageStep);
    label->setTag(kDamageTag);
    label->setLocalZOrder(kDamageZOrder);
    // When the map does not take the label, no actions are started on it.
    if (!MapService::getInstance()->addChildToMap(label)) return;
    // Moving and fading take 0.8 seconds and removal comes at 1.0, after both have finished.
    label->runAction(engine::Spawn::create(engine::MoveBy::create(0.8f, engine::Vec2(0.0f, 50.0f)),
                                           engine::FadeOut::create(0.8f),
                                           engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                                    engine::RemoveSelf::create())));
}

void GameLayer::flashScreen()
{
    emitPopup("flash", kFlashOpacity);
    if (!flashLayer) return;
    // The fade leaves the layer at opacity 0, so each flash must first set the starting opacity
    // again.
    flashLayer->setOpacity(kFlashOpacity);
    flashLayer->runAction(engine::FadeOut::create(0.3f));
}
