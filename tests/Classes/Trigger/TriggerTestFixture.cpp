#include "TriggerTestFixture.h"

#include "Model/ModelBase.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/SpriteBase.h"
#include "Trigger/BattleLink.h"
#include "Trigger/GameEvent.h"
#include "Trigger/TriggerService.h"
#include "Util/CheckMemory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EventTap.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "skeleton/factory/Factory.h"
#include "support/engine/EngineFrames.h"
#include <algorithm>

namespace testsupport {

namespace {

// These names serve both as class names for the column lists and as table names. A test can insert
// into a further table only if it is created elsewhere.
const char* const kTables[] = {"TriggerInfo", "ActionFiredBulletsInfo", "BulletInfo", "BulletHaveActionInfo",
                               "BulletCollisionInfo"};

void resetBattle()
{
    TriggerService::resetForTest();
    GameEvent::resetForTest();
    BattleLink::resetForTest();
    SpriteBase::resetForTest();
    BattleService::resetForTest();
    resetEngine();
    DragonBoneManager::resetForTest();
    skeleton::Factory::getInstance()->resetForTest();
    engine::Random::getInstance()->resetForTest();
    engine::EventTap::getInstance()->setSink(nullptr);
    // Drained last, so objects that the resets above left in the pool are gone before live objects
    // are counted.
    engine::AutoreleasePool::getInstance()->drain();
}

// An INSERT that leaves out a column gets 0 or an empty text, but NULL for a float, whose column
// has no default.
const char* sqlType(DataType type)
{
    switch (type) {
    case DataType::FLOAT:
        return "REAL";
    case DataType::TEXT:
        return "TEXT NOT NULL DEFAULT ''";
    default:
        return "INTEGER NOT NULL DEFAULT 0";
    }
}

} // namespace

// A class with an int "id" and a float "speed" gives the columns "id" INTEGER PRIMARY KEY and
// "speed" REAL. Columns come in the order of the reflect map, so INSERT statements should name
// theirs. An unknown class gives an empty string, and its table is then simply not created.
std::string tableSqlFor(const std::string& className)
{
    auto* record = ClassFactory::getInstance()->getClassByName<ModelBase>(className);
    if (!record) return "";
    std::string sql = "CREATE TABLE \"" + className + "\" (";
    bool first = true;
    for (const auto& [name, condition] : record->getReflectBase().getReflectMap()) {
        if (!first) sql += ", ";
        first = false;
        // Tested before the name, so a nested record is stored as a number: a property "bullet"
        // becomes the column "bullet_id".
        if (condition->getType() == DataType::OBJECT) {
            sql += "\"" + name + "_id\" INTEGER NOT NULL DEFAULT 0";
        } else if (name == "id") {
            sql += "\"id\" INTEGER PRIMARY KEY";
        } else {
            sql += "\"" + name + "\" " + sqlType(condition->getType());
        }
    }
    return sql + ");";
}

ProbeEnemy* ProbeEnemy::create(int enemyId, float x, float y)
{
    auto* enemy = new ProbeEnemy(enemyId);
    enemy->autorelease();
    enemy->setCampType(CAMP_ENEMY);
    enemy->setPosition(x, y);
    enemy->setContentSize(engine::Size(40.0f, 40.0f));
    enemy->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    return enemy;
}

// The properties take the addresses of the members, so a test can change hp later and conditions
// read the new value.
ProbeEnemy::ProbeEnemy(int enemyId) : TestEnemyDouble(enemyId), idProperty(enemyId)
{
    setProperty("id", DataType::INT, &idProperty, "");
    setProperty("hp", DataType::INT, &hp, "");
}

// Only records: hp stays as it is, and a null attack is noted as a hit of 0.
int ProbeEnemy::underAttack(AttackNature* attack)
{
    hits.push_back(attack ? attack->getDamage() : 0.0f);
    return 1;
}

ProbeHero* ProbeHero::create(int heroId)
{
    auto* hero = new ProbeHero(heroId);
    hero->autorelease();
    hero->setCampType(CAMP_ROLE);
    hero->setContentSize(engine::Size(40.0f, 80.0f));
    hero->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    return hero;
}

ProbeHero::ProbeHero(int heroId) : TestRoleDouble(heroId), idProperty(heroId)
{
    setProperty("id", DataType::INT, &idProperty, "");
    setProperty("hp", DataType::INT, &hp, "");
    setProperty("maxHp", DataType::INT, &maxHp, "");
}

// Leaves hp alone; a test sets `answer` to choose what the attacker is told.
int ProbeHero::underAttack(AttackNature* attack)
{
    ++hitCount;
    return answer;
}

namespace {

// Takes one reference per bullet; a bullet already listed is neither added nor retained again.
void holdBullet(std::vector<BulletBaseSprite*>& list, BulletBaseSprite* bullet)
{
    if (std::find(list.begin(), list.end(), bullet) != list.end()) return;
    bullet->retain();
    list.push_back(bullet);
}

void dropBullet(std::vector<BulletBaseSprite*>& list, BulletBaseSprite* bullet)
{
    auto found = std::find(list.begin(), list.end(), bullet);
    if (found == list.end()) return;
    // Erased before the release, which may free the bullet, so the list holds no dead pointer.
    list.erase(found);
    bullet->release();
}

void dropAll(std::vector<BulletBaseSprite*>& list)
{
    std::vector<BulletBaseSprite*> old;
    // The list is emptied first, so code that a release sets off finds no half-released entries in
    // it.
    old.swap(list);
    for (BulletBaseSprite* bullet : old)
        bullet->release();
}

} // namespace

FakeBattle::FakeBattle()
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    map = engine::Node::create();
    // An own reference, so the map stays valid until the destructor even if the scene goes first.
    map->retain();
    scene->addChild(map);
}

