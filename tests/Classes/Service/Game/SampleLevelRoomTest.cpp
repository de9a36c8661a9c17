// The sample's stage-mode level maps leave the boss room to go on: every shot it survives sends it
// one section up, and after the kill the hero climbs one more section to end the level. And every
// sample monster faces the middle of the screen, so that once sent on it walks and hops the way its
// next section's steps climb.

#include "Classes/Dao/DaoFixture.h"

#include "Dao/CrossDao.h"
#include "Model/CrossInfo.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The sample's weakest hero shot (hero 10001's attack).
constexpr float kWeakestShot = 100.0f;
constexpr int kLastLevelMap = 11;
constexpr float kScreenMiddle = 360.0f;

int intOf(const engine::ValueMap& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? 0 : found->second.asInt();
}

class SampleLevelRoomTest : public testsupport::DaoFixture {
protected:
    void SetUp() override
    {
        DaoFixture::SetUp();
        CrossDao::resetForTest();
        engine::FileUtils::getInstance()->addSearchPath(testsupport::sampleAssetsRoot() + "res");
    }
    void TearDown() override
    {
        CrossDao::resetForTest();
        DaoFixture::TearDown();
    }
    static engine::TMXMapInfo* load(const std::string& name) { return engine::TMXMapInfo::create("map/" + name); }
};

TEST_F(SampleLevelRoomTest, EachLevelMapHasASectionAboveItsBossForEveryShotTheBossSurvivesAndTheLastClimb)
{
    for (int level = 1; level <= kLastLevelMap; ++level) {
        SCOPED_TRACE(level);
        const CrossInfo* stage = CrossDao::getInstance()->getCrossInfoByLevel(level);
        ASSERT_NE(stage, nullptr);
        engine::TMXMapInfo* map = load("map_1_" + std::to_string(level) + ".tmx");
        ASSERT_NE(map, nullptr);
        std::vector<int> monsterGroups;
        for (const engine::Value& monster : map->getObjectGroup("monster")->getObjects()) {
            monsterGroups.push_back(intOf(monster.asValueMap(), "group"));
        }
        std::stable_sort(monsterGroups.begin(), monsterGroups.end());
        ASSERT_GT(static_cast<int>(monsterGroups.size()), stage->getEnemyNum());
        const int bossGroup = monsterGroups[static_cast<std::size_t>(stage->getEnemyNum())];
        int topGroup = 0;
        for (const engine::Value& shape : map->getObjectGroup("collisionShape")->getObjects()) {
            topGroup = std::max(topGroup, intOf(shape.asValueMap(), "group"));
        }
        const int shots = static_cast<int>(std::ceil(static_cast<float>(stage->getBossHp()) / kWeakestShot));
        // shots - 1 flights of the boss, and the hero's climb after the kill.
        EXPECT_GE(topGroup - bossGroup, shots) << "hp " << stage->getBossHp();
    }
}

TEST_F(SampleLevelRoomTest, EveryMonsterFacesTheMiddleOfTheScreen)
{
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(testsupport::sampleAssetsRoot() + "res/map")) {
        const std::string name = file.path().filename().string();
        if (file.path().extension() != ".tmx") continue;
        engine::TMXMapInfo* map = load(name);
        ASSERT_NE(map, nullptr) << name;
        const engine::TMXObjectGroup* monsters = map->getObjectGroup("monster");
        if (!monsters) continue;
        for (const engine::Value& value : monsters->getObjects()) {
            const engine::ValueMap& monster = value.asValueMap();
            const float x = monster.at("x").asFloat();
            EXPECT_EQ(intOf(monster, "scaleX"), x < kScreenMiddle ? 1 : -1) << name << " monster at x " << x;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
