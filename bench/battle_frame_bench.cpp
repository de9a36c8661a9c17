// Cost of one battle frame step (BattleService::gameLogic at 1/60 s) with 200 live bullets, 20
// enemies and 100 collision shapes on the map: the merge, the AI, the moves with their sub-steps
// and every bullet's contact tests against the enemies and the shapes. The shapes lie out of the
// bullets' reach, so every bullet tests all of them on every sub-step.
// - BM_BattleFrame: the enemies carry no skeleton, so their body test ends early.
// - BM_BattleFrameSampleEnemies: 20 enemies of the sample game (401111, skeleton "monster_201"),
//   10 of them aiming at a hero straight above (their sweep never lines up, so they aim in every
//   frame), 10 waiting; the frame also advances the skeleton clocks.
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/SceneManager.h"
#include "Sprite/DropElementSprite.h"
#include "Sprite/ElementBloodSprite.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "Trigger/DropElementVO.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times a battle frame over three populations: stub enemies with bullets, real sample enemies with
// bullets, and flying gore with physics pieces. Each benchmark fills lists owned by the
// BattleService and MapService singletons, calls gameLogic with a fixed step in the timed loop,
// and empties those lists afterwards. The clean-up matters because the singletons outlive the
// function and the benchmark library may call it several times while it looks for an iteration
// count; leftovers would be stepped by the next run. Loading and creation stay before the loop, so
// only the frame work is measured.
constexpr int kBullets = 200;
constexpr int kEnemies = 20;
constexpr int kShapes = 100;
constexpr float kFrame = 1.0f / 60.0f;

// Apart from move, the overrides do nothing or return null or false, so the measured time is the
// service's own work on an enemy and not the enemy's behaviour.
class BenchEnemy : public EnemyBaseSprite {
public:
    void resetState(const engine::ValueMap&) override {}
    void resetRoleState(bool) override {}
    EnemyInfo* getEnemyInfo() const override { return nullptr; }
    // Drifts right by dt units per call, so a long run shifts the enemies only slowly from their
    // starting places.
    void move(float dt) override { setPositionX(getPositionX() + dt); }
    void deadMove(float) override {}
    void enemyAI(float) override {}
    void attack() override {}
    void noticeAttack() override {}
    void startMove() override {}
    void onDead(AttackNature*) override {}
    bool getIdleMoving() const override { return false; }
    void setIdleStart(bool) override {}
    void setStartAttack(bool) override {}
    void jump(CollisionShape*) override {}
    void addBalloon() override {}
};

// Flies along x at its speed and wraps round the screen's width.
class BenchBullet : public BulletBaseSprite {
public:
    // Returns a bullet whose first reference belongs to the caller, who has to release it once a
    // list holds the bullet.
    static BenchBullet* make(float x, float y)
    {
        auto* bullet = new BenchBullet();
        // The qualified name switches off virtual dispatch, so the base layer's init runs whatever
        // the classes in between override.
        bullet->engine::Layer::init();
        bullet->setContentSize(engine::Size(4.0f, 4.0f));
        bullet->setMoveSpeed(30.0f);
        bullet->setCampType(CAMP_ROLE);
        bullet->setPosition(x, y);
        return bullet;
    }
    void move(float dt) override
    {
        // The speed counts units per frame at 60 frames per second: 30 * 60 * (1/60) moves the
        // bullet 30 units in a whole frame, and sub-steps with a smaller dt add up to the same
        // distance.
        float x = getPositionX() + getMoveSpeed() * 60.0f * dt;
        // From 700 a whole frame leads to 730, which wraps to 10. One subtraction is enough while
        // a step covers at most 720 units, that is for dt up to 0.4 s.
        if (x > 720.0f) x -= 720.0f;
        setPositionX(x);
    }
};

// Shared by the two bullet benchmarks, so both carry the same bullet and shape load. It appends
// without clearing, and relies on clearBattle having emptied the lists after the previous run.
void addBulletsAndShapes()
{
    BattleService* battle = BattleService::getInstance();
    for (int i = 0; i < kBullets; ++i) {
        // The 200 bullets spread evenly over the 720 units of width, in 50 heights from 200 to 592
        // that straddle the enemies' y of 400. Bullet 57, for example, starts at x 205.2 and y
        // 256.
        BenchBullet* bullet = BenchBullet::make(3.6f * static_cast<float>(i), 200.0f + static_cast<float>(i % 50) * 8.0f);
        battle->getBullets()->pushBack(bullet);
        bullet->release();
    }
    RefVector<CollisionShape>* shapes = MapService::getInstance()->getCollisionShapeArray();
    for (int i = 0; i < kShapes; ++i) {
        // Ten columns 72 apart and ten rows 100 apart: shape 37 lies at x 504, y 5300. The lowest
        // row, at 5000, is far above the highest bullet at 592.
        auto* shape = new CollisionShape(i, static_cast<float>(i % 10) * 72.0f, 5000.0f + static_cast<float>(i / 10) * 100.0f,
                                         60.0f, 20.0f, 0, i % 2, 1);
        // A new shape is already in the release pool; the list's reference is the one it keeps.
        shapes->pushBack(shape);
    }
}

