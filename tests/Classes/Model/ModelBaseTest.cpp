/*
 * Checks how ModelBase moves values between a record's members and text, JSON, other records and
 * value maps, always going through the properties the record registers by name. The fixture
 * records supply ints, floats, texts, plain lists, record lists and a nested record, so that each
 * path can be seen treating the kinds differently. Most tests first put values into the members,
 * run one transfer, and then compare the members or the written text. The last tests turn to
 * lifetime: they compare the live-object tracker and the live-object count before and after a
 * release, which only works if the autorelease pool is drained at the right moments.
 */
#include "Model/ModelBase.h"

#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Util/CheckMemory.h"
#include "engine/base/AutoreleasePool.h"
#include "support/game/DataBaseFixture.h"
#include "support/game/FixtureBag.h"
#include "support/game/FixtureRole.h"
#include "support/game/FixtureSetting.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class ModelBaseTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }

    // The pool owns the returned role until TearDown drains it, so tests can make several roles
    // and release none of them.
    FixtureRole* newRole()
    {
        auto* role = FixtureRole::createInstance("");
        role->autorelease();
        return role;
    }
};

// One write by text and the state expected afterwards. All three members are compared in every
// case, so a write that reached the wrong property would show; the two not written stay at 0 or
// empty.
struct TextCase {
    const char* property;
    const char* text;
    int level;
    float power;
    const char* name;
};

TEST_F(ModelBaseTest, ValuesFromTextFollowTheCRulesAndTrimSpacesOnly)
{
    // Number parsing stops at the first character that does not fit, so "12abc" gives 12 and
    // "2.5x" gives 2.5, while "abc" gives 0. An int too large for its type stops at INT_MAX. Texts
    // lose spaces at both ends but keep tabs and line breaks: "ab \n" is unchanged because its
    // last character is not a space.
    const TextCase cases[] = {
        {"level", "12abc", 12, 0, ""},
        {"level", "", 0, 0, ""},
        {"level", "  -7", -7, 0, ""},
        {"level", "99999999999", INT_MAX, 0, ""},
        {"level", "abc", 0, 0, ""},
        {"power", "1.5e2", 0, 150.0f, ""},
        {"power", "2.5x", 0, 2.5f, ""},
        {"power", "abc", 0, 0, ""},
        {"name", "  ab c  ", 0, 0, "ab c"},
        {"name", "\tab", 0, 0, "\tab"},
        {"name", "ab \n", 0, 0, "ab \n"},
        {"name", "   ", 0, 0, ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " <- '" + c.text + "'");
        // A new role for each case keeps the value of one case from hiding a failed write in the
        // next.
        FixtureRole* role = newRole();
        role->setPropertyValue(c.property, std::string(c.text));
        EXPECT_EQ(role->level, c.level);
        EXPECT_FLOAT_EQ(role->power, c.power);
        EXPECT_EQ(role->name, c.name);
    }
}

TEST_F(ModelBaseTest, AccessorsByNameAndTheirDefaults)
{
    FixtureRole* role = newRole();
    role->setPropertyValue("level", 9);
    role->setPropertyValue("name", "  hero ");
    // Writing to an unregistered name is ignored, and reading it below gives the empty value of
    // the type asked for: 0, "" or null.
    role->setPropertyValue("missing", 4);
    role->setPropertyValue("name", 5); // not an int property: ignored
    EXPECT_EQ(role->getPropertyValue<int>("level"), 9);
    EXPECT_EQ(role->getPropertyValue<std::string>("name"), "hero");
    EXPECT_EQ(role->getPropertyValue<int>("missing"), 0);
    EXPECT_EQ(role->getPropertyValue<std::string>("missing"), "");
    EXPECT_EQ(role->getPropertyValue<ModelBase*>("missing"), nullptr);
    // The nested record is returned as the very object the member holds, not as a copy.
    EXPECT_EQ(role->getPropertyValue<ModelBase*>("heroInfo"), role->getHeroInfo());
    EXPECT_EQ(role->getPropertyType("level"), DataType::INT);
    EXPECT_EQ(role->getPropertyType("heroInfo"), DataType::OBJECT);
    // The type of an unregistered name is fixed here as the number 10, so renumbering DataType
    // breaks this check.
    EXPECT_EQ(static_cast<int>(role->getPropertyType("nothing")), 10);
    EXPECT_EQ(role->getClassName(), "FixtureRole");
    EXPECT_EQ(std::string(FixtureRole::CLAZZ), "FixtureRole");
}

TEST_F(ModelBaseTest, AnIdColumnWithoutANestedPropertyChangesNothing)
{
    FixtureSetting* setting = FixtureSetting::createInstance("");
    setting->autorelease();
    setting->key = "k";
    // A column name ending in _id refers to the nested record property named before the suffix. No
    // property "abc" exists here, so the write has nothing to reach.
    setting->setPropertyValue("abc_id", "5");
    setting->setPropertyValue("key_id", "5"); // "key" is a text, not a nested record
    EXPECT_EQ(setting->key, "k");
    EXPECT_EQ(setting->id, -1);
}

