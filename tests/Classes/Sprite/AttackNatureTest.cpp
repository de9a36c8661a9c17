/*
 * Checks the record that describes one attack: its defaults, its plain setters and the by-name
 * view of two of its fields. The named properties refer to the record's own storage, so changes
 * pass in both directions between them and the getters. The sprite passed as attacker is only
 * pointed to, so its owner must keep it alive.
 */
#include "Sprite/AttackNature.h"

#include "Reflect/Condition.h"
#include "support/game/SpriteFixture.h"
#include "support/game/TestSpriteDouble.h"

#include <gtest/gtest.h>

namespace {

class AttackNatureTest : public testsupport::SpriteFixture {};

TEST_F(AttackNatureTest, CreateWithDamageAndAttackerKeepsTheOtherDefaults)
{
    TestSpriteDouble* hero = TestSpriteDouble::create("role_101");
    // Taken before the attack is created, so that a hidden retain would show as a difference.
    const long heroRefs = hero->getReferenceCount();
    AttackNature* nature = AttackNature::create(25.0f, hero);
    EXPECT_FLOAT_EQ(nature->getDamage(), 25.0f);
    EXPECT_EQ(nature->getAttacker(), hero);
    // The attacker is not retained.
    EXPECT_EQ(hero->getReferenceCount(), heroRefs);
    EXPECT_EQ(nature->getNatureType(), 1);
    EXPECT_EQ(nature->getWeaponType(), 0);
    // An unset angle is -1, which keeps it apart from a real angle of 0.
    EXPECT_EQ(nature->getAttackAngle(), -1);
    EXPECT_FLOAT_EQ(nature->getImpact(), 0.0f);
    EXPECT_EQ(nature->getBulletId(), 0);
    EXPECT_EQ(nature->getHitPoint(), engine::Vec2::ZERO);
    EXPECT_EQ(nature->getBulletArmatureRes(), "");
    EXPECT_FALSE(nature->getFlag(0));
    EXPECT_FALSE(nature->getFlag(1));
    // The flags do not share one default: the third starts true, the first two false.
    EXPECT_TRUE(nature->getFlag(2));
    EXPECT_EQ(nature->getSpareCount(), 2);
    EXPECT_EQ(nature->getSpareNumber(), 0);
    EXPECT_EQ(nature->getEffectText(3), "");
    // Created into the release pool.
    EXPECT_EQ(nature->getReferenceCount(), 1u);

    AttackNature* plain = AttackNature::create();
    EXPECT_EQ(plain->getAttacker(), nullptr);
    EXPECT_FLOAT_EQ(plain->getDamage(), 0.0f);
}

TEST_F(AttackNatureTest, NatureAndWeaponTypeAreReachableByName)
{
    AttackNature* nature = AttackNature::create(1.0f, nullptr);
    const ReflectBase& properties = nature->getReflectBase();
    // The exact size and order are fixed here, so registering another property or swapping the two
    // fails the test.
    ASSERT_EQ(properties.getReflectMap().size(), 2u);
    EXPECT_EQ(properties.getReflectMap()[0].first, "natureType");
    EXPECT_EQ(properties.getReflectMap()[1].first, "weaponType");

    Condition* natureType = properties.getCondition("natureType");
    Condition* weaponType = properties.getCondition("weaponType");
    ASSERT_NE(natureType, nullptr);
    ASSERT_NE(weaponType, nullptr);
    EXPECT_EQ(natureType->getType(), DataType::INT);
    EXPECT_EQ(natureType->getGeneric(), "");
    EXPECT_EQ(natureType->getValue<int>(), 1);
    EXPECT_EQ(weaponType->getValue<int>(), 0);

    // The properties view the fields: a set is seen by name, a write by name is seen by the getter.
    nature->setNatureType(16);
    EXPECT_EQ(natureType->getValue<int>(), 16);
    // getValue gives a reference, so this assignment writes to the field itself; through a copy,
    // the weapon type would still read 0.
    weaponType->getValue<int>() = 3;
    EXPECT_EQ(nature->getWeaponType(), 3);
    // Damage has a getter but is not registered by name, and an unknown name gives null.
    EXPECT_EQ(properties.getCondition("damage"), nullptr);
}

// Each value differs from its default, such as 30 against -1 for the angle, so a setter that did
// nothing would be noticed.
TEST_F(AttackNatureTest, FieldsTheBulletsStampAreKept)
{
    AttackNature* nature = AttackNature::create(10.0f, nullptr);
    nature->setAttackAngle(30);
    nature->setImpact(4.5f);
    nature->setBulletId(37010);
    nature->setHitPoint(engine::Vec2(120.0f, 640.0f));
    nature->setBulletArmatureRes("bullet_101");
    EXPECT_EQ(nature->getAttackAngle(), 30);
    EXPECT_FLOAT_EQ(nature->getImpact(), 4.5f);
    EXPECT_EQ(nature->getBulletId(), 37010);
    EXPECT_EQ(nature->getHitPoint(), engine::Vec2(120.0f, 640.0f));
    EXPECT_EQ(nature->getBulletArmatureRes(), "bullet_101");
}

} // namespace
