/*
 * Feeds skeleton and atlas JSON to the Factory and checks the data objects that come out: units,
 * axis directions, key timing, names and duplicate handling. Good input comes from the sample
 * files or from small texts written inline, where the expected numbers can be worked out by hand.
 * Bad input must give null, one log line and no entry under the requested name. That last point
 * matters because a name that is already loaded is not parsed again.
 */
#include "skeleton/SkeletonFixture.h"

#include "engine/base/Log.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/data/TextureAtlasData.h"
#include "skeleton/factory/Factory.h"

#include <cmath>

namespace skeletontest {
namespace {

using skeleton::Factory;

class SkeletonDataParserTest : public SkeletonTest {};

TEST_F(SkeletonDataParserTest, SampleHeroReadsBonesSlotsAnimationsAndEventsInDisplaySpace)
{
    loadHero();
    const skeleton::SkeletonData* data = Factory::getInstance()->getSkeletonData("hero_101");
    ASSERT_NE(data, nullptr);
    const skeleton::ArmatureData* armature = data->getArmature("hero_101");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getFrameRate(), 24.0f);

    // Parents come first and the file's y-down positions are turned upwards.
    const auto& bones = armature->getBones();
    const int gun = armature->getBoneIndex("gun");
    const int muzzle = armature->getBoneIndex("attPointBone");
    ASSERT_GE(gun, 0);
    // A strictly larger index means that a forward walk over the bones reaches the gun before the
    // muzzle that depends on it.
    ASSERT_GT(muzzle, gun);
    EXPECT_EQ(bones[static_cast<size_t>(muzzle)].parentIndex, gun);
    EXPECT_EQ(bones[static_cast<size_t>(armature->getBoneIndex("body"))].origin.y, 60.0f);
    EXPECT_EQ(bones[static_cast<size_t>(gun)].origin.x, 10.0f);
    EXPECT_EQ(bones[static_cast<size_t>(gun)].origin.y, 20.0f);

    EXPECT_GE(armature->getSlotIndex("slot_boundingBox"), 0);
    EXPECT_GE(armature->getSlotIndex("cz-gun"), 0);
    EXPECT_EQ(armature->getDefaultAnimation(), "wait_1_1");

    const skeleton::AnimationData* aim = armature->getAnimation("waitAtt_1_1");
    ASSERT_NE(aim, nullptr);
    EXPECT_FLOAT_EQ(aim->getDuration(), 2.0f);
    EXPECT_EQ(aim->getPlayTimes(), 0);
    const skeleton::AnimationData* attack = armature->getAnimation("attack_1_1");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getPlayTimes(), 1);
    // Exactly two events are required before they are read by index below.
    ASSERT_EQ(attack->getEvents().size(), 2u);
    EXPECT_EQ(attack->getEvents()[0].name, "gunBullet");
    EXPECT_EQ(attack->getEvents()[0].kind, skeleton::EventFrameKind::Frame);
    // Event times are in seconds: frame 10 at 24 frames per second is about 0.417 s.
    EXPECT_FLOAT_EQ(attack->getEvents()[0].time, 10.0f / 24.0f);
    EXPECT_EQ(attack->getEvents()[1].name, "sound_gun_1");
    // Sounds share one list with the frame events, so the kind is what tells them apart.
    EXPECT_EQ(attack->getEvents()[1].kind, skeleton::EventFrameKind::Sound);
}

