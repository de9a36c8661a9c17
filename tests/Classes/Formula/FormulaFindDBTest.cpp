/*
 * Reads columns of the sample tables through the findDB operator, using both ways of evaluating,
 * and through direct calls to the lookup. Table and column are written in a formula as bare names,
 * so each test first adds them as variables and then evaluates. A lookup that finds nothing gives
 * 0 with result 1, while a name that is not linked fails the whole formula.
 */
#include "FormulaOutcome.h"

#include "Classes/Model/SampleTablesFixture.h"
#include "Formula/CSOpFindDB.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::evaluateFormula;
using testsupport::expectSameOutcome;
using testsupport::FormulaOutcome;
using testsupport::RewriteOnlyEvaluator;

class FormulaFindDBTest : public testsupport::SampleTablesFixture {
protected:
    // The names a lookup formula uses are variables like any other.
    static void addNames(CSFunctionEvaluator& evaluator)
    {
        // The lookup goes by the name's text, so the value 0 is only a filler. Names without a
        // table or column are added too, so that their formulas link and the lookup itself has to
        // cope.
        for (const char* name : {"RoleInfo", "att", "moveSpeed", "name", "nope", "BulletFollowAction", "Nothing", "DataBase",
                                 "fireBullet"}) {
            evaluator.AddVariable({name, 0});
        }
        // Makes "id - 1" come to 10001, whose att of 100 times 2 gives the 200 expected below.
        evaluator.AddVariable({"id", 10002});
    }
};

TEST_F(FormulaFindDBTest, ColumnsOfSampleRowsAreRead)
{
    ASSERT_NE(service(), nullptr);
    struct Case {
        const char* text;
        double value;
    };
    // A fractional id is cut, so 10001.9 reads row 10001. Infinity, not-a-number and 10^20, which
    // is beyond any 64-bit integer, find no row and give 0.
    const Case cases[] = {
        {"findDB(RoleInfo, att, 10001)", 100},
        {"FindDB(RoleInfo, att, 10001.9)", 100},
        {"findDB(RoleInfo, att, id)", 90},
        {"findDB(RoleInfo, att, id - 1) * 2", 200},
        {"findDB(RoleInfo, moveSpeed, 10001)", 4},
        {"findDB(RoleInfo, name, 10001)", 0},
        {"findDB(RoleInfo, fireBullet, 10001)", 0},
        {"findDB(RoleInfo, nope, 10001)", 0},
        {"findDB(RoleInfo, att, 99999)", 0},
        {"findDB(RoleInfo, att, 1/0)", 0},
        {"findDB(RoleInfo, att, 0/0)", 0},
        {"findDB(RoleInfo, att, 10^20)", 0},
        {"findDB(RoleInfo, att, -(10^20))", 0},
        {"findDB(BulletFollowAction, att, 1)", 0},
        {"findDB(Nothing, att, 1)", 0},
        {"findDB(1, att, 10001)", 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text);
        CSFunctionEvaluator evaluator;
        addNames(evaluator);
        const FormulaOutcome plan = evaluateFormula(evaluator, item.text);
        EXPECT_EQ(plan.result, 1);
        EXPECT_EQ(plan.value, item.value);
        RewriteOnlyEvaluator rewrite;
        addNames(rewrite);
        expectSameOutcome(plan, evaluateFormula(rewrite, item.text));
    }
}

TEST_F(FormulaFindDBTest, ALookupCreatesNothingButRecords)
{
    ASSERT_NE(service(), nullptr);
    // Taken before the lookups, so an object that either of them created and left alive would
    // raise the later count.
    const long before = static_cast<long>(engine::Ref::getLiveObjectCount());
    EXPECT_EQ(CSOpFindDB::LookUp("BulletFollowAction", "id", 1), 0);
    EXPECT_EQ(CSOpFindDB::LookUp("AppDelegate", "id", 1), 0);
    EXPECT_EQ(static_cast<long>(engine::Ref::getLiveObjectCount()), before);
}

TEST_F(FormulaFindDBTest, TheTableAndFieldMustBeLinkedNames)
{
    ASSERT_NE(service(), nullptr);
    CSFunctionEvaluator evaluator;
    // No variables have been added yet, so the names cannot be linked and the formula fails.
    EXPECT_EQ(evaluateFormula(evaluator, "findDB(RoleInfo, att, 10001)").result, -1);
    evaluator.AddVariable({"RoleInfo", 0});
    evaluator.AddVariable({"att", 0});
    EXPECT_EQ(evaluateFormula(evaluator, "findDB(RoleInfo, att, 10001)").value, 100);
    // A computed field is a number, whose text names no column.
    const FormulaOutcome computed = evaluateFormula(evaluator, "findDB(RoleInfo, !att, 10001)");
    // att is 0, so !att is 1 with the text "1.000000". The lookup finds no such column and gives
    // 0, but the formula succeeds.
    EXPECT_EQ(computed.result, 1);
    EXPECT_EQ(computed.value, 0);
}

} // namespace
