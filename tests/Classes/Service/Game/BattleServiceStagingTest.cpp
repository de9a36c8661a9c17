/*
 * Checks how the battle's skeleton and atlas files get queued and loaded. The tests call the
 * loading stages of BattleService directly and read the outcome from the two lists of
 * DragonBoneManager and from the skeleton factory. loadRes queues its entries for a staged loader
 * that works through them over later frames, loadRes2 loads the hero in use at once, and
 * loadUIRoleRes only queues. Staged loading moves on while a test runs frames, so a test that runs
 * none sees entries that are listed but not loaded. Settings, database rows and removed files have
 * to be in place before the stage that reads them is called.
 */
#include "Classes/Sprite/HeroFixture.h"

#include "Dao/RoleDao.h"
#include "Model/RoleInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "skeleton/factory/Factory.h"
#include "support/engine/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class BattleServiceStagingTest : public testsupport::HeroFixture {
protected:
    // copy_file without options reports an error when the target exists, so the packaged folder
    // must not hold a box1.plist before this step.
    void SetUp() override
    {
        HeroFixture::SetUp();
        std::filesystem::copy_file(testsupport::sampleAssetsRoot() + "res/box1.plist", packagedPath("box1.plist"));
    }

    static DragonBoneManager* skeletons() { return DragonBoneManager::getInstance(); }
    // A name that is not listed gives an empty path, so a failed comparison prints the missing
    // entry instead of ending the test with an exception.
    static std::string skeletonPath(const std::string& name)
    {
        const auto& list = skeletons()->getSkeletonList();
        const auto found = list.find(name);
        return found == list.end() ? "" : found->second;
    }
    static bool atlasQueued(const std::string& key) { return skeletons()->getAtlasList().count(key) != 0; }
    // Entries of the two lists whose data the skeleton factory holds.
    static int loadedEntries()
    {
        skeleton::Factory* factory = skeleton::Factory::getInstance();
        int loaded = 0;
        // Each entry adds at most 1, even an atlas name under which the factory holds several data
        // objects. The result can therefore be compared with the summed sizes of the two lists.
        for (const auto& entry : skeletons()->getSkeletonList()) loaded += factory->getSkeletonData(entry.first) ? 1 : 0;
        for (const auto& entry : skeletons()->getAtlasList()) loaded += factory->getTextureAtlasData(entry.first).empty() ? 0 : 1;
        return loaded;
    }
    // Runs frames until the staged loader is idle again (at most 600).
    int runStaging()
    {
        int frames = 0;
        while (skeletons()->isStaging() && frames < 600) {
            runFrames(1);
            ++frames;
        }
        return frames;
    }
    // The cast is unchecked. It relies on the row being asked for under RoleInfo's own CLAZZ.
    RoleInfo* heroRow(int id) { return static_cast<RoleInfo*>(row(RoleInfo::CLAZZ, id)); }
};

// One row of the staged table: the name an entry is listed under, the path expected for it, and
// the full key of its atlas where one is checked.
struct StagedCase {
    const char* name;
    const char* path;
    const char* atlasKey; // "" for none
};

class StagedTableTest : public BattleServiceStagingTest, public ::testing::WithParamInterface<StagedCase> {};

TEST_P(StagedTableTest, EntryIsQueuedUnderItsFolderWithItsAtlasGroup)
{
    setSetting("gameLevel", 1);
    BattleService::getInstance()->loadRes(0.0f);
    EXPECT_EQ(skeletonPath(GetParam().name), GetParam().path);
    // An empty key skips the atlas checks. Such a case does not claim that the entry has no atlas.
    if (*GetParam().atlasKey) {
        EXPECT_TRUE(atlasQueued(GetParam().atlasKey)) << GetParam().atlasKey;
        // The atlas file is named after the group alone, which is the first 16 characters of the
        // key: "public_role_TX_1_huode" gives "armature/public/public_role_TX_1_tex.json". The cut
        // fits only groups with a one-digit number.
        EXPECT_EQ(skeletons()->getAtlasList().at(GetParam().atlasKey),
                  std::string("armature/public/") + std::string(GetParam().atlasKey).substr(0, 16) + "_tex.json");
    }
}

