/*
 * Tests the building blocks of the registration service: joining names, registering a list of
 * suffixes and walking the rows of a table. The creators here return setting records whose key
 * tells which creator ran and for which name, and keyMadeFor reads that key back through
 * ClassFactory. Comparing keys therefore shows both that a name is registered and which
 * registration won.
 */
#include "Service/Game/RegisterSevice.h"

#include "Model/ModelBase.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/base/Log.h"
#include "support/game/DataBaseFixture.h"
#include "support/game/FixtureHeroInfo.h"
#include "support/game/FixtureSetting.h"

#include <gtest/gtest.h>

namespace {

// Creators that make a record remembering the name they were asked for.
engine::Ref* makeNamed(const std::string& name)
{
    auto* record = FixtureSetting::createInstance("");
    record->key = name;
    return record;
}

// Ignores the name and leaves a fixed key, so a replaced registration would show up in keyMadeFor.
engine::Ref* makeOther(const std::string&)
{
    auto* record = FixtureSetting::createInstance("");
    record->key = "other creator";
    return record;
}

std::string keyMadeFor(const std::string& name)
{
    auto* made = ClassFactory::getInstance()->getClassByName<FixtureSetting>(name);
    return made ? made->key : std::string("<none>");
}

class RegisterSeviceTest : public testsupport::DataBaseFixture {};

TEST_F(RegisterSeviceTest, NamesAreBuiltFromPrefixesSuffixesAndIds)
{
    EXPECT_EQ(RegisterSevice::nameWithSuffix("ElementThrowSprite_", "gun_1034"), "ElementThrowSprite_gun_1034");
    EXPECT_EQ(RegisterSevice::nameWithId("enemy_", 10001), "enemy_10001");
    EXPECT_EQ(RegisterSevice::nameWithId("ElementBloodSprite_body_a", 10001), "ElementBloodSprite_body_a10001");

    RegisterSevice::registerSuffixes("Probe_", {"a", "b"}, &makeNamed);
    EXPECT_EQ(keyMadeFor("Probe_a"), "Probe_a");
    EXPECT_EQ(keyMadeFor("Probe_b"), "Probe_b");
    // Only the listed suffixes are entered; sharing the prefix is not enough.
    EXPECT_EQ(keyMadeFor("Probe_c"), "<none>");
}

TEST_F(RegisterSeviceTest, TableRowsAreWalkedInOrderAndAFirstRegistrationIsKept)
{
    installPackaged();
    ASSERT_NE(DataBaseService::getInstance(), nullptr);
    std::vector<std::string> seen;
    const auto registerRow = [&](ModelBase* row) {
        auto* hero = dynamic_cast<FixtureHeroInfo*>(row);
        // A failed assertion leaves only this lambda, not the test, so the walk goes on to the
        // next row.
        ASSERT_NE(hero, nullptr);
        seen.push_back(RegisterSevice::nameWithId("hero_", hero->id));
        ClassFactory::getInstance()->registClass(seen.back(), &makeNamed);
        ClassFactory::getInstance()->registClass(RegisterSevice::nameWithId("Blood_" + hero->name, hero->id), &makeNamed);
    };
    RegisterSevice::registerTableRows("FixtureHeroInfo", registerRow);
    EXPECT_EQ(seen, (std::vector<std::string>{"hero_1", "hero_2", "hero_3"}));
    EXPECT_EQ(keyMadeFor("Blood_archer2"), "Blood_archer2");

    // A second pass with other creators changes nothing.
    RegisterSevice::registerTableRows("FixtureHeroInfo", [](ModelBase* row) {
        // Reads the id by property name, so this callback needs no cast to the concrete row type.
        ClassFactory::getInstance()->registClass(RegisterSevice::nameWithId("hero_", row->getPropertyValue<int>("id")),
                                                 &makeOther);
    });
    // Had the second pass replaced the entry, the key would be "other creator".
    EXPECT_EQ(keyMadeFor("hero_1"), "hero_1");
}

TEST_F(RegisterSeviceTest, ATableWithoutRowsIsSkipped)
{
    installPackaged();
    DataBaseService* service = DataBaseService::getInstance();
    ASSERT_NE(service, nullptr);
    // The table stays in place and only its rows go, so this covers an empty table rather than an
    // absent one.
    ASSERT_TRUE(service->execSql("DELETE FROM FixtureSetting", false, false, false));
    int calls = 0;
    engine::LogCapture capture;
    RegisterSevice::registerTableRows("FixtureSetting", [&](ModelBase*) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(capture.contains("no rows of FixtureSetting"));
}

} // namespace
