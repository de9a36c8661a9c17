/*
 * Keeps time as a start epoch plus summed seconds, and converts local dates through the C library,
 * whose zone is process-wide: setting the clock's zone changes it for other localtime and mktime
 * users too.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
void applyZone(const std::string& zone)
{
    setenv("TZ", zone.c_str(), 1);
    tzset();
}
} // namespace

Clock* Clock::getInstance()
{
    static Clock* clock = new Clock();
    return clock;
}

Clock::Clock() { applyZone(_timeZone); }

void Clock::setEpochMillis(int64_t epochMillis)
{
    _epochMillis = epochMillis;
    _elapsedSeconds = 0.0;
}

void Clock::advance(double dtSeconds)
{
    if (dtSeconds > 0.0) _elapsedSeconds += dtSeconds;
}

int64_t Clock::nowMillis() const
{
    // The small offset absorbs rounding in the sum: ten steps of 0.1 add up to just under 1, which
    // floor alone would turn into 999 ms instead of 1000.
    return _epochMillis + static_cast<int64_t>(std::floor(_elapsedSeconds * 1000.0 + 1e-6));
}

double Clock::nowSeconds() const { return static_cast<double>(_epochMillis) / 1000.0 + _elapsedSeconds; }

void Clock::setTimeZone(const std::string& zone)
{
    _timeZone = zone.empty() ? std::string("UTC") : zone;
    applyZone(_timeZone);
}

std::tm Clock::localTime(int64_t epochSeconds) const
{
    std::tm result{};
    const std::time_t seconds = static_cast<std::time_t>(epochSeconds);
    localtime_r(&seconds, &result);
    return result;
}

int64_t Clock::fromLocalTime(std::tm& local) const { return static_cast<int64_t>(std::mktime(&local)); }

void Clock::resetForTest()
{
    _epochMillis = 0;
    _elapsedSeconds = 0.0;
    setTimeZone("UTC");
}

} // namespace engine
