/*
 * Judges the state a run left behind by comparing it with the snapshot taken before, the ledger of
 * reported settings and the run's own stream and log. The checks keep no state and return fault
 * lines, so the caller can join their lists and treat an empty one as a pass. Progress may stay
 * equal or grow, and a vanished record counts as a loss.
 */
#include "KillChecks.h"

#include "RunStream.h"
#include "SettingLedger.h"

#include <sstream>

namespace {

std::string wentBack(const std::string& what, long long before, long long after)
{
    return what + " went back from " + std::to_string(before) + " to " + std::to_string(after);
}

void checkNumber(const std::string& key, const PlayerSnapshot& before, const PlayerSnapshot& after,
                 std::vector<std::string>& faults)
{
    if (after.number(key) < before.number(key)) faults.push_back(wentBack(key, before.number(key), after.number(key)));
}

} // namespace

std::vector<std::string> checkIntegrity(const PlayerSnapshot& after)
{
    // SQLite's integrity_check answers "ok" for a sound database. An empty text is a fault here
    // too, so the caller skips this check when no database exists yet.
    if (after.integrity == "ok") return {};
    return {"integrity_check: " + after.integrity};
}

std::vector<std::string> checkSettings(const SettingLedger& ledger, const PlayerSnapshot& after, std::string& inFlight)
{
    inFlight.clear();
    const SettingLedger::Verdict verdict = ledger.check(after.settings);
    std::vector<std::string> faults;
    for (const std::string& key : verdict.missing) faults.push_back("setting " + key + " was reported written and has no row");
    // One mismatch is handed back as the write in flight, and the caller makes it a fault if the
    // run was not killed. With two or more, all become faults and inFlight stays empty.
    if (verdict.mismatched.size() == 1) {
        inFlight = verdict.mismatched.front();
    } else {
        for (const std::string& mismatch : verdict.mismatched) faults.push_back("setting " + mismatch);
    }
    return faults;
}

std::vector<std::string> checkProgress(const PlayerSnapshot& before, const PlayerSnapshot& after)
{
    std::vector<std::string> faults;
    checkNumber("gameLevel", before, after, faults);
    checkNumber("moneyNum", before, after, faults);
    for (int hero : before.ownedHeroes) {
        if (!after.ownedHeroes.count(hero)) faults.push_back("hero " + std::to_string(hero) + " is no longer owned");
    }
    for (const auto& [id, progress] : before.achievements) {
        const auto now = after.achievements.find(id);
        // A missing row counts as -1, below a stored 0, so losing an achievement that stood at 0
        // is still reported.
        const int later = now == after.achievements.end() ? -1 : now->second;
        if (later < progress) faults.push_back(wentBack("achievement " + std::to_string(id), progress, later));
    }
    for (const auto& [id, progress] : before.tasks) {
        const auto now = after.tasks.find(id);
        // A missing day gives -1 for both tasks, so a day at (2, 0) that vanishes yields two
        // faults.
        const std::pair<int, int> later = now == after.tasks.end() ? std::make_pair(-1, -1) : now->second;
        const std::string day = "task day " + std::to_string(id);
        if (later.first < progress.first) faults.push_back(wentBack(day + " task 1", progress.first, later.first));
        if (later.second < progress.second) faults.push_back(wentBack(day + " task 2", progress.second, later.second));
    }
    return faults;
}

std::vector<std::string> checkLaunch(const RunStream& run, bool restoreAllowed, const std::string& log)
{
    std::vector<std::string> faults = run.faults();
    if (run.restored() && !restoreAllowed) faults.push_back("db_restore after a kill outside an upgrade");
    if (run.fatal()) faults.push_back("the databases could not be opened (boot fatal)");
    for (const std::string& line : databaseErrorLines(log)) faults.push_back("database error: " + line);
    return faults;
}

std::vector<std::string> databaseErrorLines(const std::string& log)
{
    std::vector<std::string> found;
    std::istringstream lines(log);
    std::string message;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("(in ") != std::string::npos && line.find("Service/DataBase/") != std::string::npos) {
            found.push_back(message);
        }
        // Stored only after the test above, so when a line names the source file, message still
        // holds the line before it, which is the text to report.
        message = line;
    }
    return found;
}