// The entry name also becomes the test's name, so a new row needs a unique name made of letters,
// digits and underscores. The two bullet_1043 rows show that entries of one family can belong to
// different atlas groups (4 and 1).
INSTANTIATE_TEST_SUITE_P(
    Rows, StagedTableTest,
    ::testing::Values(StagedCase{"debris_enemy_1", "debris/debris_enemy_1/debris_enemy_1", ""},
                      StagedCase{"gold", "gold/gold", ""}, StagedCase{"chukou", "effect/chukou/chukou", ""},
                      // The home hub's shell casings, guide hand and portal.
                      StagedCase{"danke_ui", "danke_ui/danke_ui", ""}, StagedCase{"yindao", "effect/yindao/yindao", ""},
                      StagedCase{"chuansongmen", "effect/chuansongmen/chuansongmen", ""},
                      StagedCase{"huode", "effect/huode/huode", "public_role_TX_1_huode"},
                      StagedCase{"baozha", "effect/baozha/baozha", "public_role_TX_2_baozha"},
                      StagedCase{"guaji_3", "idle/guaji_3/guaji_3", ""},
                      StagedCase{"bullet", "bullet/bullet/bullet", ""},
                      StagedCase{"bullet_1043_2", "bullet/bullet_1043_2/bullet_1043_2", "public_role_TX_4_bullet_1043_2"},
                      StagedCase{"bullet_1043_3", "bullet/bullet_1043_3/bullet_1043_3", "public_role_TX_1_bullet_1043_3"},
                      StagedCase{"enemy_10099", "enemys/enemy_10099/enemy_10099", ""},
                      StagedCase{"balloon_1", "effect/balloon_1/balloon_1", ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BattleServiceStagingTest, FirstStageQueuesEverythingAndLoadsTheGoreAndShapesAtOnce)
{
    setSetting("gameLevel", 3);
    BattleService* battle = BattleService::getInstance();
    // Differs from the stored 3 on purpose: the check after loadRes can then tell a fresh read of
    // the setting from a level left in the controller.
    battle->setGameLevel(40);
    battle->loadRes(0.0f);
    EXPECT_EQ(battle->getGameLevel(), 3) << "re-read from the settings";
    // The flag is off while the staging runs and is on again once it has finished, as the
    // frame-by-frame test below checks.
    EXPECT_FALSE(skeletons()->getLoadAtOnce());
    EXPECT_TRUE(skeletons()->isStaging());
    // The sum is 8 + 62 + 2 + 1 + 1 + 1 = 75. An entry added to the staged table changes this
    // number.
    EXPECT_EQ(skeletons()->getSkeletonList().size(), 75u)
        << "eight obstacles, the 62 entries, the two thrown guns, the chapter's enemy, its volley's bullet and "
           "the gore loaded at once";
    // The enemies of chapter type 1 and their shared atlas.
    EXPECT_EQ(skeletonPath("monster_201"), "enemys/monster_201/monster_201");
    EXPECT_TRUE(atlasQueued("public_gun_1_monster_201"));
    // The obstacles are staged; the gore skeleton and the shapes are loaded at once.
    EXPECT_EQ(skeletonPath("saw_9001"), "obstacles/saw_9001/saw_9001");
    EXPECT_EQ(skeletonPath("obs_1001"), "obstacles/obs_1001/obs_1001");
    skeleton::Factory* factory = skeleton::Factory::getInstance();
    EXPECT_NE(factory->getSkeletonData("danke"), nullptr);
    EXPECT_TRUE(engine::PhysicsShapeCache::getInstance()->hasBody("left1")) << "the obstacles' body shapes";
    EXPECT_EQ(factory->getSkeletonData("xue"), nullptr) << "staged, not loaded yet";
}

TEST_F(BattleServiceStagingTest, ChapterEnemiesOfTheMappedLevelComeInOrderThenTheBoss)
{
    // Level 300 plays the stage of level 252: chapter type 3, whose enemies the sample lacks, so
    // each lookup leaves its line in call order.
    addStages(252, 252, 42, 3, 4);
    setSetting("gameLevel", 300);
    engine::LogCapture log;
    BattleService::getInstance()->loadRes(0.0f);
    std::vector<std::string> ids;
    for (const std::string& line : log.lines()) {
        const auto at = line.find("enemy ");
        // Skips the six characters of "enemy " and reads up to the next space, so "enemy 403111
        // has no EnemyInfo row" gives "403111".
        if (at != std::string::npos && line.find("has no EnemyInfo row") != std::string::npos)
            ids.push_back(line.substr(at + 6, line.find(' ', at + 6) - at - 6));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"403111", "403112", "403113", "403121", "403122", "403123", "50311"}));
}

TEST_F(BattleServiceStagingTest, OneFileSetPerFrameNothingTwiceAndAMissingFilePassed)
{
    // The hero in use comes first, at once, as on the loading screen's frame 20.
    BattleService::getInstance()->loadRes2(0.0f);
    const skeleton::SkeletonData* hero = skeleton::Factory::getInstance()->getSkeletonData("hero_101");
    ASSERT_NE(hero, nullptr);
    // Removed before loadRes so that the entry is still queued and the loader meets the gap while
    // it is running.
    std::filesystem::remove(packagedPath("armature/effect/xue/xue_ske.json"));
    setSetting("gameLevel", 1);
    engine::LogCapture log;
    BattleService::getInstance()->loadRes(0.0f);
    const int finishedBefore = skeletons()->getFinishedStagings();
    // The baseline holds what was loaded before the first frame, so those entries do not count as
    // that frame's work.
    int loaded = loadedEntries();
    int frames = 0;
    // The limit of 600 frames ends the loop if the loader does not become idle; the checks after
    // it then fail instead of the test hanging.
    while (skeletons()->isStaging() && frames < 600) {
        runFrames(1);
        ++frames;
        const int now = loadedEntries();
        EXPECT_LE(now - loaded, 1) << "frame " << frames;
        loaded = now;
    }
    EXPECT_EQ(skeletons()->getFinishedStagings(), finishedBefore + 1);
    EXPECT_TRUE(skeletons()->getLoadAtOnce());
    const int entries = static_cast<int>(skeletons()->getSkeletonList().size() + skeletons()->getAtlasList().size());
    // The missing file keeps its place in the list but has no data in the factory, hence one less
    // than the entries.
    EXPECT_EQ(loaded, entries - 1) << "everything but the missing file";
    // Here the missing file counts too: the loader has dealt with it, although nothing came of it.
    EXPECT_EQ(skeletons()->getStagedSkeletonCount() + skeletons()->getStagedAtlasCount(), entries) << "each once";
    EXPECT_GE(frames, entries);
    EXPECT_TRUE(log.contains("armature/effect/xue/xue_ske.json")) << "the missing file is logged";
    // Compares addresses. The same pointer as before the staging means that the hero was not read
    // a second time.
    EXPECT_EQ(skeleton::Factory::getInstance()->getSkeletonData("hero_101"), hero) << "the hero stays as loaded";
}

