/*
 * Reads the command line as name and value pairs into KillOptions, leaving the defaults of options
 * not given. Parsing stops at the first bad pair, and a number out of range fails its branch and
 * ends in the same error as an unknown name.
 */
#include "KillOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool wholeNumber(const char* text, long long low, long long high, long long& out)
{
    // Without this, strtoll would turn an empty text into 0, which --seed accepts.
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but never clears it, so an older error would reject a
    // good number.
    errno = 0;
    out = std::strtoll(text, &end, 10);
    return errno == 0 && *end == '\0' && out >= low && out <= high;
}

} // namespace

const char* killUsage()
{
    return "usage: killtest [options]\n"
           "  --kills N         runs killed in turn on one writable folder (default 50)\n"
           "  --max-frame F     each kill lands at a frame drawn from 1 to F (default 5000)\n"
           "  --mode M          game mode of the runs, 1 to 4 (default 1)\n"
           "  --seed S          seed of the kill frames and of the runs (default: from the clock)\n"
           "  --tower-sim PATH  the tower_sim to run (default: the one of this build tree)\n"
           "  --work DIR        folder of the runs, kept (default: a fresh one, removed when all passed)\n";
}

bool parseKillOptions(int argc, char** argv, KillOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            // Help takes no value, so the loop continues before the step that skips one.
            options.help = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long number = 0;
        ++i;
        if (name == "--kills" && wholeNumber(value, 1, 100000, number)) {
            options.kills = static_cast<int>(number);
        } else if (name == "--max-frame" && wholeNumber(value, 1, 10000000, number)) {
            options.maxFrame = static_cast<long>(number);
        } else if (name == "--mode" && wholeNumber(value, 1, 4, number)) {
            options.mode = static_cast<int>(number);
        } else if (name == "--seed" && wholeNumber(value, 0, 4294967295LL, number)) {
            options.seed = static_cast<unsigned long long>(number);
            // Tells an explicit seed of 0 from the default 0, which the caller replaces with one
            // from the clock.
            options.seedGiven = true;
        } else if (name == "--tower-sim" && value && *value) {
            options.towerSim = value;
        } else if (name == "--work" && value && *value) {
            options.work = value;
        } else {
            error = value ? "bad option " + name + " " + value : "option " + name + " needs a value or is unknown";
            return false;
        }
    }
    return true;
}
