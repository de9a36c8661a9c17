/*
 * Builds a battle for the tests, records its events and takes it down again. SetUp resets the
 * game's singletons, notes how many reference-counted objects are alive, lays out the sample data
 * and listens to the event tap. initBattle then saves mode and level, shows the battle layer and
 * initialises the controller, after which tests step frames and query the recorded events.
 * TearDown resets the same singletons and compares the object count with the one noted, so the
 * order of resets, counting and pool drains matters.
 */
#include "BattleServiceFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Dao/DictionaryDao.h"
#include "Model/EnemyInfo.h"
#include "Model/ModelList.h"
#include "Model/ObstaclesInfo.h"
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Service/Net/CommandHandler.h"
#include "Service/Net/CommandService.h"
#include "Service/Net/NetService.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/BattleLink.h"
#include "Trigger/GameEvent.h"
#include "Trigger/TriggerService.h"
#include "Util/CheckMemory.h"
#include "support/engine/EngineFrames.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestObstacleDouble.h"
#include "support/game/TestRoleDouble.h"

#include "engine/physics/PhysicsShapeCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpClient.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "skeleton/factory/Factory.h"

#include <fstream>

namespace testsupport {

namespace {

const char* const kRemoteMethod = "findTeaABTestStringValue";
const char* const kRemoteSignature = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

} // namespace

// Brings the singletons a battle touches back to their first state. The autorelease pool is
// drained last, because the resets before it may leave objects there that would otherwise still
// count as alive.
void BattleServiceFixture::resetBattleWorld()
{
    // The controller first: its sprites go back to the pool, which is emptied next.
    BattleService::resetForTest();
    SpriteBase::resetForTest();
    BattleLink::resetForTest();
    TriggerService::resetForTest();
    GameEvent::resetForTest();
    UiService::resetForTest();
    CommandService::resetForTest();
    NetService::resetForTest();
    engine::HttpClient::getInstance()->resetForTest();
    resetEngine();
    DragonBoneManager::resetForTest();
    skeleton::Factory::getInstance()->resetForTest();
    engine::PhysicsShapeCache::getInstance()->resetForTest();
    engine::AutoreleasePool::getInstance()->drain();
}

void BattleServiceFixture::SetUp()
{
    // Made on first use and kept for the process (the reply handler by the first screen's network
    // time; the host bridge, which the data fixture's tear-down makes again after resetting it):
    // made before counting.
    CheckMemory::getInstance();
    CommandHandler::getInstance();
    JniService::getInstance();
    resetBattleWorld();
    // Counted after the first reset, so leftovers of an earlier test are not in the baseline, and
    // before the data fixture, so whatever that one makes must be gone at the end too.
    _liveAtStart = engine::Ref::getLiveObjectCount();
    DaoFixture::SetUp();
    // Run again so that the test starts from fresh singletons whatever the data fixture's set-up
    // used.
    resetBattleWorld();
    // A fixed seed makes the random draws of a test repeat from run to run.
    engine::Random::getInstance()->seed(7);
    copySampleMaps();
    // The sink holds a pointer to this fixture, so it must be taken off before the fixture goes;
    // TearDown does that first.
    engine::EventTap::getInstance()->setSink([this](const std::string& event, const engine::EventFields& fields) {
        events.emplace_back(event, fields);
    });
}

void BattleServiceFixture::clearRemoveArray()
{
    RefVector<SpriteBase>* removal = BattleService::getInstance()->getRemoveArray();
    // Filing comes before the clear: once the list is empty there is nothing left to walk over.
    for (SpriteBase* sprite : *removal) SpriteBase::fileIfAwaiting(sprite);
    removal->clear();
}

void BattleServiceFixture::restartBattle()
{
    BattleService::resetForTest();
}

void BattleServiceFixture::TearDown()
{
    engine::EventTap::getInstance()->setSink(nullptr);
    // Screens still shown leave while the services they call on their way out are there.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->removeAllChildren();
    resetBattleWorld();
    DaoFixture::TearDown();
    // Objects autoreleased while the data fixture was torn down have to go before the count is
    // compared.
    engine::AutoreleasePool::getInstance()->drain();
    // The counts must be equal, so ending with fewer objects than at the start fails as well.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), _liveAtStart) << "objects left alive by the test";
}

void BattleServiceFixture::copySampleMaps()
{
    copySampleFolder("res/map");
    copySampleFolder("res/ui_CH");
}

// Collects the rows of the whole range into one script; a range with `from` above `to` gives an
// empty one. A row that already has the same id is replaced.
void BattleServiceFixture::addStages(int from, int to, int chapter, int chapterType, int enemyNum)
{
    std::string sql;
    for (int level = from; level <= to; ++level) {
        const std::string id = std::to_string(level);
        // The boss id is 5, the chapter type padded to two digits, then 11: chapter type 3 gives
        // 50311 and 12 gives 51211.
        sql += "INSERT OR REPLACE INTO \"CrossInfo\" (\"id\", \"bcrossId\", \"mcrossId\", \"name\", \"chapterType\", "
               "\"crossType\", \"enemyType\", \"enemyNum\", \"bossId\", \"bossHp\") VALUES (" +
               id + ", " + std::to_string(chapter) + ", " + id + ", 'stage " + id + "', " +
               std::to_string(chapterType) + ", 1, 1, " + std::to_string(enemyNum) + ", 5" +
               (chapterType < 10 ? "0" : "") + std::to_string(chapterType) + "11, 1000);";
        sql += "INSERT OR REPLACE INTO \"CrossmapInfo\" (\"id\", \"cross\", \"back_ground\", \"front_middle_ground\", "
               "\"back_middle_ground\", \"front_ground\", \"sound\", \"mapType\") VALUES (" +
               id + ", " + id + ", 0, 'zg_2_1', 'bg_2_1', 'front_2_1', 'bgm_2', 1);";
    }
    changePackaged(DataBaseService::kInfoDataBase, sql);
}

void BattleServiceFixture::writeMap(const std::string& name, const std::string& xml)
{
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the method returns. A map of the same name is overwritten.
    std::ofstream(packagedPath("map/" + name + ".tmx")) << xml;
}

void BattleServiceFixture::setSetting(const std::string& key, int value)
{
    ASSERT_TRUE(DictionaryDao::getInstance()->setValue(value, key, true));
}

int BattleServiceFixture::setting(const std::string& key)
{
    return DictionaryDao::getInstance()->findIntValue(key);
}

void BattleServiceFixture::answerRemoteConfig(const std::string& answer, bool echo)
{
    // The handler runs after this method has returned, so it captures its values by copy. Argument
    // 1 of the call is the fallback, which `echo` sends back unchanged.
    host.supply(kRemoteMethod, kRemoteSignature, [answer, echo](const platform::HostCall& call) {
        const std::string text = echo ? call.arguments.at(1).asString() : answer;
        return platform::HostResult::answered(platform::HostValue::ofString(text));
    });
}

void BattleServiceFixture::registerDoubles(bool withHero)
{
    if (withHero) TestRoleDouble::registerId(10001);
    // The rows read below decide which ids get a double, so rows added to the sample data are
    // covered without a change here. addStages has to run before this point.
    DataBaseService* database = service();
    ASSERT_NE(database, nullptr);
    for (ModelBase* row : *database->findAll(EnemyInfo::CLAZZ)) {
        TestEnemyDouble::registerId(static_cast<EnemyInfo*>(row)->getId());
    }
    for (ModelBase* row : *database->findAll(ObstaclesInfo::CLAZZ)) {
        TestObstacleDouble::registerId(static_cast<ObstaclesInfo*>(row)->getId());
    }
}

GameLayer* BattleServiceFixture::startScene()
{
    registerDoubles();
    GameLayer* layer = GameLayer::createInstance();
    // An ASSERT cannot be used in a function that returns a value, so a missing layer is reported
    // and the method goes on.
    EXPECT_NE(layer, nullptr) << "the battle layer's layout";
    SceneManager::getInstance()->replaceScene(layer);
    return layer;
}

GameLayer* BattleServiceFixture::initBattle(int mode, int level)
{
    // Mode and level are saved first because the level is built from the saved values.
    setSetting("gameMode", mode);
    setSetting("gameLevel", level);
    GameLayer* layer = startScene();
    BattleService::getInstance()->init(layer);
    return layer;
}

TestRoleDouble* BattleServiceFixture::hero() const
{
    // The cast also gives null when the battle's hero is not a double, for example after a change
    // to an id that was never registered as one.
    return dynamic_cast<TestRoleDouble*>(BattleService::getInstance()->getUserRole());
}

void BattleServiceFixture::runFrames(int count, float dt)
{
    // The namespace is needed: the bare name would find this method and call itself without end.
    testsupport::runFrames(count, dt);
}

std::vector<engine::EventFields> BattleServiceFixture::eventsNamed(const std::string& name) const
{
    std::vector<engine::EventFields> found;
    for (const auto& event : events) {
        if (event.first == name) found.push_back(event.second);
    }
    return found;
}

std::vector<std::string> BattleServiceFixture::timelinesStarted() const
{
    std::vector<std::string> names;
    for (const engine::EventFields& fields : eventsNamed("timeline")) {
        // A timeline reports other phases too; counting just "start" lists each run of it once.
        if (field(fields, "phase").asString() == "start") names.push_back(field(fields, "name").asString());
    }
    return names;
}

int BattleServiceFixture::homeScreensOn(const GameLayer* layer)
{
    int homes = 0;
    // The comparison adds 1 or 0. Only direct children are looked at, not nodes deeper down.
    for (const engine::Node* child : layer->getChildren()) homes += child->getName() == "HomeDialog";
    return homes;
}

// Walks the fields in order, so the first of two equal keys wins; a missing key gives an empty
// value instead of a failure.
engine::Value BattleServiceFixture::field(const engine::EventFields& fields, const std::string& key)
{
    for (const auto& entry : fields) {
        if (entry.first == key) return entry.second;
    }
    return engine::Value();
}

} // namespace testsupport
