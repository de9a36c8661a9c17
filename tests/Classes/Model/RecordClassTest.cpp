/*
 * Checks the concrete record classes against the contract the reflection layer relies on: each is
 * made by name through ClassFactory, registers its columns in a fixed order, and starts with empty
 * values. Tables of cases drive the accessors and the nested setters, comparing what a typed
 * accessor sees with what the same column gives by name. Several tests count references or live
 * objects, so they drain the autorelease pool before taking the starting count and again before
 * comparing. The remaining tests pin classes that depart from the usual pattern, such as copies
 * whose properties view another record, a release that does not free, and members kept out of the
 * property map.
 */
#include "SampleTablesFixture.h"

#include "Model/AchievementInfo.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Model/AdditionalInfo.h"
#include "Model/BulletInfo.h"
#include "Model/ClubFloorInfo.h"
#include "Model/CrossInfo.h"
#include "Model/CrossmapInfo.h"
#include "Model/EnemyInfo.h"
#include "Model/MarvelInfo.h"
#include "Model/NavicatDictionary.h"
#include "Model/NavicatDictionaryInfo.h"
#include "Model/ObstaclesInfo.h"
#include "Model/Rank.h"
#include "Model/RoleInfo.h"
#include "Model/SynchronousData.h"
#include "Model/TaskInfo.h"
#include "Model/TriggerInfo.h"
#include "Model/UserAchievement.h"
#include "Model/UserAdditional.h"
#include "Model/UserClub.h"
#include "Model/UserRole.h"
#include "Model/UserRoleInfo.h"
#include "Model/UserTask.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Util/CheckMemory.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::allTableRecordClasses;

class RecordClassTest : public ::testing::Test {
protected:
    // Frees the records the tests left in the pool, so that they do not carry over into the next
    // test.
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }

    template <typename T> static T* make()
    {
        // The new record's one reference goes to the pool. A caller that needs the record past a
        // drain has to retain it first.
        T* record = T::createInstance("");
        record->autorelease();
        return record;
    }

    // Walks every entry of the map instead of looking the name up, because a lookup would find one
    // entry and could not show that the name is registered twice.
    static int countProperties(const ModelBase* record, const std::string& name)
    {
        int count = 0;
        for (const auto& entry : record->getReflectBase().getReflectMap())
            count += entry.first == name ? 1 : 0;
        return count;
    }
};

TEST_F(RecordClassTest, EveryClassIsMadeByNameAndStartsEmptyWithItsIdDefault)
{
    for (const std::string& name : allTableRecordClasses()) {
        if (name == "DataBase") continue; // the schema version row keeps its own id default
        SCOPED_TRACE(name);
        // The factory's record is already autoreleased, so the test keeps no reference and
        // TearDown frees it.
        ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getClassName(), name);
        EXPECT_EQ(record->getPropertyType("id"), DataType::INT);
        // EnemyInfo is the one class in this loop whose id starts at -1; code that looks for an
        // unset id has to allow for both values.
        EXPECT_EQ(record->getPropertyValue<int>("id"), name == "EnemyInfo" ? -1 : 0);
        for (const auto& entry : record->getReflectBase().getReflectMap()) {
            SCOPED_TRACE(entry.first);
            Condition* property = entry.second;
            switch (property->getType()) {
            case DataType::INT:
                // The id was compared above with its class default, which may be -1, so the zero
                // check leaves it out.
                if (entry.first != "id") {
                    EXPECT_EQ(property->toInt(), 0);
                }
                break;
            case DataType::FLOAT:
                EXPECT_EQ(property->toFloat(), 0.0f);
                break;
            case DataType::TEXT:
                EXPECT_EQ(property->getText(), "");
                break;
            case DataType::OBJECT: {
                // A nested record exists from the start, empty, with the id default of its class.
                const ModelBase* nested = record->getPropertyValue<ModelBase*>(entry.first);
                ASSERT_NE(nested, nullptr);
                EXPECT_EQ(nested->getPropertyValue<int>("id"), 0);
                // A single nested record registers no element class name; its class is known from
                // the object itself.
                EXPECT_EQ(property->getGeneric(), "");
                break;
            }
            default:
                // A list property in one of these classes would end up here and fail the test.
                ADD_FAILURE() << "a record registers ints, floats, texts and nested records only";
            }
        }
    }
}