TEST_F(ModelBaseTest, JsonReadTreatsAbsentNullAndWrongTypedMembersAlike)
{
    // Covers an empty object, text that is no JSON, a list at the top level, and members of the
    // wrong type. A string "5" is not converted for an int, and neither is 1.5.
    const char* inputs[] = {"{}", "not json", "[1,2]", "{\"level\":\"5\",\"name\":7,\"id\":null}",
                            "{\"level\":1.5,\"name\":[],\"id\":{}}"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        FixtureRole* role = newRole();
        // Filled in beforehand, so the checks tell a member that was reset from one that was
        // skipped. Ints go to -1 and the text to empty, while the float keeps 2.5 because the JSON
        // read does not touch it.
        role->id = 4;
        role->level = 3;
        role->name = "x";
        role->power = 2.5f;
        EXPECT_EQ(role->deSerialize(std::string(input)), 0);
        EXPECT_EQ(role->id, -1);
        EXPECT_EQ(role->level, -1);
        EXPECT_EQ(role->name, "");
        EXPECT_FLOAT_EQ(role->power, 2.5f);
    }
}

TEST_F(ModelBaseTest, JsonReadTakesTypedMembersAndClampsWideIntegers)
{
    FixtureRole* role = newRole();
    role->deSerialize(std::string("{\"id\":12,\"level\":99999999999,\"name\":\"a\\\"b\",\"power\":3.5}"));
    EXPECT_EQ(role->id, 12);
    EXPECT_EQ(role->level, INT_MAX);
    EXPECT_EQ(role->name, "a\"b");
    EXPECT_FLOAT_EQ(role->power, 0.0f); // floats are not read from JSON
}

TEST_F(ModelBaseTest, JsonWriteLeavesOutEmptyTextsFloatsAndNestedRecords)
{
    FixtureRole* role = newRole();
    role->id = 3;
    role->level = 8;
    role->power = 1.5f;
    std::string out;
    EXPECT_EQ(role->serialize(out), "{\"id\":3,\"level\":8}");
    role->name = "say \"hi\"";
    // The same string is passed again and ends up holding only the new text, so serialize replaces
    // the content instead of appending. The name comes before the level although it was set later:
    // the order is that of the properties, not of the writes.
    role->serialize(out);
    EXPECT_EQ(out, "{\"id\":3,\"name\":\"say \\\"hi\\\"\",\"level\":8}");
}