// Clearing the lists drops their references; the drain then drops the pool's references, which the
// shapes still carry from their creation.
void clearBattle()
{
    BattleService* battle = BattleService::getInstance();
    battle->getBullets()->clear();
    battle->getEnemys()->clear();
    MapService::getInstance()->getCollisionShapeArray()->clear();
    engine::AutoreleasePool::getInstance()->drain();
}

void BM_BattleFrame(benchmark::State& state)
{
    BattleService* battle = BattleService::getInstance();
    for (int i = 0; i < kEnemies; ++i) {
        auto* enemy = new BenchEnemy();
        enemy->setCampType(SpriteBase::CAMP_ENEMY);
        // The enemies stand 36 apart but are 60 wide, so neighbours overlap and together they
        // cover the width the bullets cross.
        enemy->setPosition(36.0f * static_cast<float>(i), 400.0f);
        enemy->setContentSize(engine::Size(60.0f, 120.0f));
        battle->getEnemys()->pushBack(enemy);
        enemy->release();
    }
    addBulletsAndShapes();
    for (auto _ : state) battle->gameLogic(kFrame);
    // The item rate counts bullets, so it reads as bullets stepped per second.
    state.SetItemsProcessed(state.iterations() * kBullets);
    clearBattle();
}

// A hero that stands still.
class BenchHero : public RoleBaseSprite {
public:
    std::string getClassName() const override { return "role_bench"; }
    void resetState(const engine::ValueMap&) override {}
    void resetRoleState(bool) override {}
    RoleInfo* getRoleInfo() const override { return nullptr; }
    void move(float) override {}
    // The hero has no skeleton to take a shape from, so its box follows from the content size and
    // position the benchmark sets.
    engine::Rect getShapeBoundingBox() const override { return getBoundingBox(); }
    void jump(CollisionShape*) override {}
    void attack() override {}
    void missAttack() override {}
    void relive(int) override {}
    void setRoleAttAndLine() override {}
    void addShield() override {}
    void removeShield() override {}
    bool getShield() const override { return false; }
    void playEndBalloon() override {}
    void changeRoleSkin(int) override {}
};

// The sample game's packaged assets in a fresh writable folder, the persistence service open.
struct SampleGame {
    SampleGame()
    {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tower-bench-XXXXXX";
        writable = mkdtemp(pattern);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TOWER_BENCH_ASSETS);
        files->setWritablePath(writable);
        files->setSearchPaths({"res"});
        // The first getInstance opens the databases, so the asset root, writable path and search
        // path have to be set before it.
        ok = DataBaseService::getInstance() != nullptr;
    }
    ~SampleGame()
    {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    }
    std::string writable;
    bool ok = false;
};

void BM_BattleFrameSampleEnemies(benchmark::State& state)
{
    // Built on the first call only and kept until the program ends, so repeated calls by the
    // benchmark library reuse the opened databases.
    static SampleGame game;
    if (!game.ok) {
        state.SkipWithError("the sample game's databases could not be opened");
        return;
    }
    const int id = 401111;
    // The class is registered under the name its id maps to, before create is called with that id.
    // The cast picks the overload of create that matches Creator, since create also has a form
    // taking an id and a place.
    ClassFactory::getInstance()->registClass(EnemyBaseSprite::getClassNameById(id),
                                             static_cast<ClassFactory::Creator>(&EnemyBaseSprite::create));
    EnemyBaseSprite::loadTex(id);
    BattleService* battle = BattleService::getInstance();
    auto* hero = new BenchHero();
    hero->engine::Layer::init();
    hero->setCampType(SpriteBase::CAMP_ROLE);
    hero->setContentSize(engine::Size(40.0f, 80.0f));
    hero->setPosition(360.0f, 1200.0f);
    battle->setUserRole(hero);
    hero->release();
    std::vector<EnemyBaseSprite*> enemies;
    for (int i = 0; i < kEnemies; ++i) {
        engine::ValueMap place{{"x", engine::Value(36 * i)}, {"y", engine::Value(400)}, {"moveType", engine::Value(1)}};
        EnemyBaseSprite* enemy = EnemyBaseSprite::create(id, place);
        if (!enemy) {
            state.SkipWithError("the sample enemy could not be made");
            return;
        }
        enemy->setCampType(SpriteBase::CAMP_ENEMY);
        enemy->setStartMoveEnd(true);
        // Even indices go through noticeAttack and odd ones are put straight into the attack
        // state, which gives the split of ten and ten.
        if (i % 2 == 0) {
            enemy->noticeAttack();
        } else {
            enemy->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
        }
        battle->getEnemys()->pushBack(enemy);
        enemies.push_back(enemy);
    }
    addBulletsAndShapes();
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    for (auto _ : state) {
        battle->gameLogic(kFrame);
        bones->advanceTime(kFrame);
    }
    // Items are enemies here and bullets in BM_BattleFrame, so the two item rates can't be
    // compared directly; the frame times can.
    state.SetItemsProcessed(state.iterations() * kEnemies);
    // These plain pointers own nothing, so the loop has to run before clearBattle drops the list's
    // references.
    for (EnemyBaseSprite* enemy : enemies) enemy->destroy(SpriteBase::kTearDownReason);
    SpriteBase::releasePool();
    battle->setUserRole(nullptr);
    clearBattle();
}


