/*
 * Runs the factory from loading through lookup to removal: each test parses sample files into
 * named data sets, builds armatures from them and checks which set the displays came from. All
 * tests reach the same Factory::getInstance(), so what a test loads under a name decides what its
 * later builds and replacements find. Skeletons and atlases are loaded by separate calls, and an
 * armature can be built while some of its displays still lack a texture.
 */
#include "skeleton/SkeletonFixture.h"

#include "engine/base/Log.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/data/TextureAtlasData.h"
#include "skeleton/factory/Factory.h"

namespace skeletontest {
namespace {

using skeleton::Factory;

class FactoryTest : public SkeletonTest {
protected:
    // The return type has to be void because ASSERT_NE returns without a value when it fails.
    void loadEffect()
    {
        auto* factory = Factory::getInstance();
        ASSERT_NE(factory->parseSkeletonData(readSampleArmatureFile("effect/beiji/beiji_ske.json"), "beiji"), nullptr);
        ASSERT_NE(factory->parseTextureAtlasData(readSampleArmatureFile("effect/beiji/beiji_tex.json"), "beiji"), nullptr);
    }
};

TEST_F(FactoryTest, ReplacingASlotDisplayShowsTheSkinsDisplay)
{
    loadHero();
    loadHeroSkin();
    skeleton::Armature* hero = Factory::getInstance()->buildArmature("hero_101");
    ASSERT_NE(hero, nullptr);
    skeleton::Slot* head = hero->getSlot("tou01");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getDisplay()->dataName, "hero_101");
    EXPECT_EQ(head->getDisplay()->width, 40.0f);

    // The test passes -1 as the last argument and expects the display index to be still 0
    // afterwards, so the new display takes the place of the one shown instead of being added
    // behind it.
    ASSERT_TRUE(Factory::getInstance()->replaceSlotDisplay("hero_101_up", "hero_101_up", "tou01", "tou01", head, -1));
    const skeleton::SlotDisplay* shown = head->getDisplay();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->dataName, "hero_101_up");
    EXPECT_EQ(shown->atlasName, "hero_101_up");
    EXPECT_EQ(shown->textureName, "tou01");
    EXPECT_EQ(shown->width, 48.0f);
    EXPECT_EQ(head->getDisplayIndex(), 0);
    // The box follows the new display's size: 48 wide from -24 to 24, and 48 high from 76 to 124.
    EXPECT_EQ(hero->getBoundingBox("tou01"), engine::Rect(-24.0f, 76.0f, 48.0f, 48.0f));

    // A display of another name from another slot of the skin ("cz-gun" wears the skin's gun).
    skeleton::Slot* costumeGun = hero->getSlot("cz-gun");
    ASSERT_TRUE(Factory::getInstance()->replaceSlotDisplay("hero_101_up", "hero_101_up", "gun01", "gun01", costumeGun));
    EXPECT_EQ(costumeGun->getDisplayName(), "gun01");
    EXPECT_EQ(costumeGun->getDisplay()->width, 58.0f);
}

TEST_F(FactoryTest, ReplacingFromMissingDataChangesNothing)
{
    loadHero();
    skeleton::Armature* hero = Factory::getInstance()->buildArmature("hero_101");
    ASSERT_NE(hero, nullptr);
    skeleton::Slot* head = hero->getSlot("tou01");
    engine::LogCapture capture;
    EXPECT_FALSE(Factory::getInstance()->replaceSlotDisplay("hero_101_up", "hero_101_up", "tou01", "tou01", head));
    EXPECT_FALSE(Factory::getInstance()->replaceSlotDisplay("hero_101", "hero_101", "tou01", "nothing", head));
    EXPECT_FALSE(Factory::getInstance()->replaceSlotDisplay("hero_101", "hero_101", "tou01", "tou01", nullptr));
    // Three calls are refused but two lines are expected, so one kind of refusal must stay silent.
    // A new log line in the factory would break this count.
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(head->getDisplay()->dataName, "hero_101");
}

