/*
 * Builds the player and static databases in temporary folders, points the engine's file lookup at
 * them, opens the service on them and loads both fixture tables. The open step has to come before
 * checkStaticRows, which asks the service for each static row and compares it with a fixed table
 * of expected values. A step that reports failure ends the run through fail instead of returning
 * an error.
 */
#include "support/game/FuzzDataBase.h"

#include "support/FuzzEnvironment.h"
#include "support/engine/TempDir.h"
#include "support/game/DataBaseFixture.h"
#include "support/game/FixtureHeroInfo.h"
#include "support/game/FixtureRole.h"

#include "Service/DataBase/DataBaseService.h"
#include "engine/files/FileUtils.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fuzzsupport {

namespace {

struct Roots {
    testsupport::TempDir assets;
    testsupport::TempDir writable;
};

// Held in a static so that both folders outlive open and serve the later inputs; a second open
// would destroy the earlier pair.
std::unique_ptr<Roots>& roots()
{
    static std::unique_ptr<Roots> held;
    return held;
}

struct StaticRow {
    int id;
    const char* name;
    int hp;
};

// The rows of testsupport::fixtureInfoSql().
const StaticRow kStaticRows[] = {{1, "knight", 100}, {2, "archer", 80}, {3, "mage", 60}};

} // namespace

void FuzzDataBase::open()
{
    roots() = std::make_unique<Roots>();
    // Joined without a separator, so the folder path has to end in one already.
    const std::string res = roots()->assets.path() + "res/";
    std::filesystem::create_directories(res);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(roots()->assets.path());
    files->setWritablePath(roots()->writable.path());
    files->setSearchPaths({"res"});
    if (!testsupport::buildDataBase(res + DataBaseService::kPlayerDataBase, testsupport::fixturePlayerSql()) ||
        !testsupport::buildDataBase(res + DataBaseService::kInfoDataBase, testsupport::fixtureInfoSql())) {
        fail("cannot build the fixture databases");
    }
    // Asked for only after the roots are set and both files are built, since the service opens
    // those files.
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) fail("cannot open the fixture databases");
    // Every row in the cache from the start, as after a while of play, so that what an input
    // re-reads is found there and the engine objects alive before and after an input agree.
    for (const char* table : {FixtureRole::CLAZZ, FixtureHeroInfo::CLAZZ}) {
        if (!service->findAll(table)) fail("cannot read a fixture table");
    }
    checkStaticRows();
}

void FuzzDataBase::checkStaticRows()
{
    DataBaseService* service = DataBaseService::getInstance();
    for (const StaticRow& row : kStaticRows) {
        auto* record = dynamic_cast<FixtureHeroInfo*>(
            service->findUniqueByProperty(FixtureHeroInfo::CLAZZ, "id", row.id, nullptr, true));
        // The cast gives null for a missing row as well as for a record of another class, so the
        // first test covers both before a field is read.
        if (!record || record->id != row.id || record->name != row.name || record->hp != row.hp) {
            fail("a static row no longer reads as built");
        }
    }
}

} // namespace fuzzsupport
