// A trigger condition as its TriggerInfo row holds it: tokenized by ConditionLambda, then
// evaluated against two events, one about a target sprite with data of every kind (a text, an
// int, the hero, a bullet, the trigger's own row) and one with no target and no data.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/game/FuzzEnemy.h"

#include "Model/TriggerInfo.h"
#include "Reflect/Condition.h"
#include "Trigger/BulletVO.h"
#include "Trigger/ConditionLambda.h"
#include "Trigger/GameEvent.h"
#include "Trigger/GameEventType.h"

#include "engine/base/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void checkAgainst(ConditionLambda& lambda, GameEvent* event)
{
    Condition* result = lambda.evaluate(event);
    if (!result) fuzzsupport::fail("an expression gave no value");
    const bool truth = result->getValueByte() != 0;
    if (lambda.check(event) != truth) fuzzsupport::fail("check and evaluate disagree");
    (void)result->toInt();
    (void)result->toFloat();
    (void)result->getText();
}

// The expression against both events. The events go back to the free list afterwards.
void evaluateAll(const std::string& text)
{
    ConditionLambda* lambda = ConditionLambda::create(text);
    FuzzEnemy* enemy = FuzzEnemy::create(400111);
    FuzzEnemy* hero = FuzzEnemy::create(10001);
    auto* row = new TriggerInfo();
    GameEvent* full = GameEvent::create(GAME_EVENT_FRAME, enemy);
    full->addTextData("frameEventId", "shake");
    full->addIntData("natureType", 16);
    full->addObjectData("userRole", hero);
    full->addObjectData("bulletVo", BulletVO::create(30.0f, engine::Vec2::ZERO, engine::Vec2(1, 1), nullptr, 0, nullptr));
    full->addObjectData("triggerInfo", row);
    row->release();
    GameEvent* empty = GameEvent::create(GAME_EVENT_WIN, nullptr);
    checkAgainst(*lambda, full);
    checkAgainst(*lambda, empty);
    checkAgainst(*lambda, nullptr);
    full->giveBack();
    empty->giveBack();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    evaluateAll("1"); // fills the event free list, which keeps its events for the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    evaluateAll(fuzzsupport::textOf(data, size));
    return 0;
}