// Ties a column name to the typed accessors of one class. Both functions take a ModelBase and the
// getter returns text, so classes and column types of different kinds fit into one table and one
// loop.
struct AccessorCase {
    const char* className;
    const char* property;
    std::function<void(ModelBase*)> setThroughAccessor; // sets 7 (or "seven")
    std::function<std::string(ModelBase*)> getThroughAccessor;
};

// The accessors whose names differ from their column read and write that very column.
TEST_F(RecordClassTest, RenamedAccessorsReachTheirColumns)
{
    // Each lambda casts without a check, so the class in the cast must be the one named in the
    // first field of its row. As an example of a full pass, setTaslLevel(7) must make the column
    // taskLevel read 7 by name, and writing "8" to taskLevel must make getTaslLevel return 8.
    const AccessorCase cases[] = {
        {"RoleInfo", "getChannel", [](ModelBase* r) { static_cast<RoleInfo*>(r)->setGetChannel(7); },
         [](ModelBase* r) { return std::to_string(static_cast<RoleInfo*>(r)->getGetChannel()); }},
        {"RoleInfo", "pubRes", [](ModelBase* r) { static_cast<RoleInfo*>(r)->setPubRes("seven"); },
         [](ModelBase* r) { return static_cast<RoleInfo*>(r)->getPubRes(); }},
        {"RoleInfo", "attackTypeCount", [](ModelBase* r) { static_cast<RoleInfo*>(r)->setAttackTypeCount(7); },
         [](ModelBase* r) { return std::to_string(static_cast<RoleInfo*>(r)->getAttackTypeCount()); }},
        {"EnemyInfo", "c_desc", [](ModelBase* r) { static_cast<EnemyInfo*>(r)->setC_desc("seven"); },
         [](ModelBase* r) { return static_cast<EnemyInfo*>(r)->getC_desc(); }},
        {"ObstaclesInfo", "grab", [](ModelBase* r) { static_cast<ObstaclesInfo*>(r)->setIsGrab(7); },
         [](ModelBase* r) { return std::to_string(static_cast<ObstaclesInfo*>(r)->getIsGrab()); }},
        {"AchievementInfo", "name_cn", [](ModelBase* r) { static_cast<AchievementInfo*>(r)->setName_cn("seven"); },
         [](ModelBase* r) { return static_cast<AchievementInfo*>(r)->getName_cn(); }},
        {"AchievementInfo", "achieveDesc_cn",
         [](ModelBase* r) { static_cast<AchievementInfo*>(r)->setAchieveDesc_cn("seven"); },
         [](ModelBase* r) { return static_cast<AchievementInfo*>(r)->getAchieveDesc_cn(); }},
        {"TaskInfo", "taskLevel", [](ModelBase* r) { static_cast<TaskInfo*>(r)->setTaslLevel(7); },
         [](ModelBase* r) { return std::to_string(static_cast<TaskInfo*>(r)->getTaslLevel()); }},
        {"BulletInfo", "c_desc", [](ModelBase* r) { static_cast<BulletInfo*>(r)->setCDesc("seven"); },
         [](ModelBase* r) { return static_cast<BulletInfo*>(r)->getCDesc(); }},
        {"CrossmapInfo", "back_ground", [](ModelBase* r) { static_cast<CrossmapInfo*>(r)->setBackGround(7); },
         [](ModelBase* r) { return std::to_string(static_cast<CrossmapInfo*>(r)->getBackGround()); }},
        {"CrossmapInfo", "front_middle_ground",
         [](ModelBase* r) { static_cast<CrossmapInfo*>(r)->setFrontMiddleMap("seven"); },
         [](ModelBase* r) { return static_cast<CrossmapInfo*>(r)->getFrontMiddleMap(); }},
        {"CrossmapInfo", "back_middle_ground",
         [](ModelBase* r) { static_cast<CrossmapInfo*>(r)->setBackMiddleMap("seven"); },
         [](ModelBase* r) { return static_cast<CrossmapInfo*>(r)->getBackMiddleMap(); }},
        {"CrossmapInfo", "front_ground", [](ModelBase* r) { static_cast<CrossmapInfo*>(r)->setFrontGround("seven"); },
         [](ModelBase* r) { return static_cast<CrossmapInfo*>(r)->getFrontGround(); }},
        {"NavicatDictionaryInfo", "value",
         [](ModelBase* r) { static_cast<NavicatDictionaryInfo*>(r)->setValue("seven"); },
         [](ModelBase* r) { return static_cast<NavicatDictionaryInfo*>(r)->getValue(); }},
        {"NavicatDictionary", "key", [](ModelBase* r) { static_cast<NavicatDictionary*>(r)->setKey("seven"); },
         [](ModelBase* r) { return static_cast<NavicatDictionary*>(r)->getKey(); }},
        {"UserRole", "id", [](ModelBase* r) { static_cast<UserRole*>(r)->setID(7); },
         [](ModelBase* r) { return std::to_string(static_cast<UserRole*>(r)->getID()); }},
        {"UserRole", "additionRoomIndex", [](ModelBase* r) { static_cast<UserRole*>(r)->setAdditionRoomIndex(7); },
         [](ModelBase* r) { return std::to_string(static_cast<UserRole*>(r)->getAdditionRoomIndex()); }},
        {"UserClub", "role5id", [](ModelBase* r) { static_cast<UserClub*>(r)->setRole5id(7); },
         [](ModelBase* r) { return std::to_string(static_cast<UserClub*>(r)->getRole5id()); }},
        {"SynchronousData", "is_info", [](ModelBase* r) { static_cast<SynchronousData*>(r)->setIsInfo(7); },
         [](ModelBase* r) { return std::to_string(static_cast<SynchronousData*>(r)->getIsInfo()); }},
        {"Rank", "protectTime", [](ModelBase* r) { static_cast<Rank*>(r)->setprotectTime(7); },
         [](ModelBase* r) { return std::to_string(static_cast<Rank*>(r)->getprotectTime()); }},
        {"Rank", "PVPOldRank", [](ModelBase* r) { static_cast<Rank*>(r)->setPVPOldRank(7); },
         [](ModelBase* r) { return std::to_string(static_cast<Rank*>(r)->getPVPOldRank()); }},
        {"UserRoleInfo", "buyPrice", [](ModelBase* r) { static_cast<UserRoleInfo*>(r)->setbuyPrice(7); },
         [](ModelBase* r) { return std::to_string(static_cast<UserRoleInfo*>(r)->getbuyPrice()); }},
    };
    for (const AccessorCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.property);
        ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(c.className);
        ASSERT_NE(record, nullptr);
        c.setThroughAccessor(record);
        // The kind comes from the property map, not from the table, so a new row needs no type
        // field; its setter only has to store 7 or "seven" to suit the column.
        const bool isText = record->getPropertyType(c.property) == DataType::TEXT;
        const std::string expected = isText ? "seven" : "7";
        EXPECT_EQ(isText ? record->getPropertyValue<std::string>(c.property)
                         : std::to_string(record->getPropertyValue<int>(c.property)),
                  expected);
        // The opposite direction: written by name, read through the accessor. An int column also
        // receives its value as text and has to parse "8". The new value differs from the first,
        // so a write that went nowhere is noticed.
        record->setPropertyValue(c.property, isText ? std::string("eight") : std::string("8"));
        EXPECT_EQ(c.getThroughAccessor(record), isText ? "eight" : "8");
    }
}