TEST_F(SkeletonDataParserTest, RotationKeysAreRadiansClockwiseAndTranslationsTurnUpwards)
{
    // At 10 frames per second the animation lasts 1 s. A key's duration counts the frames until
    // the next key, so the rotation goes from 90 to -45 degrees over the full second, and the
    // translation goes from its first key to the second in 0.5 s. The second translation key names
    // no x or y and is read as zero.
    const std::string text = probeSkeleton(10, R"({"name": "a", "duration": 10,
        "bone": [{"name": "arm", "rotateFrame": [{"duration": 10, "rotate": 90}, {"duration": 0, "rotate": -45}],
                  "translateFrame": [{"duration": 5, "x": 3, "y": 4}, {"duration": 5}]}]})");
    skeleton::SkeletonData* data = Factory::getInstance()->parseSkeletonData(text, "probe");
    ASSERT_NE(data, nullptr);
    const skeleton::AnimationData* animation = data->getArmature("probe")->getAnimation("a");
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->getBoneTimelines().size(), 1u);
    const skeleton::BoneTimelineData& timeline = animation->getBoneTimelines()[0];
    float first = 0.0f, second = 0.0f;
    timeline.rotate.sample(0.0f, first, second);
    EXPECT_FLOAT_EQ(first, static_cast<float>(M_PI / 2));
    timeline.rotate.sample(0.5f, first, second);
    EXPECT_NEAR(first, M_PI / 8, 1e-6); // halfway from 90 to -45 degrees: 22.5
    timeline.translate.sample(0.0f, first, second);
    EXPECT_FLOAT_EQ(first, 3.0f);
    // The file's y of 4 points down, so it arrives as -4, while x keeps its sign.
    EXPECT_FLOAT_EQ(second, -4.0f);
    // 0.25 s is halfway through the 0.5 s between the translation keys, so both values are half of
    // (3, -4).
    timeline.translate.sample(0.25f, first, second);
    EXPECT_FLOAT_EQ(first, 1.5f);
    EXPECT_FLOAT_EQ(second, -2.0f);
    timeline.translate.sample(5.0f, first, second); // past the last key: it holds
    EXPECT_FLOAT_EQ(first, 0.0f);
}

// One rejected input; the label names the case in failure messages, since the texts are hard to
// tell apart there.
struct BadSkeleton {
    const char* label;
    const char* text;
};

TEST_F(SkeletonDataParserTest, BadSkeletonFilesLoadNothingWithOneLogLine)
{
    // The cases go from text that is no JSON at all to well-formed JSON that breaks one rule of
    // the format. In the loop each bone names the other as its parent, so no order could put
    // parents first.
    const BadSkeleton cases[] = {
        {"not json", "{\"armature\": ["},
        {"empty", ""},
        {"no armature", R"({"name": "x"})"},
        {"armature without bones", R"({"name": "x", "armature": [{"name": "x"}]})"},
        {"unknown parent", R"({"name": "x", "armature": [{"name": "x", "bone": [{"name": "a", "parent": "nope"}]}]})"},
        {"bone loop", R"({"name": "x", "armature": [{"name": "x", "bone": [{"name": "a", "parent": "b"},
                                                                        {"name": "b", "parent": "a"}]}]})"},
        {"slot on unknown bone", R"({"name": "x", "armature": [{"name": "x", "bone": [{"name": "a"}],
                                                                "slot": [{"name": "s", "parent": "zz"}]}]})"},
        {"animation without name", R"({"name": "x", "armature": [{"name": "x", "bone": [{"name": "a"}],
                                                                  "animation": [{"duration": 3}]}]})"},
    };
    for (const BadSkeleton& bad : cases) {
        // A capture made anew for each case keeps the log lines of earlier cases out of its count.
        engine::LogCapture capture;
        EXPECT_EQ(Factory::getInstance()->parseSkeletonData(bad.text, "x"), nullptr) << bad.label;
        EXPECT_EQ(capture.lines().size(), 1u) << bad.label;
        // A rejected text must not leave an entry behind, because a later good text under the same
        // name would then be ignored.
        EXPECT_EQ(Factory::getInstance()->getSkeletonData("x"), nullptr) << bad.label;
    }
}

