/*
 * Turns the command line into a SimOptions in a single pass over argv: each word is compared with
 * the known names, the following word is taken where a value is needed, and the checked result is
 * stored. The struct arrives holding its defaults, so an absent option leaves its field alone. A
 * repeated single-valued option keeps the last value, while --set adds to a list. Parsing stops at
 * the first bad word with a message in `error`, and fields stored before that point stay changed.
 * Formula and view options go to their own parsers, which fill their own part of the struct.
 */
#include "SimOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Succeeds only when the whole text is one decimal number within low..high, both ends included;
// `out` keeps its old value on failure. strtoll itself skips leading spaces and takes a sign, so
// "+5" passes, while "5x" and "" do not.
bool parseInteger(const char* text, long long low, long long high, long long& out)
{
    if (!text || !*text) return false;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // left there would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // For "12ab" `end` stops at 'a', and for text without digits it stays at the start, so this
    // one test refuses both.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" fails because
// "1280x2" is not a whole number. Width and height are written together, after both halves have
// passed.
bool parseFrameSize(const std::string& text, int& width, int& height)
{
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    long long w = 0;
    long long h = 0;
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid for the call.
    if (!parseInteger(text.substr(0, cross).c_str(), 1, 16384, w)) return false;
    if (!parseInteger(text.substr(cross + 1).c_str(), 1, 16384, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Splits at the first '=', so the value may be empty or hold further '=' signs: "a=b=c" stores key
// "a" with value "b=c". Repeated keys are all kept, in the order given.
bool parseSetting(const std::string& text, std::vector<std::pair<std::string, std::string>>& out, std::string& error)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        error = "--set needs KEY=VALUE with a non-empty key";
        return false;
    }
    out.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    return true;
}

} // namespace

// Returns a string literal, so the caller must not free it. The defaults quoted here are plain
// text and have to be changed together with the initialisers in SimOptions.
const char* simUsage()
{
    return "usage: tower_sim [options]\n"
           "  --assets DIR        packaged assets root (default: the sample game)\n"
           "  --writable DIR      writable folder (default: a fresh temporary folder)\n"
           "  --frames N          frames of 1/60 s to run (default 600)\n"
           "  --seed S            random seed (default 1)\n"
           "  --frame-size WxH    phone screen in pixels (default 720x1280)\n"
           "  --epoch-ms T        simulated clock start, ms since the epoch (default 1546300800000)\n"
           "  --tz ZONE           local time zone (default UTC)\n"
           "  --server URL        game server base address, http:// or https:// (default: the settings file's)\n"
           "  --host FILE         canned host methods and their results (JSON; see the README)\n"
           "  --scenario FILE     inputs by frame: taps, the back key, background, natives (JSON; see the README)\n"
           "  --mode M            game mode stored before launch: 1 stage, 2 saw, 3 head-shot, 4 balloon\n"
           "  --level L           level stored before launch (1 or more)\n"
           "  --hero H            hero in use (a RoleInfo id) stored before launch\n"
           "  --set KEY=VALUE     a player setting stored before launch (repeatable)\n"
           "  --realtime          pace frames at 60 per second of wall time\n"
           "  --autopilot         the autopilot plays: screens' ways out, starts and shots (see the README)\n"
           "  --memory            resident sizes on level_memory lines and in the summary\n"
           "  --var NAME=VALUE    a variable of the formulas (repeatable)\n"
           "  --formula TEXT      a formula evaluated after the launch (repeatable, in order)\n"
           "  --scene stress      run the armature stress scene in place of the game's first scene\n"
           "  --capture N:FILE    write a PNG of the scene at the end of frame N (repeatable)\n"
           "  --help              this text\n";
}

bool parseSimOptions(int argc, char** argv, SimOptions& options, std::string& error)
{
    // argv[0] is the program's name, so the options begin at 1.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Takes the next word as the value and moves the loop's own `i` past it, so it is not read
        // again as an option. The word is taken even if it begins with dashes: "--assets --help"
        // sets the assets folder to "--help".
        auto next = [&](const char*& value) {
            if (i + 1 >= argc) {
                error = "missing value after " + name;
                return false;
            }
            value = argv[++i];
            return true;
        };
        const char* value = nullptr;
        long long number = 0;
        // Help does not end the parse: a bad word after it still makes the function return false,
        // with `help` already set.
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--realtime") {
            options.realtime = true;
        } else if (name == "--autopilot") {
            options.autopilot = true;
        } else if (name == "--memory") {
            options.memory = true;
        } else if (name == "--assets") {
            if (!next(value)) return false;
            options.assets = value;
        } else if (name == "--writable") {
            if (!next(value)) return false;
            options.writable = value;
        } else if (name == "--frames") {
            if (!next(value)) return false;
            // The upper bound also keeps the number inside `long` on platforms where that type has
            // 32 bits.
            if (!parseInteger(value, 0, 100000000, number)) {
                error = "--frames needs a whole number of frames";
                return false;
            }
            options.frames = static_cast<long>(number);
        } else if (name == "--seed") {
            if (!next(value)) return false;
            // The range is exactly that of uint32_t, so the cast below loses nothing.
            if (!parseInteger(value, 0, 4294967295LL, number)) {
                error = "--seed needs a number from 0 to 4294967295";
                return false;
            }
            options.seed = static_cast<uint32_t>(number);
        } else if (name == "--frame-size") {
            if (!next(value)) return false;
            if (!parseFrameSize(value, options.frameWidth, options.frameHeight)) {
                error = "--frame-size needs WIDTHxHEIGHT, e.g. 720x1280";
                return false;
            }
        } else if (name == "--epoch-ms") {
            if (!next(value)) return false;
            if (!parseInteger(value, 0, 32503680000000LL, number)) {
                error = "--epoch-ms needs milliseconds since the epoch";
                return false;
            }
            options.epochMs = number;
        } else if (name == "--server") {
            if (!next(value)) return false;
            const std::string url = value;
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test. It is case-sensitive.
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
                error = "--server needs an http:// or https:// address";
                return false;
            }
            options.server = url;
        } else if (name == "--host") {
            if (!next(value)) return false;
            options.hostFile = value;
        } else if (name == "--scenario") {
            if (!next(value)) return false;
            options.scenarioFile = value;
        } else if (name == "--mode") {
            if (!next(value)) return false;
            // Starting at 1 keeps 0 free to mean that no mode was given; the level and the hero
            // follow the same rule.
            if (!parseInteger(value, 1, 4, number)) {
                error = "--mode needs a game mode from 1 to 4";
                return false;
            }
            options.mode = static_cast<int>(number);
        } else if (name == "--level") {
            if (!next(value)) return false;
            if (!parseInteger(value, 1, 1000000, number)) {
                error = "--level needs a level from 1 to 1000000";
                return false;
            }
            options.level = static_cast<int>(number);
        } else if (name == "--hero") {
            if (!next(value)) return false;
            if (!parseInteger(value, 1, 999999, number)) {
                error = "--hero needs a hero id from 1 to 999999";
                return false;
            }
            options.hero = static_cast<int>(number);
        } else if (name == "--set") {
            // Both calls write their own message. The order matters: when next() fails, `value` is
            // still null and must not be turned into a std::string.
            if (!next(value) || !parseSetting(value, options.settings, error)) return false;
        } else if (name == "--var" || name == "--formula") {
            if (!next(value) || !parseFormulaOption(name, value, options.formulas, error)) return false;
        } else if (isViewOption(name)) {
            // This check has to come first, because parseViewOption treats each name other than
            // --capture as --scene.
            if (!next(value) || !parseViewOption(name, value, options.view, error)) return false;
        } else if (name == "--tz") {
            if (!next(value)) return false;
            options.timeZone = value;
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    return true;
}
