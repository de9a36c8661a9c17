/*
 * Drives a reflection map on its own: variables are registered under a name with a type, then
 * found by name or walked in order. The pool is drained after registering, so the counts read
 * afterwards show only the references that the map and the test hold.
 */
#include "Reflect/Condition.h"
#include "Reflect/ReflectBase.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

void drainPool() { engine::AutoreleasePool::getInstance()->drain(); }

TEST(ReflectBaseTest, SettingANameTwiceKeepsOnlyTheSecondAndReleasesTheFirst)
{
    int first = 1;
    int second = 2;
    ReflectBase map;
    map.setProperty("hp", DataType::INT, &first, "");
    Condition* old = map.getCondition("hp");
    ASSERT_NE(old, nullptr);
    // The test's own reference keeps the replaced entry alive, so its count can still be read
    // after the map lets go.
    old->retain();
    drainPool();
    EXPECT_EQ(old->getReferenceCount(), 2u);

    map.setProperty("hp", DataType::INT, &second, "");
    drainPool();
    EXPECT_EQ(old->getReferenceCount(), 1u);
    Condition* now = map.getCondition("hp");
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    EXPECT_EQ(now->getValue<int>(), 2);
    EXPECT_EQ(map.getReflectMap().size(), 1u);
    old->release();
}

TEST(ReflectBaseTest, EntriesKeepRegistrationOrderAndGenericText)
{
    int id = 0;
    std::string name;
    engine::Ref* nested = nullptr;
    ReflectBase map;
    map.setProperty("id", DataType::INT, &id, "");
    map.setProperty("name", DataType::TEXT, &name, "");
    map.setProperty("role", DataType::OBJECT, &nested, "RoleInfo");
    // Registering "id" again moves it from first place to last, giving name, role, id.
    map.setProperty("id", DataType::INT, &id, "");
    drainPool();

    std::vector<std::string> order;
    for (const auto& entry : map.getReflectMap()) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<std::string>{"name", "role", "id"}));
    EXPECT_EQ(map.getCondition("role")->getGeneric(), "RoleInfo");
    EXPECT_EQ(map.getCondition("role")->getType(), DataType::OBJECT);
    EXPECT_EQ(map.getCondition("name")->getGeneric(), "");
    EXPECT_EQ(map.getCondition("name")->getName(), "name");
    EXPECT_EQ(map.getCondition("missing"), nullptr);
}

TEST(ReflectBaseTest, DestroyingTheMapReleasesEveryEntry)
{
    // Counts are compared with this starting value, since other live objects may exist before the
    // test.
    const long before = engine::Ref::getLiveObjectCount();
    {
        int a = 0;
        float b = 0;
        ReflectBase map;
        map.setProperty("a", DataType::INT, &a, "");
        map.setProperty("b", DataType::FLOAT, &b, "");
        drainPool();
        EXPECT_EQ(engine::Ref::getLiveObjectCount(), before + 2);
    }
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

} // namespace
