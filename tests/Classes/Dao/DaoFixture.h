#pragma once

#include "Classes/Model/SampleTablesFixture.h"

#include "engine/base/Value.h"
#include "platform/InProcessHost.h"

#include <string>
#include <vector>

namespace testsupport {

// One "setting" event of the host event tap.
struct SettingEvent {
    std::string key;
    std::string value;
    bool immediate = false;
};

// The sample game's databases in a fresh writable folder, a recording in-process host, and every
// data-access object, the host bridge, the notification centre and the random generator reset
// before and after the test. The "setting" events are collected in `settings`.
class DaoFixture : public SampleTablesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs SQL on a packaged database ("Quarrand.db" or "Quarrand_info.db") before the service
    // first opens it; a test failure when the SQL fails.
    void changePackaged(const std::string& name, const std::string& sql);
    // As at a new start of the process: the service, the row cache and the data-access objects
    // go away (queued writes are lost) and the service opens the files again.
    void restartProcess();
    // Closes everything (as restartProcess) and reads the first column of the first row of `sql`
    // from the player database file itself.
    long long storedInt(const std::string& sql);
    std::string storedText(const std::string& sql);

    // Copies a folder of the sample assets (relative to their root) into the packaged root.
    void copySampleFolder(const std::string& folder);

    static void resetDaos();

    platform::InProcessHost host;
    std::vector<SettingEvent> settings;
};

} // namespace testsupport