TEST_F(BattleServiceStagingTest, SecondStageLoadsTheHeroInUseAtOnce)
{
    BattleService::getInstance()->loadRes2(0.0f);
    EXPECT_EQ(skeletonPath("hero_101"), "role/hero_101/hero_101");
    EXPECT_EQ(skeletonPath("gun_1034"), "gun/gun_1034/gun_1034");
    EXPECT_NE(skeleton::Factory::getInstance()->getSkeletonData("hero_101"), nullptr);
    EXPECT_FALSE(skeletons()->isStaging());
    const auto queued = eventsNamed("boot");
    // Ends the test before queued[0] is read from an empty list.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(field(queued[0], "stage").asInt(), 2);
    EXPECT_GE(field(queued[0], "skeletons").asInt(), 2);
    EXPECT_EQ(field(queued[0], "atlases").asInt(), static_cast<int>(skeletons()->getAtlasList().size()));
    EXPECT_TRUE(atlasQueued("public_role_TX_1_hero_101"));
}

// loadRes2() without an argument asks for the stage, while loadRes2(float) is the step itself.
// With nothing after 5 frames and one event after 7, the step has to fall on the sixth or seventh
// frame. The 30 frames after that would show a repeating schedule.
TEST_F(BattleServiceStagingTest, EachStageRunsOnceATenthOfASecondAfterItIsAskedFor)
{
    BattleService* battle = BattleService::getInstance();
    battle->loadRes2();
    runFrames(5);
    EXPECT_TRUE(eventsNamed("boot").empty());
    runFrames(2);
    ASSERT_EQ(eventsNamed("boot").size(), 1u);
    runFrames(30);
    EXPECT_EQ(eventsNamed("boot").size(), 1u) << "no repeat";
}

struct UiHeroCase {
    int id;
    const char* levelUp; // the row's level-up armature
    bool sharedHeroAtlas;
};

class LoadUIRoleResTest : public BattleServiceStagingTest, public ::testing::WithParamInterface<UiHeroCase> {};

TEST_P(LoadUIRoleResTest, QueuesTheScreenArmatureWithItsAtlases)
{
    // INSERT OR REPLACE drops an existing row with this id as a whole, so the columns not named
    // here get their defaults and not the sample's values.
    changePackaged(DataBaseService::kInfoDataBase,
                   "INSERT OR REPLACE INTO \"RoleInfo\" (\"id\", \"armatureRes\", \"armatureUIRes\", \"pubRes\", "
                   "\"levelUpArmatureRes\") VALUES (" + std::to_string(GetParam().id) +
                       ", 'hero_101', 'hero_ui_x', 'public_role_TX_1', '" + GetParam().levelUp + "');");
    // The exact list sizes checked below count only what loadUIRoleRes adds.
    skeletons()->resetLoad();
    BattleService::getInstance()->loadUIRoleRes(heroRow(GetParam().id));
    EXPECT_EQ(skeletonPath("hero_ui_x"), "role/hero_ui_x/hero_ui_x");
    EXPECT_TRUE(atlasQueued("public_role_TX_1_hero_ui_x"));
    EXPECT_EQ(atlasQueued("hero_101_hero_ui_x"), GetParam().sharedHeroAtlas);
    const std::string levelUp = GetParam().levelUp;
    EXPECT_EQ(skeletons()->getSkeletonList().size(), levelUp.empty() ? 1u : 2u);
    if (!levelUp.empty()) {
        EXPECT_EQ(skeletonPath(levelUp), "role/" + levelUp + "/" + levelUp);
    }
    EXPECT_FALSE(skeletons()->isStaging()) << "the calling screen starts the loading";
}

// 10506 and 10507 differ only in their id, which shows that the id decides about the shared
// hero_101 atlas. 10508 has no level-up armature, so one skeleton is queued instead of two.
INSTANTIATE_TEST_SUITE_P(Heroes, LoadUIRoleResTest,
                         ::testing::Values(UiHeroCase{10506, "hero_up_x", false}, UiHeroCase{10507, "hero_up_x", true},
                                           UiHeroCase{10508, "", true}),
                         [](const auto& test) { return "Hero" + std::to_string(test.param.id); });

} // namespace
