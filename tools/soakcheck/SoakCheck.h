#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Judges one long autopilot run of tower_sim from its JSON line stream and its standard error.
//
// The baseline is the highest `liveObjects - pool - rows - skeletons - states - frames - standing`
// of the "level_memory" lines in the warm-up (frames up to `warmupFrames`): the objects alive
// outside the bounded caches and the level standing. A later tear-down fails the run when it is
// above the baseline. What a tear-down leaves differs between the way home (`releasePool` true:
// the sprite pool emptied) and a rebuild that keeps the pool (after a win, or a handover to another
// mode), whose pooled sprites and next screens depend on the level won, and a request to the game
// server still under way holds its objects until its reply, so a later line is compared only when
// the warm-up had a tear-down of its kind: the `mode` of the level standing and `releasePool`, for
// a kept pool also the `level`, and the requests under way (`net_request` lines not yet answered
// by a `net_reply`); others are counted as unmatched. When no tear-down falls in the warm-up, it
// runs on to the first one. The run also fails on an "autopilot" "stuck" line, a "battle_init"
// with `built` false, a sanitizer report in the error text, no tear-down in the whole run (unless
// the run kept its first level standing throughout and played on: no `level_end` and `kills` in
// the summary, a saw climb the hero never loses), no "summary" line and, with the memory aim on, an `rssKiB` after the warm-up more than
// `rssSlackKiB` above the warm-up's highest.
class SoakCheck {
public:
    struct Options {
        long warmupFrames = 0;
        bool memoryAim = false;
        long rssSlackKiB = 4096;
    };

    explicit SoakCheck(const Options& options) : _options(options) {}

    // One line of the stream (a JSON object); lines that are not are a failure.
    void readLine(const std::string& line);
    // One line of standard error.
    void readLogLine(const std::string& line);
    // Closes the run: checks what can only be checked at the end.
    void finish();

    bool passed() const { return _failures.empty(); }
    const std::vector<std::string>& failures() const { return _failures; }

    long frames() const { return _frames; }
    int levels() const { return _levels; }
    int deaths() const { return _deaths; }
    bool hasBaseline() const { return _hasBaseline; }
    long baseline() const { return _baseline; }
    long peakRssKiB() const { return _peakRssKiB; }
    int tearDowns() const { return _tearDowns; }
    int unmatchedTearDowns() const { return _unmatched; }
    // Frames by the game mode of the level standing (from each "battle_init" on); the frames
    // before the first level are under mode 0.
    const std::map<int, long>& framesByMode() const { return _framesByMode; }

    // The figures on one line: frames by mode, levels, deaths, baseline, tear-downs, peak RSS.
    // (Kinds of tear-down: see the class comment.)
    std::string report() const;

private:
    void fail(long frame, const std::string& what);
    void enterMode(long frame, int mode);
    // The mode of the level standing, whether the tear-down emptied the sprite pool, when it kept
    // it the level standing (else 0), and the requests under way.
    using Kind = std::tuple<int, bool, int, int>;
    void readLevelMemory(long frame, long value, const Kind& kind, long rssKiB, bool hasRss);

    Options _options;
    std::vector<std::string> _failures;
    long _frames = 0;
    bool _summarised = false;
    int _levels = 0;
    int _deaths = 0;
    long _kills = 0;
    int _mode = 0;
    long _modeSince = 0;
    std::map<int, long> _framesByMode;
    bool _hasBaseline = false;
    long _baseline = 0;
    long _warmRssKiB = 0;
    long _peakRssKiB = 0;
    int _tearDowns = 0;
    int _unmatched = 0;
    std::set<Kind> _warmKinds;
    bool _sanitizerReported = false;
    int _requestsInFlight = 0;
};
