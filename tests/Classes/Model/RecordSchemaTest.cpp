// Every record class against its table, in the database file the persistence service reads that
// class from: the registered property names (a nested record as "<property>_id") must equal the
// table's columns exactly, case included, with matching column types.

#include "SampleTablesFixture.h"

#include "Model/ModelBase.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::allTableRecordClasses;

// Columns a table keeps beyond what its record registers.
const std::map<std::string, std::set<std::string>> kUnregisteredColumns = {
    {"UserCross", {"mCrossId"}}, // the stage number the stage queries filter and sort by
};

// Gives the text a column's declared type has to begin with. A nested record is stored as the id
// of its row, so OBJECT expects INTEGER just as INT does. A type outside the switch yields "?",
// which turns up as a mismatch instead of passing unnoticed.
std::string expectedType(DataType type)
{
    switch (type) {
    case DataType::INT:
    case DataType::OBJECT:
        return "INTEGER";
    case DataType::FLOAT:
        return "REAL";
    case DataType::TEXT:
        return "TEXT";
    default:
        return "?";
    }
}

// Column name -> declared type of the table named exactly `table` (case included); empty when no
// table has that exact name.
std::map<std::string, std::string> tableColumns(sqlite3* db, const std::string& table)
{
    std::map<std::string, std::string> columns;
    sqlite3_stmt* statement = nullptr;
    const char* sql = "SELECT p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                      "WHERE m.type = 'table' AND m.name = ?";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return columns;
    sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        columns[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    // An unfinalized statement would make a later sqlite3_close on this connection fail as busy.
    sqlite3_finalize(statement);
    return columns;
}

// The differences between a record's registered columns and its table, one text each.
std::vector<std::string> schemaMismatches(ModelBase* record, sqlite3* db)
{
    std::vector<std::string> problems;
    const std::string table = record->getClassName();
    std::map<std::string, std::string> columns = tableColumns(db, table);
    // Returning here gives one message for an absent table instead of one per registered property.
    if (columns.empty()) return {"no table named " + table};
    for (const auto& entry : record->getReflectBase().getReflectMap()) {
        const DataType type = entry.second->getType();
        const std::string column = type == DataType::OBJECT ? entry.first + "_id" : entry.first;
        const auto found = columns.find(column);
        if (found == columns.end()) {
            problems.push_back("registered " + column + " has no column");
            continue;
        }
        // This is a prefix test: a column declared TEXT(20) passes for a TEXT property, and one
        // declared INT fails where INTEGER is expected.
        if (found->second.rfind(expectedType(type), 0) != 0) {
            problems.push_back(column + " is " + found->second + ", expected " + expectedType(type));
        }
        // Matched columns are removed, even those of the wrong type, so what remains afterwards is
        // just the columns no property claims and a type error is not reported twice.
        columns.erase(found);
    }
    const auto allowed = kUnregisteredColumns.find(table);
    for (const auto& column : columns) {
        if (allowed != kUnregisteredColumns.end() && allowed->second.count(column.first)) continue;
        problems.push_back("column " + column.first + " is not registered");
    }
    return problems;
}

class RecordSchemaTest : public testsupport::SampleTablesFixture {};

TEST_F(RecordSchemaTest, EveryRecordClassMatchesItsTableInTheFileItIsReadFrom)
{
    DataBaseService* database = service();
    ASSERT_NE(database, nullptr);
    // The upgrade runs first so that the player tables are compared in their current shape, not in
    // that of the older packaged file.
    database->upDateVersion();
    // The game never opens the rank database; the check opens its packaged copy.
    std::filesystem::copy_file(packagedPath(DataBaseService::kRankDataBase),
                               writablePath(DataBaseService::kRankDataBase));
    ASSERT_TRUE(database->initDataBaseRank());
    for (const std::string& name : allTableRecordClasses()) {
        SCOPED_TRACE(name);
        ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(name);
        // The ASSERTs end the whole test because the lines after them use the pointer; a schema
        // difference is an EXPECT, so the loop goes on to the remaining classes.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getClassName(), name);
        sqlite3* db = database->getConnet(name);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(schemaMismatches(record, db), std::vector<std::string>{});
    }
}

TEST_F(RecordSchemaTest, TheComparisonCatchesMisspeltMissingAndExtraColumns)
{
    const std::string path = writablePath("probe.db");
    // Each table but the last departs from its record in one way: a capital letter in a column, a
    // lower-case table name, an extra answer4, a TEXT column for a number. UserCross has mCrossId
    // as its extra column, which the allowance list covers.
    ASSERT_TRUE(testsupport::buildDataBase(
        path, "CREATE TABLE \"TipInfo\" (id INTEGER PRIMARY KEY, Content TEXT);"
              "CREATE TABLE \"talkinfo\" (id INTEGER PRIMARY KEY, icon TEXT, content TEXT, showTime REAL);"
              "CREATE TABLE \"QuestionInfo\" (id INTEGER PRIMARY KEY, title TEXT, answer1 TEXT, answer2 TEXT,"
              " answer3 TEXT, answer4 TEXT);"
              "CREATE TABLE \"HeroLevelupInfo\" (id INTEGER PRIMARY KEY, needMoney TEXT, needExp INTEGER);"
              "CREATE TABLE \"UserCross\" (id INTEGER PRIMARY KEY, isShow INTEGER, isGet INTEGER, isUnlock INTEGER,"
              " bCrossId INTEGER, mCrossId INTEGER);"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ClassFactory* factory = ClassFactory::getInstance();
    // One misspelt name gives two messages, the property without a column first and the unclaimed
    // column second, because leftovers are gathered after the property loop.
    EXPECT_EQ(schemaMismatches(factory->getClassByName<ModelBase>("TipInfo"), db),
              (std::vector<std::string>{"registered content has no column", "column Content is not registered"}));
    EXPECT_EQ(schemaMismatches(factory->getClassByName<ModelBase>("TalkInfo"), db),
              std::vector<std::string>{"no table named TalkInfo"});
    EXPECT_EQ(schemaMismatches(factory->getClassByName<ModelBase>("QuestionInfo"), db),
              std::vector<std::string>{"column answer4 is not registered"});
    EXPECT_EQ(schemaMismatches(factory->getClassByName<ModelBase>("HeroLevelupInfo"), db),
              std::vector<std::string>{"needMoney is TEXT, expected INTEGER"});
    EXPECT_EQ(schemaMismatches(factory->getClassByName<ModelBase>("UserCross"), db), std::vector<std::string>{});
    sqlite3_close(db);
}

} // namespace
