/*
 * Checks the registry that turns an operator name into a new operator object. Several names may
 * share one class, so the tests compare dynamic types rather than names. The shared factory serves
 * the whole program, while a local one tries out registration separately.
 */
#include "Formula/CSOpArithmetic.h"
#include "Formula/CSOpBaseFactory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

TEST(FormulaRegistryTest, NinetySixNamesForFortyClasses)
{
    const std::vector<std::string> names = GetOpBaseFactoryPtr()->GetAllOperNames();
    ASSERT_EQ(names.size(), 96u);
    // The names come in character order: a space sorts before the letters and "|" after them.
    EXPECT_EQ(names.front(), " - ");
    EXPECT_EQ(names.back(), "||");
    std::set<std::string> classes;
    for (const std::string& name : names) {
        const std::unique_ptr<CSOpBase> op = CreateOpBase(name);
        ASSERT_NE(op, nullptr) << name;
        // typeid on the dereferenced pointer gives the actual class, so aliases collapse into one
        // entry of the set.
        classes.insert(typeid(*op).name());
    }
    EXPECT_EQ(classes.size(), 40u);
}

TEST(FormulaRegistryTest, NamesOfOneClassCreateThatClass)
{
    const std::unique_ptr<CSOpBase> plus = CreateOpBase("+");
    for (const char* name : {"ADD", "CSOpAdd"}) EXPECT_EQ(typeid(*CreateTestNode(name)), typeid(*plus)) << name;
    EXPECT_EQ(plus->Get_NumOperands(), 2);
    EXPECT_EQ(CreateOpBase("findDB")->Get_NumOperands(), 3);
    EXPECT_EQ(CreateOpBase("sqrt")->Get_NumOperands(), 1);
    EXPECT_EQ(CreateOpBase("nothing"), nullptr);
    // Names are case-sensitive: "ADD" is registered but "add" is not.
    EXPECT_EQ(CreateOpBase("add"), nullptr);
}

TEST(FormulaRegistryTest, TheFirstRegistrationOfANameStays)
{
    // The refused registration leaves the shared factory as it was, so "+" still adds in other
    // tests.
    EXPECT_FALSE(GetOpBaseFactoryPtr()->Register<CSOpSubtract>("+"));
    EXPECT_EQ(typeid(*CreateOpBase("+")), typeid(CSOpAdd));

    HtlFactory<CSOpBase> local;
    EXPECT_TRUE(local.Register<CSOpAdd>("probe"));
    EXPECT_FALSE(local.Register<CSOpSubtract>("probe"));
    EXPECT_EQ(typeid(*local.Create("probe")), typeid(CSOpAdd));
    EXPECT_EQ(local.Create("other"), nullptr);
}

TEST(FormulaRegistryTest, SearchFindsNamesHoldingTheText)
{
    EXPECT_EQ(GetOpBaseFactoryPtr()->SearchOperNames("cos"), (std::vector<std::string>{"acos", "acosh", "cos", "cosh"}));
    EXPECT_EQ(GetOpBaseFactoryPtr()->SearchOperNames("=").size(), 5u); // =, ==, !=, <=, >=
    EXPECT_TRUE(GetOpBaseFactoryPtr()->SearchOperNames("zzz").empty());
}

} // namespace