// The physics pieces: five debris pieces and five blood pieces of the sample enemy, on the layer.
void dropPhysicsPieces(engine::Layer* layer)
{
    BattleService* battle = BattleService::getInstance();
    for (int i = 0; i < 10; ++i) {
        const std::string key = i % 2 == 0 ? "ElementDebrisSprite_debris_enemy_1" : "ElementBloodSprite_401111";
        // Even i makes debris and odd i blood, and i / 2 numbers each kind from 0 to 4. For i = 7
        // that is blood piece 3 at x 450.
        const DropElementVO vo(key, 100.0f + 50.0f * static_cast<float>(i), 600.0f, DropElementVO::ELEMENT_TYPE_HIT, i / 2,
                               20, 8, 0.0f, "wait_1_1", false, 0.0f);
        auto* piece = dynamic_cast<ElementMoveSprite*>(DropElementSprite::getDropForPool(vo));
        // A null or differently typed result is left out here; the size check in the benchmark
        // then notices the shortfall.
        if (!piece) continue;
        battle->getElementMoveSprites()->pushBack(piece);
        layer->addChild(piece);
    }
}

void BM_BattleFrameGore(benchmark::State& state)
{
    static SampleGame game;
    if (!game.ok) {
        state.SkipWithError("the sample game's databases could not be opened");
        return;
    }
    RegisterSevice::getInstance()->registerClass();
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    bones->loadRes("effect/xue/xue", "xue");
    bones->loadRes("debris/debris_enemy_1/debris_enemy_1", "debris_enemy_1");
    ElementBloodSprite::loadTex("danke");
    engine::PhysicsShapeCache::getInstance()->addShapesWithFile("box1.plist");
    BattleService::installBattleLink();
    // A running physics scene with a layer for the physics pieces and a static floor under them.
    engine::Layer* layer = engine::Layer::create();
    SceneManager::getInstance()->replaceScene(layer);
    // One director step after the scene swap, before getRunningScene is asked for the physics
    // world below.
    engine::Director::getInstance()->mainLoop(kFrame);
    engine::Node* floor = engine::Node::create();
    engine::PhysicsBody* ground = engine::PhysicsBody::createBox(engine::Size(2000.0f, 40.0f));
    // A static body stays put under gravity, and it still counts as one of the bodies checked
    // below.
    ground->setDynamic(false);
    floor->setPhysicsBody(ground);
    floor->setPosition(360.0f, 280.0f);
    layer->addChild(floor);
    engine::PhysicsWorld* world = engine::Director::getInstance()->getRunningScene()->getPhysicsWorld();

    // The gore's platform: a wide shape of the next section.
    BattleService* battle = BattleService::getInstance();
    MapService::getInstance()->getCollisionShapeArray()->pushBack(
        new CollisionShape(1, -2000.0f, 300.0f, 5000.0f, 40.0f, 1, battle->getGameTurn() + 1, 0));
    for (int i = 0; i < 3; ++i) battle->showElementMove(engine::Vec2(200.0f + 150.0f * static_cast<float>(i), 420.0f), 1, i % 2);
    dropPhysicsPieces(layer);
    // The ten physics pieces leave 36 sprites for the three showElementMove calls, and the 11
    // bodies are those ten pieces plus the floor. The check keeps a partly filled scene from being
    // timed.
    if (battle->getElementMoveSprites()->size() != 46 || world->getAllBodies().size() != 11) {
        state.SkipWithError("the gore or the physics pieces could not be made");
        return;
    }
    for (auto _ : state) {
        battle->gameLogic(kFrame);
        world->update(kFrame);
        bones->advanceTime(kFrame);
    }
    // The same 46 as in the check above; a change to the number of pieces has to reach both.
    state.SetItemsProcessed(state.iterations() * 46);
    battle->getElementMoveSprites()->clear();
    MapService::getInstance()->getCollisionShapeArray()->clear();
    SpriteBase::releasePool();
    engine::AutoreleasePool::getInstance()->drain();
}

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameSampleEnemies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameGore)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
