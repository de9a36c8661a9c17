#pragma once

#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// SQL of the fixture databases: the player tables (DataBase at version 15, FixtureRole with a
// write log, FixtureSetting, Marker) and the static table FixtureHeroInfo with three rows.
std::string fixturePlayerSql(int version = 15);
std::string fixtureInfoSql();

// Builds a database file at `path` from SQL text; false (with a test failure) on an error.
bool buildDataBase(const std::string& path, const std::string& sql);
// The first column of the first row of `sql` run on the file at `path` (its own connection), or
// `fallback` when there is no row.
long long queryInt(const std::string& path, const std::string& sql, long long fallback = -1);
std::string queryText(const std::string& path, const std::string& sql);

// A fresh packaged asset root (with "res/") and a fresh writable folder, the file utilities set
// up as the game sets them at launch, and every data singleton reset before and after the test.
class DataBaseFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the packaged databases (default: the fixture SQL) under "res/".
    void installPackaged(const std::string& playerSql, const std::string& infoSql);
    void installPackaged() { installPackaged(fixturePlayerSql(), fixtureInfoSql()); }
    // Writes a packaged text file under "res/" (e.g. "updateDB/version13.sql").
    void writePackagedFile(const std::string& name, const std::string& text);
    std::string packagedPath(const std::string& name) const { return _assets.path() + "res/" + name; }
    std::string writablePath(const std::string& name) const { return _writable.path() + name; }
    const std::string& assetRoot() const { return _assets.path(); }
    const std::string& writableRoot() const { return _writable.path(); }
    // Closes the service (as at process end) so the files can be read from outside.
    void closeService();
    static void drainPool();

private:
    TempDir _assets;
    TempDir _writable;
};

} // namespace testsupport