TEST_F(ModelBaseTest, RecordListsAndPlainListsReadFromJsonAndRecordListsWriteBack)
{
    auto* bag = FixtureBag::createInstance("");
    bag->autorelease();
    bag->deSerialize(std::string("{\"count\":2,\"numbers\":[4,null,\"x\",6],\"words\":[\"a\",1,\"b\"],"
                                 "\"items\":[{\"id\":1,\"key\":\"music\",\"value\":\"on\"},5,{\"key\":\"s\"}]}"));
    EXPECT_EQ(bag->count, 2);
    // In plain lists an entry of the wrong type keeps its place as 0 or an empty text, so
    // positions stay aligned with the JSON. The record list below differs: its entry 5 is dropped,
    // leaving two records out of three entries.
    EXPECT_EQ(bag->numbers, (std::vector<int>{4, 0, 0, 6}));
    EXPECT_EQ(bag->words, (std::vector<std::string>{"a", "", "b"}));
    ASSERT_EQ(bag->getItems()->size(), 2u);
    auto* first = dynamic_cast<FixtureSetting*>(bag->getItems()->at(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->key, "music");
    EXPECT_EQ(dynamic_cast<FixtureSetting*>(bag->getItems()->at(1))->id, -1);

    std::string out;
    bag->serialize(out);
    // The plain lists numbers and words are not written, so a record does not survive a round trip
    // through JSON whole. The second item gets its -1 written out, since only empty texts are
    // omitted, not default ints.
    EXPECT_EQ(out, "{\"count\":2,\"items\":[{\"id\":1,\"key\":\"music\",\"value\":\"on\"},{\"id\":-1,\"key\":\"s\"}]}");
}

TEST_F(ModelBaseTest, CopyTakesEveryKindAndSharesRecordLists)
{
    auto* source = FixtureBag::createInstance("");
    source->autorelease();
    source->count = 5;
    source->title = "loot";
    source->numbers = {1, 2};
    auto* item = FixtureSetting::createInstance("");
    source->getItems()->pushBack(item);
    // The list took its own reference in pushBack, so this gives back the creator's and leaves the
    // list as the only holder.
    item->release();

    auto* copy = FixtureBag::createInstance("");
    copy->autorelease();
    copy->copyWithOther(source);
    EXPECT_EQ(copy->count, 5);
    EXPECT_EQ(copy->title, "loot");
    EXPECT_TRUE(copy->numbers.empty()); // int lists are not copied
    EXPECT_EQ(copy->getItems(), source->getItems());
    // One reference for each bag. Since both hold the same list object, a record added through one
    // bag appears in the other.
    EXPECT_EQ(source->getItems()->getReferenceCount(), 2u);

    // A property the other record lacks takes the default; an int converts into a float.
    FixtureRole* role = newRole();
    role->level = 4;
    role->name = "kept?";
    role->power = 3;
    role->copyWithOther(copy);
    EXPECT_EQ(role->level, 0);
    EXPECT_EQ(role->name, "");
    EXPECT_FLOAT_EQ(role->power, 0.0f);
    // The copy ends by calling the record's end hook, and does so once even though properties were
    // missing in the other record.
    EXPECT_EQ(role->serializeEndCalls, 1);
}

TEST_F(ModelBaseTest, AppendingAListAndCopyingARecordThroughSetPropertyValue)
{
    auto* bag = FixtureBag::createInstance("");
    bag->autorelease();
    ModelList* extra = ModelList::create();
    auto* one = FixtureSetting::createInstance("");
    one->key = "one";
    extra->pushBack(one);
    one->release();
    bag->setPropertyValue("items", extra);
    // Setting a record list appends to the present content and does not look for duplicates, so
    // the second call puts the same record in again at index 1.
    bag->setPropertyValue("items", extra);
    ASSERT_EQ(bag->getItems()->size(), 2u);
    EXPECT_EQ(bag->getItems()->at(1), one);

    bag->setPropertyValue("count", static_cast<engine::Ref*>(extra)); // not a list or a record: ignored
    EXPECT_EQ(bag->count, 0);
}

TEST_F(ModelBaseTest, CloneWithMapOverridesOnlyWithNonZeroNonEmptyValues)
{
    FixtureRole* source = newRole();
    source->id = 1;
    source->level = 12;
    source->name = "orc";
    source->power = 2.0f;
    source->heroInfo->id = -1;

    engine::ValueMap map;
    // Keys are the class name, a dot and the property name. A 0 or an empty text counts as no
    // override, so a map cannot be used to set a level to 0: the clone keeps 12.
    map["FixtureRole.level"] = engine::Value(0);
    map["FixtureRole.name"] = engine::Value("");
    map["FixtureRole.power"] = engine::Value(4.5f);
    auto* clone = dynamic_cast<FixtureRole*>(source->getObjectWithMapInfo(map));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, source);
    EXPECT_EQ(clone->level, 12);
    EXPECT_EQ(clone->name, "orc");
    EXPECT_FLOAT_EQ(clone->power, 4.5f);
    // Cloning adds a null entry to the caller's map for a property it had no value for. The count
    // is checked first because operator[] on the next line would insert the key itself.
    EXPECT_EQ(map.count("FixtureRole.id"), 1u);
    EXPECT_TRUE(map["FixtureRole.id"].isNull());

    // The map is reused with stronger values, which now win over 12 and "orc". The source must
    // still hold its own values afterwards, as the clone is a separate record.
    map["FixtureRole.level"] = engine::Value(30);
    map["FixtureRole.name"] = engine::Value("ogre");
    auto* second = dynamic_cast<FixtureRole*>(source->getObjectWithMapInfo(map));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->level, 30);
    EXPECT_EQ(second->name, "ogre");
    EXPECT_EQ(source->level, 12);
    EXPECT_EQ(source->name, "orc");
}

TEST_F(ModelBaseTest, RecordsEnterTheLiveObjectTrackerAndLeaveIt)
{
    // Not autoreleased, so the single release below is the last one and destroys the record at
    // once.
    FixtureSetting* setting = FixtureSetting::createInstance("");
    EXPECT_TRUE(CheckMemory::getInstance()->isTracked(setting));
    setting->release();
    EXPECT_FALSE(CheckMemory::getInstance()->isTracked(setting));
}

TEST_F(ModelBaseTest, ANestedRecordAndItsListAreReleasedWithTheirOwner)
{
    CheckMemory::getInstance(); // the tracker is itself a live object, made on first use
    const long before = engine::Ref::getLiveObjectCount();
    FixtureRole* role = FixtureRole::createInstance("");
    FixtureBag* bag = FixtureBag::createInstance("");
    // Clears what creating the two records left in the pool, so that the releases below can drop
    // the last references. The records are still owned by this test, which is why the count stays
    // above the start.
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_GT(engine::Ref::getLiveObjectCount(), before);
    role->release();
    bag->release();
    // A second drain lets go of anything still waiting in the pool before the count is compared
    // with the start.
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

} // namespace
