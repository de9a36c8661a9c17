// killtest: plays tower_sim on the autopilot on one writable folder, SIGKILLs it at a frame drawn
// from its own seeded generator, checks what the kill left in the player database against what the
// stream reported, and starts it again where its clock stood, so the player's progress builds up
// across kills as on a phone that kills the game at any instant.

#include "KillChecks.h"
#include "KillOptions.h"
#include "KillRun.h"
#include "PlayerSnapshot.h"
#include "RunStream.h"
#include "SettingLedger.h"

#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

const long long kStartEpochMs = 1546300800000LL;
const char* const kPlayerDataBase = "Quarrand.db";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The player database the next launch will open, copied with its logs so that reading it (SQLite
// replays the log) leaves the folder as it is. A kill inside an upgrade step leaves the backup made
// before the step, which the next launch copies over the player database: that is the state read.
bool snapshotOf(const fs::path& writable, const fs::path& scratch, PlayerSnapshot& out, bool& fromBackup,
                std::string& error)
{
    std::error_code failed;
    fs::remove_all(scratch, failed);
    fs::create_directories(scratch, failed);
    const std::string name = kPlayerDataBase;
    fromBackup = fs::exists(writable / (name + ".backup"));
    out = PlayerSnapshot();
    // Killed before the launch made the player database: there is nothing to read yet.
    if (!fromBackup && !fs::exists(writable / name)) return true;
    // (file in the writable folder, name of its copy)
    std::vector<std::pair<std::string, std::string>> files{{name + ".backup", name}};
    if (!fromBackup) files = {{name, name}, {name + "-wal", name + "-wal"}, {name + "-journal", name + "-journal"}};
    for (const auto& [source, copy] : files) {
        const fs::path from = writable / source;
        if (fs::exists(from)) fs::copy_file(from, scratch / copy, failed);
        if (failed) {
            error = "cannot copy " + from.string() + ": " + failed.message();
            return false;
        }
    }
    return readPlayerSnapshot((scratch / kPlayerDataBase).string(), out, error);
}

std::string endOf(int status)
{
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// The state carried from one kill to the next.
struct Campaign {
    KillOptions options;
    fs::path work;
    SettingLedger ledger;
    PlayerSnapshot last;
    bool restoreAllowed = false;
    long long epochMs = kStartEpochMs;
    int paced = 0;
    int fast = 0;
};

// Runs one launch and checks what it left; the faults found, none when it passed.
std::vector<std::string> runAndCheck(Campaign& campaign, int index, KillRun& run, std::string& inFlight)
{
    const std::string name = "run-" + std::to_string(index);
    RunStream stream(campaign.ledger);
    runTowerSim(campaign.options.towerSim, (campaign.work / "writable").string(),
                (campaign.work / (name + ".out")).string(), (campaign.work / (name + ".err")).string(), run, stream);
    const bool killed = run.killFrame > 0;
    std::vector<std::string> faults;
    if (!run.error.empty()) faults.push_back(run.error);
    const bool endedAsAsked = killed ? WIFSIGNALED(run.waitStatus) && WTERMSIG(run.waitStatus) == SIGKILL
                                     : WIFEXITED(run.waitStatus) && WEXITSTATUS(run.waitStatus) == 0;
    if (!endedAsAsked) faults.push_back("tower_sim ended with " + endOf(run.waitStatus));
    for (const std::string& fault :
         checkLaunch(stream, campaign.restoreAllowed, readFile(campaign.work / (name + ".err")))) {
        faults.push_back(fault);
    }
    PlayerSnapshot after;
    std::string error;
    bool fromBackup = false;
    if (!snapshotOf(campaign.work / "writable", campaign.work / "check", after, fromBackup, error)) {
        faults.push_back(error);
        return faults;
    }
    if (fromBackup && (stream.upgradeOver() || !killed)) faults.push_back("a database backup is left after the upgrade");
    const bool absent = after.integrity.empty();
    if (absent && stream.launched()) faults.push_back("no player database after the launch");
    const std::vector<std::string> checks[] = {absent ? std::vector<std::string>() : checkIntegrity(after),
                                               checkSettings(campaign.ledger, after, inFlight),
                                               checkProgress(campaign.last, after)};
    for (const std::vector<std::string>& found : checks) faults.insert(faults.end(), found.begin(), found.end());
    // A write that no line reported can only be in flight at a kill.
    if (!killed && !inFlight.empty()) faults.push_back("setting " + inFlight);
    if (faults.empty()) {
        campaign.ledger.settle(after.settings);
        campaign.last = after;
        campaign.restoreAllowed = killed && !stream.upgradeOver();
    }
    return faults;
}

void printProgress(const PlayerSnapshot& state, const SettingLedger& ledger, const std::string& inFlight)
{
    std::printf("  %zu settings hold%s; level %lld, gold %lld, heroes %zu\n", ledger.keys(),
                inFlight.empty() ? "" : (" (one write in flight: " + inFlight + ")").c_str(), state.number("gameLevel"),
                state.number("moneyNum"), state.ownedHeroes.size());
}

bool reportFaults(const std::vector<std::string>& faults, const Campaign& campaign)
{
    if (faults.empty()) return true;
    for (const std::string& fault : faults) std::printf("  FAULT: %s\n", fault.c_str());
    std::printf("killtest: FAILED with seed %llu; the runs are kept in %s\n", campaign.options.seed,
                campaign.work.string().c_str());
    return false;
}

// The kills in turn, each run starting where the killed one's clock stood; then one launch that
// ends by itself must open what the last kill left.
bool runCampaign(Campaign& campaign)
{
    std::mt19937_64 frames(campaign.options.seed);
    for (int index = 1; index <= campaign.options.kills; ++index) {
        KillRun run;
        run.killFrame = 1 + static_cast<long>(frames() % static_cast<unsigned long long>(campaign.options.maxFrame));
        run.paced = index % 4 != 0;
        run.epochMs = campaign.epochMs;
        run.seed = campaign.options.seed + static_cast<unsigned long long>(index);
        run.mode = campaign.options.mode;
        std::printf("kill %d of %d: frame %ld, %s, clock %lld\n", index, campaign.options.kills, run.killFrame,
                    run.paced ? "paced (between frames)" : "full speed (inside frames)", run.epochMs);
        std::fflush(stdout);
        std::string inFlight;
        const std::vector<std::string> faults = runAndCheck(campaign, index, run, inFlight);
        std::printf("  killed at frame %ld%s\n", run.framesRun, run.launched ? "" : ", inside the launch");
        if (!reportFaults(faults, campaign)) return false;
        printProgress(campaign.last, campaign.ledger, inFlight);
        (run.paced ? campaign.paced : campaign.fast) += 1;
        campaign.epochMs += std::llround(static_cast<double>(run.framesRun) * 1000.0 / 60.0);
    }
    KillRun last;
    last.autopilot = false;
    last.epochMs = campaign.epochMs;
    last.seed = campaign.options.seed;
    std::printf("last launch: one frame, ending by itself, clock %lld\n", last.epochMs);
    std::string inFlight;
    if (!reportFaults(runAndCheck(campaign, campaign.options.kills + 1, last, inFlight), campaign)) return false;
    printProgress(campaign.last, campaign.ledger, inFlight);
    return true;
}

bool prepareWork(Campaign& campaign, bool& temporary)
{
    temporary = campaign.options.work.empty();
    std::error_code failed;
    if (temporary) {
        std::string pattern = (fs::temp_directory_path() / "killtest-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return false;
        campaign.work = pattern;
    } else {
        campaign.work = campaign.options.work;
        // Every campaign starts from a fresh player, as the first launch on a phone.
        fs::remove_all(campaign.work / "writable", failed);
    }
    fs::create_directories(campaign.work / "writable", failed);
    return !failed;
}

} // namespace

int main(int argc, char** argv)
{
    Campaign campaign;
    std::string error;
    if (!parseKillOptions(argc, argv, campaign.options, error)) {
        std::fprintf(stderr, "killtest: %s\n%s", error.c_str(), killUsage());
        return 2;
    }
    KillOptions& options = campaign.options;
    if (options.help) {
        std::fputs(killUsage(), stdout);
        return 0;
    }
    if (options.towerSim.empty()) options.towerSim = KILLTEST_TOWER_SIM;
    if (!options.seedGiven) {
        options.seed = static_cast<unsigned long long>(
                           std::chrono::system_clock::now().time_since_epoch().count()) % 4294967296ULL;
    }
    bool temporary = false;
    if (!prepareWork(campaign, temporary)) {
        std::fprintf(stderr, "killtest: cannot make the folder of the runs\n");
        return 1;
    }
    std::printf("killtest: seed %llu, %d kills at frames 1 to %ld, mode %d, %s\n", options.seed, options.kills,
                options.maxFrame, options.mode, options.towerSim.c_str());
    const auto started = std::chrono::steady_clock::now();
    if (!runCampaign(campaign)) return 1;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("killtest: passed: %d kills (%d paced, between frames; %d at full speed, inside frames and writes), "
                "every check after each kill and after the last launch, in %lld s, seed %llu\n",
                options.kills, campaign.paced, campaign.fast, static_cast<long long>(seconds), options.seed);
    std::error_code ignored;
    if (temporary) fs::remove_all(campaign.work, ignored);
    return 0;
}
