/*
 * Turns the run's event lines into counters and a list of failure texts; the run passes while that
 * list is empty. readLine picks the event apart and hands tear-downs to readLevelMemory, which
 * first learns a baseline and then compares against it, so lines must arrive in stream order.
 * finish comes after the last line: it adds the failures that only the whole run can show and
 * books the last mode's frames, which report would otherwise leave out.
 */
#include "SoakCheck.h"

#include "rapidjson/document.h"

#include <algorithm>
#include <sstream>

namespace {

// A missing key and a value that is not an integer both give 0 with `found` false; 5.0 counts as
// missing, since the parser keeps it as a double.
long longOf(const rapidjson::Value& object, const char* key, bool& found)
{
    const auto member = object.FindMember(key);
    found = member != object.MemberEnd() && member->value.IsInt64();
    return found ? static_cast<long>(member->value.GetInt64()) : 0;
}

long longOf(const rapidjson::Value& object, const char* key)
{
    bool found = false;
    return longOf(object, key, found);
}

std::string textOf(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

// The texts a sanitizer report starts with (address, leak and undefined-behaviour checks).
bool isSanitizerReport(const std::string& line)
{
    static const char* const kMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                         "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer"};
    // Searches the whole line, because sanitizers put a process id or source position before these
    // texts.
    return std::any_of(std::begin(kMarks), std::end(kMarks),
                       [&line](const char* mark) { return line.find(mark) != std::string::npos; });
}

} // namespace

void SoakCheck::fail(long frame, const std::string& what)
{
    _failures.push_back("frame " + std::to_string(frame) + ": " + what);
}

void SoakCheck::enterMode(long frame, int mode)
{
    // Books the span just ended under the mode being left. With mode 1 entered at frame 100 and
    // mode 2 at 350, mode 0 gets 100 and mode 1 gets 250; a mode that comes back adds to its
    // earlier sum.
    _framesByMode[_mode] += frame - _modeSince;
    _mode = mode;
    _modeSince = frame;
}

void SoakCheck::readLine(const std::string& line)
{
    if (line.empty()) return;
    rapidjson::Document json;
    if (json.Parse(line.c_str()).HasParseError() || !json.IsObject()) {
        fail(_frames, "not a JSON object: " + line.substr(0, 120));
        return;
    }
    const long frame = longOf(json, "frame");
    const std::string event = textOf(json, "event");
    // The maximum keeps the count from falling back when a line has no "frame" and reads as 0.
    _frames = std::max(_frames, frame);
    if (event == "battle_init") {
        const auto built = json.FindMember("built");
        if (built == json.MemberEnd() || !built->value.IsBool() || !built->value.GetBool()) {
            fail(frame, "level " + std::to_string(longOf(json, "level")) + " was not built");
        }
        const int mode = static_cast<int>(longOf(json, "mode"));
        if (mode != _mode) enterMode(frame, mode);
    } else if (event == "net_request") {
        ++_requestsInFlight;
    } else if (event == "net_reply") {
        // Stops at 0, so a reply without a counted request cannot go negative and distort the
        // kinds of later tear-downs.
        _requestsInFlight = std::max(0, _requestsInFlight - 1);
    } else if (event == "level_end") {
        ++_levels;
    } else if (event == "hero_death") {
        ++_deaths;
    } else if (event == "autopilot" && textOf(json, "do") == "stuck") {
        fail(frame, "the autopilot is stuck (" + textOf(json, "reason") + ") on \"" + textOf(json, "screen") + "\"");
    } else if (event == "level_memory") {
        bool hasRss = false;
        const long rss = longOf(json, "rssKiB", hasRss);
        // An absent count is taken as 0. For example, 500 live less 200, 100, 50, 20, 10 and 80
        // leaves 40.
        const long value = longOf(json, "liveObjects") - longOf(json, "pool") - longOf(json, "rows") -
                           longOf(json, "skeletons") - longOf(json, "states") - longOf(json, "frames") -
                           longOf(json, "standing");
        const auto released = json.FindMember("releasePool");
        const bool releasePool = released != json.MemberEnd() && released->value.IsBool() && released->value.GetBool();
        // With the pool emptied the level is set to 0, so ways home from levels 3 and 7 share one
        // kind.
        const int level = releasePool ? 0 : static_cast<int>(longOf(json, "level"));
        readLevelMemory(frame, value, Kind{static_cast<int>(longOf(json, "mode")), releasePool, level, _requestsInFlight},
                        rss, hasRss);
    } else if (event == "summary") {
        _summarised = true;
        _frames = std::max(_frames, longOf(json, "frames"));
        _peakRssKiB = std::max(_peakRssKiB, longOf(json, "peakRssKiB"));
        _kills = longOf(json, "kills");
    }
}