TEST_F(RecordClassTest, ColumnsAreRegisteredInTableOrderWhateverTheAccessorOrder)
{
    // Walking the property map gives the names in the order they were registered, which is what
    // this test compares.
    const auto names = [](const ModelBase* record) {
        std::vector<std::string> out;
        for (const auto& entry : record->getReflectBase().getReflectMap())
            out.push_back(entry.first);
        return out;
    };
    // The two dictionary classes differ by the des column alone, and key comes after value in
    // both.
    EXPECT_EQ(names(make<NavicatDictionaryInfo>()), (std::vector<std::string>{"id", "des", "value", "key"}));
    EXPECT_EQ(names(make<NavicatDictionary>()), (std::vector<std::string>{"id", "value", "key"}));
    const std::vector<std::string> role = names(make<UserRole>());
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // registered.
    ASSERT_FALSE(role.empty());
    EXPECT_EQ(role.back(), "additionRoomIndex");
    const std::vector<std::string> hero = names(make<RoleInfo>());
    // Gives the position of a column, or hero.size() if the name is absent. If attackTypeCount
    // were missing, the sum below would be one past the size and could match no position.
    const auto at = [&hero](const char* name) { return std::find(hero.begin(), hero.end(), name) - hero.begin(); };
    EXPECT_EQ(at("attackTypeCount") + 1, at("pubRes"));
    // Adding or removing a RoleInfo column means changing this number too.
    EXPECT_EQ(hero.size(), 36u);
}

