/*
 * Displays a large pool of hit points as a stack of bars, using two timers: the front one for the
 * bar in use and the back one for the bar that follows. addHp queues changes, and checkCostValue
 * later applies them together, finds the bar that holds the new total and animates the front timer
 * to its share. Bar 0 is used up first, so a bar's own points are the total minus those held by
 * the bars after it.
 */
#include "GameUI/Base/EnemyHpBar.h"

#include "engine/actions/ProgressTo.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"

#include <algorithm>

namespace {
const char* const kCheckKey = "checkCostValue";
}

const engine::Color3B EnemyHpBar::kColours[5] = {{200, 152, 248}, {0, 144, 248}, {154, 205, 50}, {255, 165, 0},
                                                  {220, 20, 60}};

EnemyHpBar* EnemyHpBar::create(const std::string& barFile, const engine::Vec2& midpoint)
{
    auto* bar = new EnemyHpBar();
    bar->_back = bar->makeTimer(barFile, midpoint);
    bar->_front = bar->makeTimer(barFile, midpoint);
    bar->addChild(bar->_back, 0);
    bar->addChild(bar->_front, 1);
    // Both timers must exist by now, because this call resets and colours them; it also guarantees
    // at least one bar.
    bar->initBossHp(0, 1);
    bar->autorelease();
    return bar;
}

engine::ProgressTimer* EnemyHpBar::makeTimer(const std::string& barFile, const engine::Vec2& midpoint)
{
    // An empty file name still yields a sprite, so the timers exist without a picture.
    engine::Sprite* sprite = barFile.empty() ? engine::Sprite::create() : engine::Sprite::create(barFile);
    engine::ProgressTimer* timer = engine::ProgressTimer::create(sprite);
    timer->setType(engine::ProgressTimer::Type::BAR);
    timer->setMidpoint(midpoint);
    timer->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    timer->setPercentage(100.0f);
    return timer;
}

// Colours repeat after five bars; adding 5 keeps the index valid for a negative bar, so -1 gives
// colour 4.
engine::Color3B EnemyHpBar::colourOfBar(int bar) { return kColours[((bar % 5) + 5) % 5]; }

void EnemyHpBar::initBossHp(int hp, int count)
{
    count = std::max(count, 1);
    hp = std::max(hp, 0);
    _barHp.assign(static_cast<std::size_t>(count), hp / count);
    // The last bar takes the remainder: 1003 points in 5 bars give four of 200 and one of 203.
    _barHp.back() += hp % count;
    _totalHp = hp;
    reset();
}

void EnemyHpBar::reset()
{
    unschedule(kCheckKey);
    // Queued changes belong to the old fight state and must not reach the refilled total.
    _pending.clear();
    _hp = _totalHp;
    _front->stopAllActions();
    showBar(0);
    _front->setPercentage(100.0f);
}

int EnemyHpBar::getBarHp(int bar) const
{
    return bar >= 0 && bar < getBarCount() ? _barHp[static_cast<std::size_t>(bar)] : 0;
}

// Hit points held by the bars after `bar` (the ones used up later).
int EnemyHpBar::hpBelowBar(int bar) const
{
    int below = 0;
    for (int i = bar + 1; i < getBarCount(); ++i) below += _barHp[static_cast<std::size_t>(i)];
    return below;
}

int EnemyHpBar::barOf(int hp) const
{
    for (int bar = 0; bar < getBarCount() - 1; ++bar) {
        // The comparison is strict, so a bar that is just used up gives way to the next. With 1003
        // points in 5 bars, 804 is still bar 0 and 803 is a full bar 1. Zero points fall through
        // to the last bar.
        if (hp > hpBelowBar(bar)) return bar;
    }
    return getBarCount() - 1;
}

int EnemyHpBar::getCurrentBarHp() const { return _hp - hpBelowBar(_currentBar); }

float EnemyHpBar::percentOf(int hp, int bar) const
{
    const int size = getBarHp(bar);
    // With fewer points than bars, the leading bars hold 0 and cannot be divided by.
    if (size <= 0) return 0.0f;
    // In the same example, 703 points in bar 1 leave 703 - 603 = 100 of 200, which is 50 percent.
    return static_cast<float>(hp - hpBelowBar(bar)) * 100.0f / static_cast<float>(size);
}

void EnemyHpBar::showBar(int bar)
{
    _currentBar = bar;
    _front->setColor(colourOfBar(bar));
    _back->setColor(colourOfBar(bar + 1));
    _back->setVisible(bar + 1 < getBarCount());
    _back->setPercentage(100.0f);
}

void EnemyHpBar::addHp(int delta)
{
    _pending.push_back(delta);
    // One scheduled call serves the whole queue, so several hits before it runs lead to one
    // animation.
    if (!isScheduled(kCheckKey)) scheduleOnce([this](float dt) { checkCostValue(dt); }, 0.0f, kCheckKey);
}

void EnemyHpBar::checkCostValue(float)
{
    std::vector<int> pending;
    pending.swap(_pending);
    // Limits apply after each change, so order matters: at 50 of 100, +80 then -30 ends at 70, not
    // 100.
    for (int delta : pending) _hp = std::clamp(_hp + delta, 0, _totalHp);
    const int bar = barOf(_hp);
    if (bar != _currentBar) {
        // The timers trade places: the one that showed the next bar comes to the front.
        const float startPercent = bar > _currentBar ? 100.0f : 0.0f;
        // After damage the new front timer starts full and drains; after healing into an earlier
        // bar it starts empty and fills. If several bars are crossed at once, the ones between are
        // skipped.
        std::swap(_front, _back);
        reorderChild(_front, 1);
        reorderChild(_back, 0);
        _front->stopAllActions();
        _front->setPercentage(startPercent);
        showBar(bar);
    }
    _front->stopAllActions();
    _front->runAction(engine::ProgressTo::create(kMoveSeconds, percentOf(_hp, bar)));
}
