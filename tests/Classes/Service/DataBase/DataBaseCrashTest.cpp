#include "Service/DataBase/DataBaseService.h"

#include "support/game/DataBaseFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::queryInt;
using testsupport::queryText;

constexpr int kFirstVersion = 10;
constexpr int kRuns = 36;

// Child processes start the game's database layer and upgrade it; a step hook kills the child
// with SIGKILL at a chosen point (a copy, a script statement, the version write, the backup
// removal). The next start must find a sound database whatever point the kill hit.
class DataBaseCrashTest : public testsupport::DataBaseFixture {
protected:
    void SetUp() override
    {
        DataBaseFixture::SetUp();
        installPackaged(testsupport::fixturePlayerSql(kFirstVersion), testsupport::fixtureInfoSql());
        for (int v = kFirstVersion; v < 15; ++v) {
            writePackagedFile("updateDB/version" + std::to_string(v) + ".sql",
                              "INSERT INTO Marker (step) VALUES (" + std::to_string(v) + ");\n"
                              "UPDATE FixtureRole SET level = level + 1 WHERE id = 2;\n"
                              "INSERT INTO Marker (step) VALUES (" + std::to_string(100 + v) + ");\n");
        }
    }

    // Runs one start in a child. killAt 0 runs to the end and exits with the number of hook
    // points passed; otherwise the child dies at that point (or exits 0 if it never got there).
    static int start(int killAt)
    {
        const pid_t child = fork();
        if (child == 0) {
            int points = 0;
            DataBaseService::setStepHookForTest([&points, killAt](const char*) {
                if (++points == killAt) raise(SIGKILL);
            });
            DataBaseService* service = DataBaseService::getInstance();
            if (!service) _exit(250);
            service->upDateVersion();
            _exit(service->checkVersion() ? 251 : (killAt == 0 ? points : 0));
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) return -WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    }

    void freshWritableFolder()
    {
        std::filesystem::remove_all(writableRoot());
        std::filesystem::create_directories(writableRoot());
    }

    void expectSound(const std::string& run)
    {
        SCOPED_TRACE(run);
        const std::string db = writablePath("Quarrand.db");
        EXPECT_EQ(queryText(db, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(queryInt(db, "SELECT version FROM DataBase WHERE id = 1"), 15);
        EXPECT_EQ(queryInt(db, "SELECT count(*) FROM FixtureRole"), 3);
        EXPECT_EQ(queryText(db, "SELECT group_concat(name) FROM FixtureRole"), "first,second,third");
        EXPECT_EQ(queryInt(db, "SELECT level FROM FixtureRole WHERE id = 2"), 5 + (15 - kFirstVersion));
        for (int v = kFirstVersion; v < 15; ++v) {
            EXPECT_EQ(queryInt(db, "SELECT count(*) FROM Marker WHERE step = " + std::to_string(v)), 1) << v;
            EXPECT_EQ(queryInt(db, "SELECT count(*) FROM Marker WHERE step = " + std::to_string(100 + v)), 1) << v;
        }
        EXPECT_FALSE(std::filesystem::exists(db + ".backup"));
        EXPECT_EQ(queryText(writablePath("Quarrand_info.db"), "PRAGMA integrity_check"), "ok");
    }
};

TEST_F(DataBaseCrashTest, AKillInsideAnyUpgradeStepLeavesADatabaseTheNextStartCompletes)
{
    freshWritableFolder();
    const int points = start(0);
    ASSERT_GT(points, 20) << "a clean upgrade should pass every hook point";
    expectSound("clean run");

    std::mt19937 random(20240611u);
    int killed = 0;
    for (int run = 0; run < kRuns; ++run) {
        freshWritableFolder();
        std::string trace = "run " + std::to_string(run) + ", kills at";
        // One or two starts in a row die; the later ones may hit the restore of the first.
        const int kills = 1 + static_cast<int>(random() % 2);
        for (int k = 0; k < kills; ++k) {
            const int at = 1 + static_cast<int>(random() % static_cast<unsigned>(points));
            trace += " " + std::to_string(at);
            const int result = start(at);
            if (result == -SIGKILL) ++killed;
            ASSERT_TRUE(result == -SIGKILL || result == 0) << trace << " gave " << result;
        }
        const int finalStart = start(0);
        ASSERT_TRUE(finalStart >= 0 && finalStart < 250) << trace << " then a clean start gave " << finalStart;
        expectSound(trace);
        if (HasFailure()) break;
    }
    EXPECT_GE(killed, kRuns);
}

// Kills at arbitrary instants: the parent sends SIGKILL after a seeded delay within the time a
// clean upgrade takes, so kills also land inside file copies and SQLite's own writes.
TEST_F(DataBaseCrashTest, AKillAtAnyInstantLeavesADatabaseTheNextStartCompletes)
{
    freshWritableFolder();
    const auto began = std::chrono::steady_clock::now();
    ASSERT_GT(start(0), 0);
    const auto cleanMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
    expectSound("clean run");

    std::mt19937 random(77u);
    for (int run = 0; run < 30; ++run) {
        freshWritableFolder();
        const long delay = static_cast<long>(random() % static_cast<unsigned>(cleanMicros + 1));
        const std::string trace = "run " + std::to_string(run) + ", kill after " + std::to_string(delay) + " us";
        const pid_t child = fork();
        if (child == 0) {
            DataBaseService* service = DataBaseService::getInstance();
            if (service) service->upDateVersion();
            _exit(service ? 0 : 250);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << trace;
        const int finalStart = start(0);
        ASSERT_TRUE(finalStart >= 0 && finalStart < 250) << trace << " then a clean start gave " << finalStart;
        expectSound(trace);
        if (HasFailure()) break;
    }
}

} // namespace
