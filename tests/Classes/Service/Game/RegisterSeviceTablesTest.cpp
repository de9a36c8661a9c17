/*
 * Checks that registerClass enters a class name in ClassFactory for the rows of the game's tables
 * and for a set of fixed names. The expected table names come from a separate SQL query on the
 * packaged database, so the service is not compared with itself. Creators are static state shared
 * with other suites, so the main fixture saves them, clears them for the test and puts them back.
 * A second fixture uses tiny hand-made tables to cover empty and absent ones.
 */
#include "Service/Game/RegisterSevice.h"

#include "Classes/Model/SampleTablesFixture.h"
#include "Model/ModelBase.h"
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using Kind = RegisterSevice::CreatorKind;

// What the sprite classes will make: an object that remembers the name it was made for.
class Probe : public engine::Ref {
public:
    explicit Probe(const std::string& name) : made(name) {}
    std::string made;
};

engine::Ref* makeProbe(const std::string& name)
{
    return new Probe(name);
}

// Every start-up name the sample tables call for, read from the packaged static file itself.
std::vector<std::string> expectedTableNames(const std::string& infoPath)
{
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    // A file that cannot be opened gives an empty list, which the size check in the first test
    // turns into a failure.
    if (sqlite3_open_v2(infoPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return names;
    // The || operator joins text and id with no separator, so body_a and id 7 give
    // ElementBloodSprite_body_a7. UNION ALL keeps duplicates, so enemies that share an armatureRes
    // repeat a name, which does no harm to a lookup by name.
    const char* sql = "SELECT 'role_' || id FROM RoleInfo UNION ALL "
                      "SELECT 'enemy_' || id FROM EnemyInfo UNION ALL "
                      "SELECT 'ElementBloodSprite_' || armatureBodyRes || id FROM EnemyInfo UNION ALL "
                      "SELECT 'ElementEnemyFenshen_' || armatureRes FROM EnemyInfo WHERE armatureRes <> '' UNION ALL "
                      "SELECT 'obstacles_' || id FROM ObstaclesInfo UNION ALL "
                      "SELECT 'Bullet_' || id FROM BulletInfo";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite's text pointer is only valid until the next step or the finalize, so the text
            // is copied into a string here.
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    // The statement must be finalized before the close, because sqlite3_close refuses while a
    // statement is still open. Finalizing a null statement, as after a failed prepare, does
    // nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return names;
}

// Names expected whatever rows the tables hold. They are listed by hand because the query above
// does not supply them as a group.
const std::vector<std::string> kFixedNames = {
    "FiredBullets",
    "ElementThrowSprite_gun_1034",
    "ElementThrowSprite_gun_1080",
    "ElementDebrisSprite_debris_enemy_1",
    "ElementBodySprite_xue",
    "ElementEnemyDebrisSprite_enemy_debris_10202",
    "ElementEnemyDebrisSprite_enemy_debris_10703",
    "ElementNanguaDebrisSprite_UI_yb",
    "ElementEnemyFenshen_enemy_20043",
    "ElementEnemyFenshen_enemy_20066",
};

class RegisterSeviceTablesTest : public testsupport::SampleTablesFixture {
protected:
    // Each test starts with no creator set and leaves the load-time ones behind for other suites.
    void SetUp() override
    {
        SampleTablesFixture::SetUp();
        for (int kind = 0; kind < static_cast<int>(Kind::Count); ++kind) {
            // The old creator has to be read before the slot is cleared, or TearDown would have
            // nothing to restore.
            loadTimeCreators[kind] = RegisterSevice::getCreator(static_cast<Kind>(kind));
            RegisterSevice::setCreator(static_cast<Kind>(kind), nullptr);
        }
    }
    void TearDown() override
    {
        for (int kind = 0; kind < static_cast<int>(Kind::Count); ++kind) {
            RegisterSevice::setCreator(static_cast<Kind>(kind), loadTimeCreators[kind]);
        }
        SampleTablesFixture::TearDown();
    }

    static bool registered(const std::string& name) { return ClassFactory::getInstance()->isRegistered(name); }

private:
    // Indexed by the numeric value of the kind; Count is the number of slots.
    ClassFactory::Creator loadTimeCreators[static_cast<int>(Kind::Count)] = {};
};

// The names must be absent before registerClass runs. Otherwise finding them afterwards would not
// show that this call entered them.
TEST_F(RegisterSeviceTablesTest, EveryNameOfTheSampleTablesIsRegisteredOnce)
{
    ASSERT_NE(service(), nullptr);
    const std::vector<std::string> tableNames = expectedTableNames(packagedPath(DataBaseService::kInfoDataBase));
    // Guards the loops below, which would pass without checking anything if the list were empty.
    ASSERT_GT(tableNames.size(), 30u);
    for (const std::string& name : tableNames)
        EXPECT_FALSE(registered(name)) << name;

    RegisterSevice::getInstance()->registerClass();
    for (const std::string& name : kFixedNames)
        EXPECT_TRUE(registered(name)) << name;
    for (const std::string& name : tableNames)
        EXPECT_TRUE(registered(name)) << name;
    // Names spelled out by hand, so that a mistake in the query's way of joining names cannot hide
    // a wrong registration.
    for (const char* name : {"role_10001", "enemy_400111", "enemy_50117", "enemy_411113", "ElementBloodSprite_401114",
                             "ElementEnemyFenshen_monster_201", "obstacles_9001", "Bullet_37010"}) {
        EXPECT_TRUE(registered(name)) << name;
    }
    // Names are entered per row, not per prefix: a known prefix with an id that has no row stays
    // unregistered.
    EXPECT_FALSE(registered("role_1"));
    EXPECT_FALSE(registered("enemy_-1"));
}

// Registration and creation are separate steps. A name whose kind has no creator yet is registered
// but gives null and a log message; setting the creator later is enough to make it work.
TEST_F(RegisterSeviceTablesTest, NamesForwardToTheCreatorOfTheirKindOnceItIsSet)
{
    ASSERT_NE(service(), nullptr);
    RegisterSevice::getInstance()->registerClass();
    {
        engine::LogCapture capture;
        EXPECT_EQ(ClassFactory::getInstance()->getClassByName<Probe>("role_10001"), nullptr);
        EXPECT_TRUE(capture.contains("role_10001 is registered but its class is not built yet"));
    }
    // Set after registerClass on purpose: the entries already made must look up their kind's
    // creator when an object is asked for.
    RegisterSevice::setCreator(Kind::RoleBaseSprite, &makeProbe);
    RegisterSevice::setCreator(Kind::ElementBloodSprite, &makeProbe);
    EXPECT_EQ(RegisterSevice::getCreator(Kind::RoleBaseSprite), &makeProbe);
    Probe* hero = ClassFactory::getInstance()->getClassByName<Probe>("role_10206");
    ASSERT_NE(hero, nullptr);
    // The creator receives the full name, prefix and id included, not just the id.
    EXPECT_EQ(hero->made, "role_10206");
    Probe* blood = ClassFactory::getInstance()->getClassByName<Probe>("ElementBloodSprite_402124");
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->made, "ElementBloodSprite_402124");
    // Other kinds still make nothing.
    EXPECT_EQ(ClassFactory::getInstance()->getClassByName<Probe>("enemy_401111"), nullptr);

    // A second call changes nothing: the same names, made the same way.
    RegisterSevice::getInstance()->registerClass();
    Probe* again = ClassFactory::getInstance()->getClassByName<Probe>("role_10206");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->made, "role_10206");
    for (const std::string& name : expectedTableNames(packagedPath(DataBaseService::kInfoDataBase))) {
        EXPECT_TRUE(registered(name)) << name;
    }
}

