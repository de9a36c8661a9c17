#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {
class ProgressTimer;
}

// A boss hit-point bar of several stacked bars: the front timer shows the bar being used up, the
// back one the bar below it. Changes are queued and applied on the next frame, the front bar moving
// over 0.3 s; when a bar empties (or fills back) the two timers trade places and take the colours
// of their bars, which cycle through a list of five.
class EnemyHpBar : public engine::Node {
public:
    static constexpr float kMoveSeconds = 0.3f;
    static const engine::Color3B kColours[5];

    // Autoreleased. Both timers show the sprite file as a horizontal bar from `midpoint`.
    static EnemyHpBar* create(const std::string& barFile, const engine::Vec2& midpoint);

    // Splits hp into `count` bars (1 when below 1) of hp / count, the last one also taking the
    // remainder, and shows the first bar full.
    void initBossHp(int hp, int count);
    // Queues a change (negative: damage) for the next frame.
    void addHp(int delta);
    // Applies the queued changes.
    void checkCostValue(float dt);
    // Back to full hit points on the first bar.
    void reset();

    int getBarCount() const { return static_cast<int>(_barHp.size()); }
    int getBarHp(int bar) const;
    int getHp() const { return _hp; }
    int getCurrentBar() const { return _currentBar; }
    // Hit points left on the current bar.
    int getCurrentBarHp() const;
    engine::ProgressTimer* getFrontTimer() const { return _front; }
    engine::ProgressTimer* getBackTimer() const { return _back; }
    static engine::Color3B colourOfBar(int bar);

protected:
    EnemyHpBar() = default;

private:
    engine::ProgressTimer* makeTimer(const std::string& barFile, const engine::Vec2& midpoint);
    int barOf(int hp) const;
    int hpBelowBar(int bar) const;
    float percentOf(int hp, int bar) const;
    void showBar(int bar);

    engine::ProgressTimer* _front = nullptr; // a child
    engine::ProgressTimer* _back = nullptr;  // a child
    std::vector<int> _barHp;
    int _totalHp = 0;
    int _hp = 0;
    int _currentBar = 0;
    std::vector<int> _pending;
};
