// Cost of one battle frame step (BattleService::gameLogic at 1/60 s) with 200 live bullets, 20
// enemies and 100 collision shapes on the map: the merge, the AI, the moves with their sub-steps
// and every bullet's contact tests against the enemies and the shapes. The enemies carry no
// skeleton, so their body test ends early; the shapes lie out of the bullets' reach, so every
// bullet tests all of them on every sub-step.
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Trigger/CollisionShape.h"

#include "engine/base/AutoreleasePool.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBullets = 200;
constexpr int kEnemies = 20;
constexpr int kShapes = 100;
constexpr float kFrame = 1.0f / 60.0f;

class BenchEnemy : public EnemyBaseSprite {
public:
    void resetState(const engine::ValueMap&) override {}
    void resetRoleState(bool) override {}
    EnemyInfo* getEnemyInfo() const override { return nullptr; }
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
    static BenchBullet* make(float x, float y)
    {
        auto* bullet = new BenchBullet();
        bullet->engine::Layer::init();
        bullet->setContentSize(engine::Size(4.0f, 4.0f));
        bullet->setMoveSpeed(30.0f);
        bullet->setCampType(CAMP_ROLE);
        bullet->setPosition(x, y);
        return bullet;
    }
    void move(float dt) override
    {
        float x = getPositionX() + getMoveSpeed() * 60.0f * dt;
        if (x > 720.0f) x -= 720.0f;
        setPositionX(x);
    }
};

void BM_BattleFrame(benchmark::State& state)
{
    BattleService* battle = BattleService::getInstance();
    for (int i = 0; i < kEnemies; ++i) {
        auto* enemy = new BenchEnemy();
        enemy->setCampType(SpriteBase::CAMP_ENEMY);
        enemy->setPosition(36.0f * static_cast<float>(i), 400.0f);
        enemy->setContentSize(engine::Size(60.0f, 120.0f));
        battle->getEnemys()->pushBack(enemy);
        enemy->release();
    }
    for (int i = 0; i < kBullets; ++i) {
        BenchBullet* bullet = BenchBullet::make(3.6f * static_cast<float>(i), 200.0f + static_cast<float>(i % 50) * 8.0f);
        battle->getBullets()->pushBack(bullet);
        bullet->release();
    }
    RefVector<CollisionShape>* shapes = MapService::getInstance()->getCollisionShapeArray();
    for (int i = 0; i < kShapes; ++i) {
        auto* shape = new CollisionShape(i, static_cast<float>(i % 10) * 72.0f, 5000.0f + static_cast<float>(i / 10) * 100.0f,
                                         60.0f, 20.0f, 0, i % 2, 1);
        shapes->pushBack(shape);
    }
    for (auto _ : state) battle->gameLogic(kFrame);
    state.SetItemsProcessed(state.iterations() * kBullets);
    battle->getBullets()->clear();
    battle->getEnemys()->clear();
    shapes->clear();
    engine::AutoreleasePool::getInstance()->drain();
}

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
