// The sample's stage-mode level maps leave the boss room to go on: every shot it survives sends it
// one section up, and after the kill the hero climbs one more section to end the level. Each enemy
// that survives a shot before the boss walks on to the next monster place and moves the queue on by
// one, which drops the identity of its last place: a level map keeps a place after its boss for
// every such walk-on, or the boss is dropped and no one comes after the last enemy. And every
// sample monster faces the middle of the screen, so that once sent on it walks and hops the way its
// next section's steps climb.

#include "Classes/Dao/DaoFixture.h"

#include "Dao/CrossDao.h"
#include "Model/CrossInfo.h"
#include "Model/EnemyInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/MapEnemyRules.h"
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
// The bonus enemy (from level 2 on it may take an ordinary enemy's place) walks on after each of
// its first two exchanges and flees at the third.
constexpr int kBonusWalkOns = 2;

int shotsFor(int hitPoints)
{
    return static_cast<int>(std::ceil(static_cast<float>(hitPoints) / kWeakestShot));
}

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

    // The most shots an ordinary enemy the map world draws for the chapter type takes.
    static int ordinaryShots(int chapterType)
    {
        int most = 0;
        for (int second = 1; second <= 2; ++second) {
            for (int third = 1; third <= 3; ++third) {
                const int id = std::stoi(MapEnemyRules::composeEnemyId(chapterType, 1, second, third));
                const auto* row = dynamic_cast<EnemyInfo*>(
                    DataBaseService::getInstance()->findUniqueByProperty(EnemyInfo::CLAZZ, "id", id, nullptr, true));
                EXPECT_NE(row, nullptr) << id;
                if (row) most = std::max(most, shotsFor(row->getHp()));
            }
        }
        return most;
    }
};

TEST_F(SampleLevelRoomTest, EachLevelMapKeepsItsBossThroughEveryWalkOnAndHasASectionAboveForEveryShotItSurvives)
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
        const int enemyWalkOns = ordinaryShots(stage->getChapterType()) - 1;
        int walkOns = stage->getEnemyNum() * enemyWalkOns;
        if (level > 1) walkOns += std::max(0, kBonusWalkOns - enemyWalkOns);
        const int lastBossPlace = stage->getEnemyNum() + walkOns;
        ASSERT_GT(static_cast<int>(monsterGroups.size()), lastBossPlace)
            << monsterGroups.size() - static_cast<std::size_t>(stage->getEnemyNum()) - 1
            << " places after the boss for " << walkOns << " walk-ons";
        int topGroup = 0;
        for (const engine::Value& shape : map->getObjectGroup("collisionShape")->getObjects()) {
            topGroup = std::max(topGroup, intOf(shape.asValueMap(), "group"));
        }
        // shots - 1 flights of the boss, and the hero's climb after the kill, from the highest
        // place the boss may come to.
        const int bossGroup = monsterGroups[static_cast<std::size_t>(lastBossPlace)];
        EXPECT_GE(topGroup - bossGroup, shotsFor(stage->getBossHp())) << "hp " << stage->getBossHp();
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
