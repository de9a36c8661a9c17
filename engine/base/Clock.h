#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

// The one simulated clock of the process. Time moves only when the director's main loop adds a
// frame's dt; every millisecond and local-date read of the game comes from here, so time-outs,
// once-a-day gates and frame counts agree.
class Clock {
public:
    static Clock* getInstance();

    // Sets the time, in milliseconds since the epoch, at which the simulation starts.
    void setEpochMillis(int64_t epochMillis);
    void advance(double dtSeconds);

    // Milliseconds since the epoch: the start epoch plus the summed dt, truncated.
    int64_t nowMillis() const;
    double nowSeconds() const;
    double elapsedSeconds() const { return _elapsedSeconds; }

    // The local time zone (a TZ name such as "UTC" or "Asia/Shanghai"); the host sets it.
    void setTimeZone(const std::string& zone);
    const std::string& getTimeZone() const { return _timeZone; }
    // Broken-down local time of a moment in seconds since the epoch, in the clock's zone.
    std::tm localTime(int64_t epochSeconds) const;
    // Seconds since the epoch of a local broken-down time (mktime rules, normalising fields).
    int64_t fromLocalTime(std::tm& local) const;

    // Back to the defaults of a fresh process: epoch 0, nothing elapsed, zone UTC.
    void resetForTest();

private:
    Clock();
    int64_t _epochMillis = 0;
    double _elapsedSeconds = 0.0;
    std::string _timeZone = "UTC";
};

} // namespace engine
