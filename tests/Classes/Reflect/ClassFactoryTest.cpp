/*
 * Checks the factory that maps class names to maker functions and returns new objects through the
 * release pool. The factory is a singleton, so names added by one test would be visible to the
 * next; the fixture resets it before and after each test. The probe names are registered inside
 * the tests, while the other known names are present from load time.
 */
#include "Reflect/ClassFactory.h"

#include "Model/ModelBase.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "support/game/FixtureRole.h"

#include <gtest/gtest.h>

namespace {

// The two makers return different types, so a dynamic_cast on the result shows which registration
// was used.
engine::Ref* makeRole(const std::string&) { return FixtureRole::createInstance(""); }
engine::Ref* makeBase(const std::string&) { return ModelBase::createInstance(""); }

class ClassFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { ClassFactory::getInstance()->resetForTest(); }
    void TearDown() override
    {
        // Pooled objects are freed first, then the names added by the test are dropped.
        engine::AutoreleasePool::getInstance()->drain();
        ClassFactory::getInstance()->resetForTest();
    }
};

TEST_F(ClassFactoryTest, LoadTimeNamesExistAndMakeTheirClasses)
{
    for (const char* name : {"ModelBase", "DataBase", "FixtureRole", "FixtureHeroInfo"}) {
        SCOPED_TRACE(name);
        ModelBase* record = ClassFactory::getInstance()->getClassByName<ModelBase>(name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getClassName(), name);
    }
}

TEST_F(ClassFactoryTest, TheFirstRegistrationOfANameWins)
{
    ClassFactory* factory = ClassFactory::getInstance();
    factory->registClass("probe_1", &makeRole);
    factory->registClass("probe_1", &makeBase);
    // The rule covers load-time names too: this call leaves the existing maker in place.
    factory->registClass("FixtureRole", &makeBase);
    EXPECT_NE(dynamic_cast<FixtureRole*>(factory->getClassByName<ModelBase>("probe_1")), nullptr);
    EXPECT_NE(dynamic_cast<FixtureRole*>(factory->getClassByName<ModelBase>("FixtureRole")), nullptr);
}

TEST_F(ClassFactoryTest, UnknownNamesAndWrongKindsGiveNull)
{
    engine::LogCapture capture;
    EXPECT_EQ(ClassFactory::getInstance()->getClassByName<ModelBase>("role_1"), nullptr);
    // The name is known, but the object made is not a FixtureRole, so the typed lookup gives null.
    // Each of the two failed lookups logs one line.
    EXPECT_EQ(ClassFactory::getInstance()->getClassByName<FixtureRole>("DataBase"), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(ClassFactoryTest, MadeObjectsLiveInTheReleasePool)
{
    ClassFactory* factory = ClassFactory::getInstance();
    factory->getClassByName<ModelBase>("DataBase"); // brings up the live-object tracker
    engine::AutoreleasePool::getInstance()->drain();
    const long before = engine::Ref::getLiveObjectCount();
    ModelBase* kept = factory->getClassByName<ModelBase>("DataBase");
    // The pool holds the only other reference, so without this retain the drain would free the
    // object and the later reads of the count would prove nothing.
    kept->retain();
    engine::AutoreleasePool::getInstance()->drain();
    const long withKept = engine::Ref::getLiveObjectCount();
    EXPECT_GT(withKept, before);

    // This object is not retained, so the count rises and then falls back to withKept at the
    // drain.
    factory->getClassByName<ModelBase>("DataBase");
    EXPECT_GT(engine::Ref::getLiveObjectCount(), withKept);
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), withKept);
    // Drops the last reference, which must bring the count back to the baseline.
    kept->release();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(ClassFactoryTest, ResetKeepsOnlyLoadTimeNames)
{
    ClassFactory::getInstance()->registClass("probe_2", &makeRole);
    EXPECT_TRUE(ClassFactory::getInstance()->isRegistered("probe_2"));
    ClassFactory::getInstance()->resetForTest();
    EXPECT_FALSE(ClassFactory::getInstance()->isRegistered("probe_2"));
    EXPECT_TRUE(ClassFactory::getInstance()->isRegistered("ModelBase"));
}

TEST_F(ClassFactoryTest, OnlyRecordClassesCountAsRecordClasses)
{
    ClassFactory* factory = ClassFactory::getInstance();
    factory->registClass("probe_3", &makeRole);
    EXPECT_TRUE(factory->isRecordClass("FixtureRole"));
    EXPECT_TRUE(factory->isRecordClass("RoleInfo"));
    EXPECT_FALSE(factory->isRecordClass("BulletFollowAction"));
    // Being registered is not enough: probe_3 has a maker that returns a role record, yet its name
    // does not count as a record class.
    EXPECT_FALSE(factory->isRecordClass("probe_3"));
    EXPECT_FALSE(factory->isRecordClass("unknown"));
}

} // namespace