// A second parse under a loaded name returns the existing object, so pointers obtained from the
// first parse remain the current data.
TEST_F(SkeletonDataParserTest, ReloadingALoadedNameKeepsTheFirstData)
{
    auto* factory = Factory::getInstance();
    skeleton::SkeletonData* first = factory->parseSkeletonData(probeSkeleton(10, R"({"name": "one", "duration": 1})"), "probe");
    ASSERT_NE(first, nullptr);
    engine::LogCapture capture;
    // This text differs from the first only in its animation's name, so looking up "one" and "two"
    // shows which of them was read.
    skeleton::SkeletonData* again = factory->parseSkeletonData(probeSkeleton(10, R"({"name": "two", "duration": 1})"), "probe");
    EXPECT_EQ(again, first);
    EXPECT_NE(first->getArmature("probe")->getAnimation("one"), nullptr);
    EXPECT_EQ(first->getArmature("probe")->getAnimation("two"), nullptr);
    // Even a broken text under a loaded name is not read.
    EXPECT_EQ(factory->parseSkeletonData("garbage", "probe"), first);
    // Reusing a loaded name is normal and logs nothing, even when the ignored text could not have
    // been parsed.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SkeletonDataParserTest, AnEmptyNameTakesTheDataSetsOwnName)
{
    // No name is passed here, so the data set is registered under the one written in its file and
    // can be fetched by it.
    skeleton::SkeletonData* data =
        Factory::getInstance()->parseSkeletonData(readSampleArmatureFile("enemys/monster_201/monster_201_ske.json"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getName(), "monster_201");
    EXPECT_EQ(Factory::getInstance()->getSkeletonData("monster_201"), data);
}

// Unlike skeletons, several atlases can be kept under one name, so the lookup returns a list.
// Loading the same atlas again under that name returns the first object and does not lengthen the
// list.
TEST_F(SkeletonDataParserTest, TextureAtlasesMayShareANameOrHaveNoneAndLoadOnce)
{
    auto* factory = Factory::getInstance();
    const std::string roleTx = readSampleArmatureFile("public/public_role_TX_1_tex.json");
    const std::string gun = readSampleArmatureFile("public/public_gun_1_tex.json");
    skeleton::TextureAtlasData* a = factory->parseTextureAtlasData(roleTx, "hero_101");
    skeleton::TextureAtlasData* b = factory->parseTextureAtlasData(gun, "hero_101");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(factory->getTextureAtlasData("hero_101").size(), 2u);
    EXPECT_EQ(factory->parseTextureAtlasData(roleTx, "hero_101"), a) << "the same atlas twice under one name";
    EXPECT_EQ(factory->getTextureAtlasData("hero_101").size(), 2u);

    // Duplicates are looked for within one name: the text already loaded for "hero_101" gives a
    // separate object under another name.
    skeleton::TextureAtlasData* unnamed = factory->parseTextureAtlasData(roleTx, "");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_NE(unnamed, a);
    EXPECT_EQ(factory->getTextureAtlasData("").size(), 1u);
    const skeleton::TextureData* texture = a->getTexture("beiji_fx_1");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->contentWidth, 64.0f);

    engine::LogCapture capture;
    // The first text is valid JSON but an array instead of an object, and the second is an object
    // without a texture list. Each gives one log line, two in all, and neither leaves an entry
    // under "bad".
    EXPECT_EQ(factory->parseTextureAtlasData("[1, 2]", "bad"), nullptr);
    EXPECT_EQ(factory->parseTextureAtlasData(R"({"name": "no textures"})", "bad"), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(factory->getTextureAtlasData("bad").empty());
}

TEST_F(SkeletonDataParserTest, PolygonBoxesTakeTheBoxAroundTheirVertices)
{
    // The vertices are x, y pairs: x runs from -10 to 30, giving width 40 and centre 10. In the
    // file y runs from 0 to -20, which becomes 0 to 20 once turned upwards, giving height 20 and
    // centre +10 instead of -10.
    const std::string text = R"({"name": "poly", "armature": [{"name": "poly", "bone": [{"name": "root"}],
        "slot": [{"name": "hit", "parent": "root"}],
        "skin": [{"slot": [{"name": "hit", "display": [{"name": "hit", "type": "boundingBox", "subType": "polygon",
                                                         "vertices": [-10, 0, 30, 0, 30, -20, -10, -20]}]}]}]}]})";
    skeleton::SkeletonData* data = Factory::getInstance()->parseSkeletonData(text, "poly");
    ASSERT_NE(data, nullptr);
    const skeleton::DisplayData* display = data->getArmature("poly")->getSkin("")->getDisplay("hit", "hit");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->type, skeleton::DisplayType::BoundingBox);
    EXPECT_EQ(display->width, 40.0f);
    EXPECT_EQ(display->height, 20.0f);
    EXPECT_EQ(display->centre.x, 10.0f);
    EXPECT_EQ(display->centre.y, 10.0f);
}

} // namespace
} // namespace skeletontest