void SoakCheck::readLevelMemory(long frame, long value, const Kind& kind, long rssKiB, bool hasRss)
{
    ++_tearDowns;
    _peakRssKiB = std::max(_peakRssKiB, rssKiB);
    if (frame <= _options.warmupFrames || !_hasBaseline) {
        // The first value is taken as it is, since a maximum with the initial 0 would hide a
        // negative one. All kinds share this one baseline.
        _baseline = _hasBaseline ? std::max(_baseline, value) : value;
        _hasBaseline = true;
        _warmKinds.insert(kind);
        _warmRssKiB = std::max(_warmRssKiB, rssKiB);
        return;
    }
    // The kind is not added here, so its next tear-down is unmatched too. The resident check below
    // still applies to it.
    if (!_warmKinds.count(kind)) {
        ++_unmatched;
    } else if (_hasBaseline && value > _baseline) {
        fail(frame, "a tear-down leaves " + std::to_string(value) + " objects outside the caches, above the baseline " +
                        std::to_string(_baseline));
    }
    // Needs a warm-up figure to compare with. At 200000 KiB and a slack of 4096, 204096 passes and
    // 204097 fails.
    if (_options.memoryAim && hasRss && _warmRssKiB > 0 && rssKiB > _warmRssKiB + _options.rssSlackKiB) {
        fail(frame, "resident " + std::to_string(rssKiB) + " KiB, more than " + std::to_string(_options.rssSlackKiB) +
                        " KiB above the warm-up's " + std::to_string(_warmRssKiB) + " KiB");
    }
}

void SoakCheck::readLogLine(const std::string& line)
{
    // One report can match on several lines, so only the first is recorded.
    if (_sanitizerReported || !isSanitizerReport(line)) return;
    _sanitizerReported = true;
    fail(_frames, "sanitizer report: " + line.substr(0, 200));
}

void SoakCheck::finish()
{
    if (!_summarised) fail(_frames, "no summary line: the run did not finish");
    // A saw climb the hero never loses keeps its first level standing: nothing to compare, but
    // no fault either, as long as it played on.
    if (!_hasBaseline && (_levels > 0 || _kills == 0)) fail(_frames, "no tear-down in the whole run");
    // Re-entering the current mode closes its open span; a repeat at the same frame adds 0.
    enterMode(_frames, _mode);
}

std::string SoakCheck::report() const
{
    std::ostringstream out;
    out << "frames by mode:";
    for (const auto& [mode, frames] : _framesByMode) {
        if (frames == 0) continue;
        out << " " << (mode == 0 ? std::string("boot") : std::to_string(mode)) << " " << frames;
    }
    out << "; levels " << _levels << ", deaths " << _deaths << "; baseline ";
    if (_hasBaseline) {
        out << _baseline;
    } else {
        out << "none";
    }
    out << " (" << _tearDowns << " tear-downs, " << _unmatched << " of a kind the warm-up had none of)";
    if (_peakRssKiB > 0) out << "; peak RSS " << _peakRssKiB << " KiB";
    return out.str();
}