// The comparison is of text, not of pointers. FiredBullets is a whole name rather than a prefix,
// so it ends without an underscore.
TEST_F(RegisterSeviceTablesTest, PrefixesAreTheClassKeys)
{
    EXPECT_STREQ(RegisterSevice::prefixOf(Kind::FiredBullets), "FiredBullets");
    EXPECT_STREQ(RegisterSevice::prefixOf(Kind::RoleBaseSprite), "role_");
    EXPECT_STREQ(RegisterSevice::prefixOf(Kind::EnemyBaseSprite), "enemy_");
    EXPECT_STREQ(RegisterSevice::prefixOf(Kind::ObstaclesBase), "obstacles_");
    EXPECT_STREQ(RegisterSevice::prefixOf(Kind::BulletBaseSprite), "Bullet_");
    EXPECT_STREQ(RegisterSevice::prefixOf(Kind::ElementBloodSprite), "ElementBloodSprite_");
}

// Tables without rows are skipped; the fixed names are entered all the same.
class RegisterSeviceNoRowsTest : public testsupport::DataBaseFixture {};

TEST_F(RegisterSeviceNoRowsTest, TablesWithoutRowsAreSkipped)
{
    // RoleInfo exists but is empty, while ObstaclesInfo and BulletInfo are not created at all;
    // both cases must end in the same log message. EnemyInfo has one row and no armatureRes
    // column, and its other names must still be entered.
    installPackaged(testsupport::fixturePlayerSql(),
                    "CREATE TABLE RoleInfo (id INTEGER PRIMARY KEY);"
                    "CREATE TABLE EnemyInfo (id INTEGER PRIMARY KEY, armatureBodyRes TEXT);"
                    "INSERT INTO EnemyInfo VALUES (7, 'body_a');");
    // The capture has to exist before registerClass runs, since the messages are logged during
    // that call.
    engine::LogCapture capture;
    RegisterSevice::getInstance()->registerClass();
    EXPECT_TRUE(ClassFactory::getInstance()->isRegistered("FiredBullets"));
    EXPECT_TRUE(ClassFactory::getInstance()->isRegistered("enemy_7"));
    EXPECT_TRUE(ClassFactory::getInstance()->isRegistered("ElementBloodSprite_body_a7"));
    EXPECT_TRUE(capture.contains("no rows of RoleInfo to register"));
    EXPECT_TRUE(capture.contains("no rows of ObstaclesInfo to register"));
    EXPECT_TRUE(capture.contains("no rows of BulletInfo to register"));
}

} // namespace
