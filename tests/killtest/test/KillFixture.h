#pragma once

#include "PlayerSnapshot.h"

#include "support/engine/TempDir.h"

#include <string>
#include <vector>

namespace killfixture {

// A small player database in a fresh folder: the tables the kill test reads, as the game makes
// them, filled by the statements given.
class PlayerDataBase {
public:
    explicit PlayerDataBase(const std::string& statements = "");

    const std::string& path() const { return _path; }
    // Runs more statements on it; fails the test when one does not run.
    void run(const std::string& statements) const;
    // What the kill test reads of it; fails the test when it cannot be read.
    PlayerSnapshot snapshot() const;

private:
    testsupport::TempDir _folder;
    std::string _path;
};

// A "setting" line of tower_sim's stream, and a "db_commit" line.
std::string settingLine(long frame, const std::string& key, const std::string& value, bool immediate);
std::string commitLine(long frame, bool ok, int rows);

} // namespace killfixture