// Describes one nested record member: the owner's class, the property name, the class of the
// nested record, and the typed accessors. The property name is separate because it often differs
// from the class, as with fireBullet and ActionFiredBulletsInfo.
struct NestedCase {
    const char* className;
    const char* property;
    const char* nestedClass;
    std::function<ModelBase*(ModelBase*)> get;
    std::function<void(ModelBase*, ModelBase*)> set;
};

// A nested setter holds the new record once and gives the old one back once; the property of
// that name stays a single entry that views the member.
TEST_F(RecordClassTest, NestedSettersBalanceTheirReferences)
{
    // The casts are unchecked here as well: the owner must be of the class in the first field and
    // the new record of the class in the third, which the loop guarantees by making both from
    // those names.
    const NestedCase cases[] = {
        {"RoleInfo", "fireBullet", "ActionFiredBulletsInfo",
         [](ModelBase* r) { return static_cast<RoleInfo*>(r)->getActionFiredBulletsInfo(); },
         [](ModelBase* r, ModelBase* v) {
             static_cast<RoleInfo*>(r)->setActionFiredBulletsInfo(static_cast<ActionFiredBulletsInfo*>(v));
         }},
        {"EnemyInfo", "fireBullet", "ActionFiredBulletsInfo",
         [](ModelBase* r) { return static_cast<EnemyInfo*>(r)->getActionFiredBulletsInfo(); },
         [](ModelBase* r, ModelBase* v) {
             static_cast<EnemyInfo*>(r)->setActionFiredBulletsInfo(static_cast<ActionFiredBulletsInfo*>(v));
         }},
        {"MarvelInfo", "task1", "TaskInfo", [](ModelBase* r) { return static_cast<MarvelInfo*>(r)->getTaskInfo1(); },
         [](ModelBase* r, ModelBase* v) { static_cast<MarvelInfo*>(r)->setTaskInfo1(static_cast<TaskInfo*>(v)); }},
        {"MarvelInfo", "task2", "TaskInfo", [](ModelBase* r) { return static_cast<MarvelInfo*>(r)->getTaskInfo2(); },
         [](ModelBase* r, ModelBase* v) { static_cast<MarvelInfo*>(r)->setTaskInfo2(static_cast<TaskInfo*>(v)); }},
        {"UserRole", "userRoleInfo", "RoleInfo", [](ModelBase* r) { return static_cast<UserRole*>(r)->getRoleInfo(); },
         [](ModelBase* r, ModelBase* v) { static_cast<UserRole*>(r)->setRoleInfo(static_cast<RoleInfo*>(v)); }},
        {"UserAchievement", "achievement", "AchievementInfo",
         [](ModelBase* r) { return static_cast<UserAchievement*>(r)->getAchievementInfo(); },
         [](ModelBase* r, ModelBase* v) {
             static_cast<UserAchievement*>(r)->setAchievementInfo(static_cast<AchievementInfo*>(v));
         }},
        {"UserClub", "ClubFloorInfo", "ClubFloorInfo",
         [](ModelBase* r) { return static_cast<UserClub*>(r)->getClubFloorInfo(); },
         [](ModelBase* r, ModelBase* v) {
             static_cast<UserClub*>(r)->setClubFloorInfo(static_cast<ClubFloorInfo*>(v));
         }},
        {"UserAdditional", "AdditionalInfo", "AdditionalInfo",
         [](ModelBase* r) { return static_cast<UserAdditional*>(r)->getAdditionalInfo(); },
         [](ModelBase* r, ModelBase* v) {
             static_cast<UserAdditional*>(r)->setAdditionalInfo(static_cast<AdditionalInfo*>(v));
         }},
        {"UserTask", "taskInfo", "TaskInfo", [](ModelBase* r) { return static_cast<UserTask*>(r)->getTaskInfo(); },
         [](ModelBase* r, ModelBase* v) { static_cast<UserTask*>(r)->setTaskInfo(static_cast<TaskInfo*>(v)); }},
    };
    CheckMemory::getInstance(); // the live-object tracker is itself a live object
    for (const NestedCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.property);
        // Empties the pool of what the previous case left behind, so that the starting count holds
        // no objects about to disappear.
        engine::AutoreleasePool::getInstance()->drain();
        const long before = engine::Ref::getLiveObjectCount();
        ClassFactory* factory = ClassFactory::getInstance();
        ModelBase* owner = factory->getClassByName<ModelBase>(c.className);
        ModelBase* replacement = factory->getClassByName<ModelBase>(c.nestedClass);
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(replacement, nullptr);
        // Both records come from the factory owned by the pool alone. Retaining them before the
        // drain keeps them alive, and after it each has exactly one reference, the test's own,
        // which the counts below build on.
        owner->retain();
        replacement->retain();
        engine::AutoreleasePool::getInstance()->drain();

        ModelBase* old = c.get(owner);
        ASSERT_NE(old, nullptr);
        // Keeps the old nested record alive past its replacement, so its count can still be read.
        // It now has two references, the owner's and this one.
        old->retain();
        EXPECT_EQ(old->getReferenceCount(), 2u);
        c.set(owner, replacement);
        // The owner gave its reference back, taking the count from 2 to 1. A second release in the
        // setter would have destroyed the record here.
        EXPECT_EQ(old->getReferenceCount(), 1u);
        // The test's reference plus the one the owner has just taken.
        EXPECT_EQ(replacement->getReferenceCount(), 2u);
        EXPECT_EQ(c.get(owner), replacement);
        // Reading by name must follow the member to the new record and not keep returning the old
        // one.
        EXPECT_EQ(owner->getPropertyValue<ModelBase*>(c.property), replacement);
        // The setter registers the property again, and this checks that the new entry takes the
        // place of the earlier one instead of standing beside it.
        EXPECT_EQ(countProperties(owner, c.property), 1);
        c.set(owner, replacement); // the same record again stays alive and held once
        EXPECT_EQ(replacement->getReferenceCount(), 2u);

        // The owner held its last reference here, so it is destroyed and gives up the nested
        // record, whose count falls from 2 to 1.
        owner->release();
        EXPECT_EQ(replacement->getReferenceCount(), 1u);
        replacement->release();
        old->release();
        engine::AutoreleasePool::getInstance()->drain(); // the properties registered again
        // With the test's references gone and the pool empty, a higher count would mean that a
        // setter kept a record or a property too many.
        EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
    }
}

