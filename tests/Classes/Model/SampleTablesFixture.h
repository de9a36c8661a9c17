#pragma once

#include "support/game/DataBaseFixture.h"

#include <string>
#include <vector>

class DataBaseService;
class ModelBase;

namespace testsupport {

// Every record class that has a table, by database: the static tables, the player tables and
// the rank table. The server messages have no table and are not listed.
const std::vector<std::string>& infoRecordClasses();
const std::vector<std::string>& playerRecordClasses();
const std::vector<std::string>& allTableRecordClasses();

// A fresh writable folder over a packaged asset root holding the sample game's databases and
// upgrade scripts, as the build stages them.
class SampleTablesFixture : public DataBaseFixture {
protected:
    void SetUp() override;

    // The persistence service (started on first use); a test failure when it cannot start.
    DataBaseService* service();
    // Closes the service and starts a new one, so no row cache answers from memory.
    DataBaseService* restartService();
    // A row read by id through the service (cached), or null.
    ModelBase* row(const std::string& className, int id);
};

} // namespace testsupport
