/*
 * Shows a number on a label and, for the two animated types, runs one action sequence that ends by
 * taking the sprite off its parent. The actions run on the label, so the sprite's own position
 * stays where the caller put it. The label is made by the first init and reused by later ones,
 * which put it back to its starting look before animating again.
 */
#include "Sprite/GoneDigitalSprite.h"

#include "Util/UtilMath.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/widgets/LabelAtlas.h"

#include <string>

namespace {

constexpr int kCharWidth = 21;
constexpr int kCharHeight = 25;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);

} // namespace

GoneDigitalSprite* GoneDigitalSprite::create(int number, int type)
{
    auto* sprite = new GoneDigitalSprite();
    if (!sprite->init(number, type)) {
        sprite->release();
        return nullptr;
    }
    // The caller holds no reference of its own, so the sprite must be added to a parent or
    // retained to outlive the current autorelease pool.
    sprite->autorelease();
    return sprite;
}

bool GoneDigitalSprite::init(int number, int kind)
{
    if (!label) {
        if (!engine::Layer::init()) return false;
        label = engine::LabelAtlas::create("", kCharMap, kCharWidth, kCharHeight, '0');
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(label);
    }
    type = kind;
    // Stopping comes first: a sequence left from an earlier init would go on scaling and moving
    // the label, and would remove the sprite too early.
    label->stopAllActions();
    label->setString(std::to_string(number));
    label->setScale(1.0f);
    label->setOpacity(255);
    label->setPosition(engine::Vec2::ZERO);
    // Other types stop here with a still label, which keeps whatever colour it had.
    if (type != GONE_WHITE && type != GONE_YELLOW) return true;

    const float rise = static_cast<float>(UtilMath::getRandInRange(50, 79));
    std::vector<engine::FiniteTimeAction*> steps;
    // Both kinds last 1.0 s in all: white 0.3 + 0.2 + 0.2 + 0.3, yellow 0.2 + 0.1 + 0.2 + 0.2 +
    // 0.3.
    if (type == GONE_WHITE) {
        label->setColor(kWhite);
        steps.push_back(engine::ScaleTo::create(0.3f, 1.5f));
    } else {
        label->setColor(kYellow);
        steps.push_back(engine::ScaleTo::create(0.2f, 2.8f));
        steps.push_back(engine::ScaleTo::create(0.1f, 1.8f));
    }
    steps.push_back(
        engine::ActionEase::create(engine::EaseType::SineIn, engine::MoveBy::create(0.2f, engine::Vec2(0.0f, rise))));
    steps.push_back(engine::DelayTime::create(0.2f));
    // Spawn runs both at once, so this step takes 0.3 s and not 0.6 s.
    steps.push_back(engine::Spawn::create(engine::ScaleTo::create(0.3f, 0.0f), engine::FadeOut::create(0.3f)));
    steps.push_back(engine::CallFunc::create([this]() { actionEnd1(); }));
    label->runAction(engine::Sequence::createWithVector(steps));
    return true;
}

void GoneDigitalSprite::actionEnd1()
{
    removeFromParent();
}
