#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// The easing curves of ActionEase. Rate* use the parameter as the exponent (default 2); Elastic*
// use it as the period (default 0.3, 0.45 for ElasticInOut); the others ignore it.
enum class EaseType {
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    RateIn,
    RateOut,
    RateInOut,
};

// Runs an interval action with its progress bent by an easing curve: update(t) passes curve(t) to
// the inner action, with curve(0) = 0 and curve(1) = 1 exactly (Back and Elastic overshoot between).
class ActionEase : public ActionInterval {
public:
    // Autoreleased; the inner action is retained. parameter 0 selects the curve's default.
    static ActionEase* create(EaseType type, ActionInterval* action, float parameter = 0.0f);
    ~ActionEase() override;

    // The curve at t in [0, 1].
    static float ease(EaseType type, float t, float parameter = 0.0f);
    // In and Out swapped; InOut stays.
    static EaseType reverseType(EaseType type);

    ActionEase* clone() const override;
    // The mirrored curve over the inner reverse; null (with a log line) when the inner action has none.
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseType getType() const { return _type; }
    // Not retained for the caller.
    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionEase() = default;

    EaseType _type = EaseType::SineIn;
    float _parameter = 0.0f;
    ActionInterval* _inner = nullptr;
    bool _innerRunning = false;
};

} // namespace engine
