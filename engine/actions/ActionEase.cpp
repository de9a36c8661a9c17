/*
 * Bends the progress of another action: the wrapper runs as an interval of the same duration, and
 * each update passes its progress through a curve before handing it to the inner action. The
 * curves are plain functions from 0..1 to a progress that may briefly leave that range, chosen by
 * type in one switch. The wrapper owns a reference to the inner action and starts and stops it
 * along with itself, using the run serial to notice when a callback has ended the run meanwhile.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at height 1, each bounce lower than the last. At t = 1/2.75 the first
// gives 1, and the second also starts at 0.25 + 0.75 = 1, so there is no jump.
float bounceOut(float t)
{
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period)
{
    // A quarter period of shift makes the sine -1 at t = 0, so the curve starts at exactly 1 - 1 =
    // 0.
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float elasticIn(float t, float period)
{
    return 1.0f - elasticOut(1.0f - t, period);
}

// Pulls back below 0 before moving forward: with o = 1.70158, t = 0.5 gives about -0.088.
float backIn(float t, float o)
{
    return t * t * ((o + 1.0f) * t - o);
}

float backOut(float t, float o)
{
    t -= 1.0f;
    return t * t * ((o + 1.0f) * t + o) + 1.0f;
}

// An in-out curve from an in curve: the in curve on the first half, its mirror on the second.
template <typename In> float inOut(float t, In in)
{
    // With a square curve, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float sineFamily(EaseType type, float t)
{
    switch (type) {
    case EaseType::SineIn:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::SineOut:
        return std::sin(t * kPi / 2.0f);
    default:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    }
}

float powerFamily(EaseType type, float t, float exponent)
{
    auto in = [exponent](float x) { return std::pow(x, exponent); };
    switch (type) {
    case EaseType::QuadIn:
    case EaseType::CubicIn:
    case EaseType::RateIn:
        return in(t);
    case EaseType::QuadOut:
    case EaseType::CubicOut:
    case EaseType::RateOut:
        return 1.0f - in(1.0f - t);
    default:
        return inOut(t, in);
    }
}

float expoIn(float t)
{
    // The power alone would give 2^-10, about 0.001, at t = 0; the guard makes the start exact.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float curve(EaseType type, float t, float parameter)
{
    // The parameter is the period for elastic types and the exponent for rate types; zero or less
    // picks the default, and the other types ignore it.
    const float elasticPeriod = parameter > 0.0f ? parameter : (type == EaseType::ElasticInOut ? 0.45f : 0.3f);
    switch (type) {
    case EaseType::SineIn:
    case EaseType::SineOut:
    case EaseType::SineInOut:
        return sineFamily(type, t);
    case EaseType::BackIn:
        return backIn(t, kBackOvershoot);
    case EaseType::BackOut:
        return backOut(t, kBackOvershoot);
    case EaseType::BackInOut:
        // inOut halves the curve's height and with it the pull-back, so a larger overshoot makes
        // up for part of that.
        return inOut(t, [](float x) { return backIn(x, kBackOvershoot * 1.525f); });
    case EaseType::QuadIn:
    case EaseType::QuadOut:
    case EaseType::QuadInOut:
        return powerFamily(type, t, 2.0f);
    case EaseType::CubicIn:
    case EaseType::CubicOut:
    case EaseType::CubicInOut:
        return powerFamily(type, t, 3.0f);
    case EaseType::RateIn:
    case EaseType::RateOut:
    case EaseType::RateInOut:
        return powerFamily(type, t, parameter > 0.0f ? parameter : 2.0f);
    case EaseType::ExpoIn:
        return expoIn(t);
    case EaseType::ExpoOut:
        return 1.0f - expoIn(1.0f - t);
    case EaseType::ExpoInOut:
        return inOut(t, expoIn);
    case EaseType::ElasticIn:
        return elasticIn(t, elasticPeriod);
    case EaseType::ElasticOut:
        return elasticOut(t, elasticPeriod);
    case EaseType::ElasticInOut:
        return inOut(t, [elasticPeriod](float x) { return elasticIn(x, elasticPeriod); });
    case EaseType::BounceIn:
        return 1.0f - bounceOut(1.0f - t);
    case EaseType::BounceOut:
        return bounceOut(t);
    case EaseType::BounceInOut:
        return inOut(t, [](float x) { return 1.0f - bounceOut(1.0f - x); });
    }
    return t;
}

} // namespace

float ActionEase::ease(EaseType type, float t, float parameter)
{
    // The ends are pinned because some curves only come near them, such as the elastic one at t =
    // 1. Progress outside 0..1 is cut to the ends too.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return curve(type, t, parameter);
}

// In and Out swap, so a reversed action retraces the original timing backwards. The InOut types
// are symmetric and map to themselves.
EaseType ActionEase::reverseType(EaseType type)
{
    switch (type) {
    case EaseType::SineIn:
        return EaseType::SineOut;
    case EaseType::SineOut:
        return EaseType::SineIn;
    case EaseType::BackIn:
        return EaseType::BackOut;
    case EaseType::BackOut:
        return EaseType::BackIn;
    case EaseType::QuadIn:
        return EaseType::QuadOut;
    case EaseType::QuadOut:
        return EaseType::QuadIn;
    case EaseType::CubicIn:
        return EaseType::CubicOut;
    case EaseType::CubicOut:
        return EaseType::CubicIn;
    case EaseType::ExpoIn:
        return EaseType::ExpoOut;
    case EaseType::ExpoOut:
        return EaseType::ExpoIn;
    case EaseType::ElasticIn:
        return EaseType::ElasticOut;
    case EaseType::ElasticOut:
        return EaseType::ElasticIn;
    case EaseType::BounceIn:
        return EaseType::BounceOut;
    case EaseType::BounceOut:
        return EaseType::BounceIn;
    case EaseType::RateIn:
        return EaseType::RateOut;
    case EaseType::RateOut:
        return EaseType::RateIn;
    default:
        return type;
    }
}

ActionEase* ActionEase::create(EaseType type, ActionInterval* action, float parameter)
{
    if (!action) {
        ENGINE_TRACE("ActionEase without an action");
        return nullptr;
    }
    auto* result = new ActionEase();
    result->_type = type;
    result->_parameter = parameter;
    result->_inner = action;
    // The wrapper's own reference, released in the destructor; the wrapper itself is returned
    // autoreleased.
    action->retain();
    result->initWithDuration(action->getDuration());
    result->autorelease();
    return result;
}

ActionEase::~ActionEase()
{
    if (_inner) _inner->release();
}

ActionEase* ActionEase::clone() const
{
    return ActionEase::create(_type, _inner->clone(), _parameter);
}

ActionEase* ActionEase::reverse() const
{
    ActionInterval* back = _inner->reverse();
    if (!back) {
        ENGINE_TRACE("ActionEase over an action without a reverse");
        return nullptr;
    }
    return ActionEase::create(reverseType(_type), back, _parameter);
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Starting the inner action may run code that stops or restarts this one. Only an unchanged
    // serial shows that this run is still current, so only then is the inner action marked as
    // running.
    const unsigned int serial = _runSerial;
    _innerRunning = false;
    _inner->startWithTarget(target);
    if (_runSerial == serial) _innerRunning = true;
}

void ActionEase::stop()
{
    if (_target && _innerRunning) {
        // Cleared before the call, so a stop arriving from inside the inner stop does not stop it
        // twice.
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (_target && _innerRunning) _inner->update(ease(_type, t, _parameter));
}

} // namespace engine
