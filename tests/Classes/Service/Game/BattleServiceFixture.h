#pragma once

#include "Classes/Dao/DaoFixture.h"

#include "engine/base/EventTap.h"
#include "engine/base/Value.h"

#include <string>
#include <utility>
#include <vector>

class GameLayer;
class TestRoleDouble;

namespace testsupport {

// The sample game (databases, upgrade scripts and tile maps) under a fresh packaged root, a fresh
// writable folder and a recording host; the battle controller, the map world, the sprite pool,
// the skeleton runtime and the engine reset before and after each test; test doubles registered
// for the sample's hero, enemies and obstacles; the random generator seeded. Every event of the
// host event tap is kept in `events`. Every reference-counted object made by a test must be gone
// once it is torn down.
class BattleServiceFixture : public DaoFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends stage rows for the levels `from` to `to` (chapter `chapter`, chapter type
    // `chapterType`, `enemyNum` enemies, the boss of that chapter type) with one map row each,
    // to the packaged static database. Before the service first opens it.
    void addStages(int from, int to, int chapter, int chapterType, int enemyNum);
    // Writes a packaged map "map/<name>.tmx".
    void writeMap(const std::string& name, const std::string& xml);
    // Stores a player setting at once.
    void setSetting(const std::string& key, int value);
    int setting(const std::string& key);
    // Answers the remote configuration: every key with `answer`, or, with `echo`, the fallback.
    void answerRemoteConfig(const std::string& answer, bool echo = false);

    // The battle layer from its sample layout in a physics scene made the running scene (owned by
    // the scene).
    GameLayer* startScene();
    // startScene, the stored mode and level, then BattleService::init on the layer.
    GameLayer* initBattle(int mode, int level);
    // The hero double of the battle, or null.
    TestRoleDouble* hero() const;
    void runFrames(int count, float dt = 1.0f / 60.0f);
    // The events of that name, in order.
    std::vector<engine::EventFields> eventsNamed(const std::string& name) const;
    // The names of the battle layer's timelines that started, in order.
    std::vector<std::string> timelinesStarted() const;
    // The home screens standing on the layer.
    static int homeScreensOn(const GameLayer* layer);
    static engine::Value field(const engine::EventFields& fields, const std::string& key);
    // Enters the test doubles of the sample's hero (10001, unless `withHero` is false), enemies
    // and obstacles.
    void registerDoubles(bool withHero = true);
    // Empties the battle's removal list as the frame's merge does: what waits there for the pool
    // is filed in it.
    static void clearRemoveArray();
    // Drops the controller and the map world (their sprites back in the pool), as at a new start
    // of the game.
    static void restartBattle();

    std::vector<std::pair<std::string, engine::EventFields>> events;

private:
    void copySampleMaps();

    long _liveAtStart = 0;
    static void resetBattleWorld();
};

} // namespace testsupport