TEST_F(RecordClassTest, AVolleyCopyHoldsItsOwnValuesAndViewsTheSourceByName)
{
    CheckMemory::getInstance();
    engine::AutoreleasePool::getInstance()->drain();
    // Taken after the tracker exists and the pool is empty, so that neither shifts the comparison
    // at the end.
    const long before = engine::Ref::getLiveObjectCount();
    auto* source = ActionFiredBulletsInfo::createInstance("");
    source->setId(2002);
    source->setBulletCount(3);
    source->setFlightSpeed(14.5f);
    source->setSound("pew");
    // The copy constructor must not take over the source's reference count: the new object starts
    // with one reference, owned by this test.
    auto* copy = new ActionFiredBulletsInfo(*source);
    EXPECT_EQ(copy->getReferenceCount(), 1u);
    EXPECT_EQ(copy->getId(), 2002);
    EXPECT_EQ(copy->getBulletCount(), 3);
    EXPECT_FLOAT_EQ(copy->getFlightSpeed(), 14.5f);
    EXPECT_EQ(copy->getSound(), "pew");

    copy->setBulletCount(9);
    EXPECT_EQ(copy->getBulletCount(), 9);
    EXPECT_EQ(source->getBulletCount(), 3);
    // The copy has its own members, but its property map still points at those of the source.
    // After setBulletCount(9) the accessor gives 9, while the name gives the source's 3, and then
    // 4 once the source changes. Code that reads a copy by name therefore does not see changes
    // made through the copy's setters.
    EXPECT_EQ(copy->getPropertyValue<int>("bulletCount"), 3);
    source->setBulletCount(4);
    EXPECT_EQ(copy->getPropertyValue<int>("bulletCount"), 4);

    // The members come from the record copied, hence 9, but the property map leads on to the first
    // source, hence 4. Copying a copy does not make the properties view the nearer record.
    auto* copyOfCopy = new ActionFiredBulletsInfo(*copy);
    EXPECT_EQ(copyOfCopy->getBulletCount(), 9);
    EXPECT_EQ(copyOfCopy->getPropertyValue<int>("bulletCount"), 4);

    // The source may go first: the copies keep the values their maps view.
    source->release();
    // The test has given up its reference to the source, yet reading by name still works, so the
    // values a copy's map points at must outlive the source's own release.
    EXPECT_EQ(copy->getPropertyValue<std::string>("sound"), "pew");
    copy->release();
    // The same holds one step further: with source and first copy both released, the second copy
    // still reads the source's id.
    EXPECT_EQ(copyOfCopy->getPropertyValue<int>("id"), 2002);
    copyOfCopy->release();
    engine::AutoreleasePool::getInstance()->drain(); // the copies' properties
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(RecordClassTest, ABulletRowIsNeverFreedThroughItsOwnRelease)
{
    CheckMemory::getInstance();
    engine::AutoreleasePool::getInstance()->drain();
    const long before = engine::Ref::getLiveObjectCount();
    BulletInfo* bullet = BulletInfo::createInstance("");
    for (int i = 0; i < 3; ++i)
        bullet->release();
    // Three releases through the BulletInfo type leave the count at 1, because that class hides
    // the base release with one that does not lower it.
    EXPECT_EQ(bullet->getReferenceCount(), 1u);
    EXPECT_TRUE(CheckMemory::getInstance()->isTracked(bullet));
    // The upcast selects the base class release, which does drop the last reference. It follows
    // that release is not virtual, so the static type of the pointer decides whether a bullet row
    // is freed.
    static_cast<engine::Ref*>(bullet)->release();
    EXPECT_FALSE(CheckMemory::getInstance()->isTracked(bullet));
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(RecordClassTest, MembersThatAreNoColumnsStayOutOfThePropertyMap)
{
    CrossInfo* stage = make<CrossInfo>();
    EXPECT_TRUE(stage->getTiggers().empty());
    stage->setScoreCoefficient(2.5f);
    EXPECT_FLOAT_EQ(stage->getScoreCoefficient(), 2.5f);
    // UNSET is the answer for a name that is not registered. The value can be reached through its
    // accessors only, so nothing that works through the property map, such as writing by name,
    // touches it.
    EXPECT_EQ(stage->getPropertyType("scoreCoefficient"), DataType::UNSET);

    TriggerInfo* trigger = make<TriggerInfo>();
    // This member starts as null, unlike the registered nested records, which exist from
    // construction; callers have to check it before use.
    EXPECT_EQ(trigger->getStoryInfo(), nullptr);
    EXPECT_EQ(trigger->getPropertyType("storyInfo"), DataType::UNSET);

    Rank* rank = make<Rank>();
    // Two different values show that the ranks are kept in separate members and that neither
    // setter overwrites the other.
    rank->setRank(3);
    rank->setWorldBossRank(4);
    EXPECT_EQ(rank->getRank(), 3);
    EXPECT_EQ(rank->getWorldBossRank(), 4);
    EXPECT_EQ(rank->getPropertyType("rank"), DataType::UNSET);
    EXPECT_EQ(rank->getPropertyType("worldBossRank"), DataType::UNSET);
}

TEST_F(RecordClassTest, AHeroRowBuiltByItsConstructorHoldsAnEmptyVolleyAndAnEmptyHero)
{
    // Constructing the outer record builds the whole chain: the UserRole makes its RoleInfo, and
    // that makes its ActionFiredBulletsInfo. Code can therefore follow the chain on a new row
    // without meeting null, and has to look at the id of 0 to see that it is empty.
    UserRole* role = make<UserRole>();
    ASSERT_NE(role->getRoleInfo(), nullptr);
    EXPECT_EQ(role->getRoleInfo()->getId(), 0);
    ASSERT_NE(role->getRoleInfo()->getActionFiredBulletsInfo(), nullptr);
    EXPECT_EQ(role->getRoleInfo()->getActionFiredBulletsInfo()->getId(), 0);
    EXPECT_EQ(role->getLevel(), 0);
    EXPECT_EQ(role->getStatus(), 0);
}

TEST_F(RecordClassTest, FormulaColumnsAreTextsBesideTheirValues)
{
    UserRoleInfo* hero = make<UserRoleInfo>();
    EXPECT_EQ(hero->getPropertyType("atk"), DataType::TEXT);
    // Text written by name loses its outer spaces and is stored as the formula's string. It does
    // not become the number: getAtk(true) still gives 0 afterwards.
    hero->setPropertyValue("atk", std::string(" 10+level*2 "));
    EXPECT_EQ(hero->getStringAtk(), "10+level*2");
    EXPECT_FLOAT_EQ(hero->getAtk(true), 0.0f);
    // The other direction is just as separate: setting the number leaves the formula text empty,
    // and both values of the flag return 2.5.
    hero->setHp(2.5f);
    EXPECT_FLOAT_EQ(hero->getHp(true), 2.5f);
    EXPECT_FLOAT_EQ(hero->getHp(false), 2.5f);
    EXPECT_EQ(hero->getStringHp(), "");
    EXPECT_EQ(Formula("1+1").getStringValue(), "1+1");
}

TEST_F(RecordClassTest, SynchronousDataTakesItsSevenColumns)
{
    SynchronousData* data = make<SynchronousData>();
    // The arguments run in the order id, sqlStr, name, is_info, type, statementType, sqlId. Five
    // of them are ints the compiler cannot tell apart, so each gets a different number and a
    // swapped pair would fail below. The statement is only stored and compared as text in this
    // test.
    data->initData(4, "DELETE FROM x", "x", 1, 2, 3, 5);
    EXPECT_EQ(data->getPropertyValue<int>("id"), 4);
    EXPECT_EQ(data->getPropertyValue<std::string>("sqlStr"), "DELETE FROM x");
    EXPECT_EQ(data->getPropertyValue<std::string>("name"), "x");
    EXPECT_EQ(data->getPropertyValue<int>("is_info"), 1);
    EXPECT_EQ(data->getPropertyValue<int>("type"), 2);
    EXPECT_EQ(data->getPropertyValue<int>("statementType"), 3);
    EXPECT_EQ(data->getPropertyValue<int>("sqlId"), 5);
}

} // namespace