TEST_F(FactoryTest, NameSearchFindsArmaturesAndFlaggedAtlasesUnderOtherNames)
{
    loadEffect();
    auto* factory = Factory::getInstance();
    // The burst's first frame lives only in a shared atlas loaded under the effect's user's name.
    skeleton::TextureAtlasData* shared =
        factory->parseTextureAtlasData(readSampleArmatureFile("public/public_role_TX_1_tex.json"), "hero_101");
    ASSERT_NE(shared, nullptr);
    // The set name "heroes" differs from the armature name "hero_101" on purpose, so a lookup by
    // armature name alone cannot find it.
    ASSERT_NE(factory->parseSkeletonData(readSampleArmatureFile("role/hero_101/hero_101_ske.json"), "heroes"), nullptr);

    // Without the name search: the data set must be named like the armature.
    EXPECT_EQ(factory->buildArmature("hero_101"), nullptr);
    skeleton::Armature* plain = factory->buildArmature("beiji");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->getSlot("fx")->getDisplayAt(0)->hasTexture());
    EXPECT_TRUE(plain->getSlot("fx")->getDisplayAt(1)->hasTexture());

    // Two switches take part: the factory's and the atlas's own. The effect is built anew after
    // each one, because the check is on the textures found during that build.
    factory->setAutoSearch(true);
    EXPECT_NE(factory->buildArmature("hero_101"), nullptr);
    EXPECT_FALSE(factory->buildArmature("beiji")->getSlot("fx")->getDisplayAt(0)->hasTexture())
        << "an atlas is searched by name only once it is flagged";
    shared->setAutoSearch(true);
    skeleton::Armature* searched = factory->buildArmature("beiji");
    const skeleton::SlotDisplay* first = searched->getSlot("fx")->getDisplayAt(0);
    ASSERT_TRUE(first->hasTexture());
    // The display reports the name its atlas was loaded under, not the name of the effect that
    // uses it.
    EXPECT_EQ(first->atlasName, "hero_101");
    EXPECT_EQ(first->width, 64.0f);
}

TEST_F(FactoryTest, AtlasesUnderTheEmptyNameServeEveryArmature)
{
    auto* factory = Factory::getInstance();
    ASSERT_NE(factory->parseSkeletonData(readSampleArmatureFile("role/hero_101/hero_101_ske.json"), "hero_101"), nullptr);
    // The atlas name differs from the armature's, and no search switch is set in this test, so the
    // texture has to be found without the name search.
    ASSERT_NE(factory->parseTextureAtlasData(readSampleArmatureFile("role/hero_101/hero_101_tex.json"), ""), nullptr);
    skeleton::Armature* hero = factory->buildArmature("hero_101");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->getSlot("yan")->getDisplay()->hasTexture());
    EXPECT_EQ(hero->getSlot("yan")->getDisplay()->atlasName, "");
}

TEST_F(FactoryTest, RemovingDataByNameAndClearing)
{
    loadHero();
    loadEffect();
    auto* factory = Factory::getInstance();
    // Later counts are compared with this one, so the test does not depend on how many sets the
    // loaders bring in.
    const std::size_t loaded = factory->getDataSetCount();
    EXPECT_GE(loaded, 4u); // the hero's and the effect's skeleton and atlas at least
    factory->removeSkeletonData("hero_101");
    factory->removeTextureAtlasData("hero_101");
    factory->removeSkeletonData("never loaded");
    // The skeleton and the atlas of one name count as two sets and need a removal call each.
    // Removing the unknown name must leave the count alone.
    EXPECT_EQ(factory->getDataSetCount(), loaded - 2);
    EXPECT_EQ(factory->getSkeletonData("hero_101"), nullptr);
    EXPECT_TRUE(factory->getTextureAtlasData("hero_101").empty());
    EXPECT_NE(factory->getSkeletonData("beiji"), nullptr);
    factory->clear();
    EXPECT_EQ(factory->getDataSetCount(), 0u);
    EXPECT_EQ(factory->getSkeletonData("beiji"), nullptr);
    EXPECT_TRUE(factory->getTextureAtlasData("beiji").empty());
}

} // namespace
} // namespace skeletontest