FakeBattle::~FakeBattle()
{
    tearDown();
    map->removeFromParent();
    map->release();
}

// The lambdas capture this object and read its members when called, so hero, mapPosition and
// visibleEverything can change after install. They must not be called once the object is gone.
void FakeBattle::install()
{
    BattleLink& link = BattleLink::get();
    link.userRole = [this] { return hero; };
    link.gaming = [] { return true; };
    link.addBullet = [this](BulletBaseSprite* bullet) {
        ++added;
        // Unlike the destroy list, the add-list does not look for duplicates; a bullet added twice
        // holds two references.
        bullet->retain();
        addList.push_back(bullet);
    };
    link.addToDestroyList = [this](BulletBaseSprite* bullet) { holdBullet(destroyList, bullet); };
    link.removeFromDestroyList = [this](BulletBaseSprite* bullet) { dropBullet(destroyList, bullet); };
    link.addChildToMap = [this](engine::Node* node) {
        map->addChild(node);
        return true;
    };
    link.getMapPosition = [this] { return mapPosition; };
    link.isInVisibleRange = [this](const engine::Rect&, bool) { return visibleEverything; };
}

void FakeBattle::merge()
{
    for (BulletBaseSprite* bullet : addList)
        bullets.push_back(bullet);
    // Cleared without a release, because the references moved to the live list along with the
    // pointers.
    addList.clear();
    auto* removal = BattleService::getInstance()->getRemoveArray();
    for (SpriteBase* sprite : *removal) {
        if (auto* bullet = dynamic_cast<BulletBaseSprite*>(sprite)) {
            // Loops because a bullet added twice has two live entries, each with its own
            // reference.
            while (std::find(bullets.begin(), bullets.end(), bullet) != bullets.end())
                dropBullet(bullets, bullet);
        }
    }
    removal->clear();
}

void FakeBattle::step(float dt)
{
    merge();
    // Works on a retained copy, since a move may destroy bullets or change the lists. Bullets
    // fired during the step wait in the add-list until the next merge.
    std::vector<BulletBaseSprite*> live = bullets;
    for (BulletBaseSprite* bullet : live)
        bullet->retain();
    for (BulletBaseSprite* bullet : live) {
        bullet->move(dt);
        bullet->release();
    }
}

void FakeBattle::tearDown()
{
    std::vector<BulletBaseSprite*> all = bullets;
    all.insert(all.end(), addList.begin(), addList.end());
    all.insert(all.end(), destroyList.begin(), destroyList.end());
    // All are retained before the first destroy, because destroying one may drop list references.
    // A bullet on two lists appears twice here, so its retains and releases still balance.
    for (BulletBaseSprite* bullet : all)
        bullet->retain();
    for (BulletBaseSprite* bullet : all) {
        bullet->destroy(SpriteBase::kTearDownReason);
        bullet->release();
    }
    // The lists give up their own references only after the destroy calls are done.
    dropAll(bullets);
    dropAll(addList);
    dropAll(destroyList);
    BattleService::getInstance()->getRemoveArray()->clear();
}

void TriggerTestFixture::SetUp()
{
    DataBaseFixture::SetUp();
    resetBattle();
    // Created before the count is taken, so that this long-lived instance does not show up as a
    // leak.
    CheckMemory::getInstance();
    _liveAtStart = engine::Ref::getLiveObjectCount();
    installTables();
}

void TriggerTestFixture::installTables()
{
    std::string sql;
    for (const char* table : kTables)
        sql += tableSqlFor(table);
    // Clears what the record lookups left in the pool before the databases are built.
    drainPool();
    installPackaged(fixturePlayerSql(), fixtureInfoSql() + sql + infoRows());
}

void TriggerTestFixture::TearDown()
{
    resetBattle();
    DataBaseFixture::TearDown();
    // Repeated after the base teardown, so that anything it touched is cleared before the count is
    // compared.
    resetBattle();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), _liveAtStart) << "objects leaked by the test";
}

void TriggerTestFixture::runFrames(int count, float dt)
{
    // The qualified name reaches the free function; a plain runFrames would call this method again
    // without end.
    testsupport::runFrames(count, dt);
}

} // namespace testsupport
