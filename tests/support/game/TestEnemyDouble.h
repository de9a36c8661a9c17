#pragma once

#include "Sprite/EnemyBaseSprite.h"

#include <string>
#include <vector>

// An enemy for tests, until the real one lands: made for an "enemy_<id>" key, placed by resetState
// from the map object's "id", "x", "y" and "isBoss", leaving the battle by the shared step. Records calls.
class TestEnemyDouble : public EnemyBaseSprite {
public:
    static engine::Ref* createForKey(const std::string& key);
    // Enters "enemy_<id>" into the class registry.
    static void registerId(int id);

    explicit TestEnemyDouble(int enemyId) : enemyId(enemyId) {}

    std::string getClassName() const override { return getClassNameById(enemyId); }
    int getEnemyId() const override { return enemyId; }
    void destroy(float reason) override { leaveBattle(reason); }
    void resetState(const engine::ValueMap& properties) override;
    void resetRoleState(bool full) override {}
    EnemyInfo* getEnemyInfo() const override { return nullptr; }
    void move(float dt) override { moves.push_back(dt); }
    void deadMove(float dt) override {}
    void enemyAI(float dt) override { ++aiSteps; }
    void attack() override {}
    void noticeAttack() override {}
    void startMove() override { ++startMoves; }
    void noticeMove() override { ++noticeMoves; }
    void escape() override { ++escapes; }
    void onDead(AttackNature* attack) override { setDeadth(true); }
    bool getIdleMoving() const override { return false; }
    void setIdleStart(bool start) override {}
    void setStartAttack(bool start) override {}
    void jump(CollisionShape* shape) override { ++jumps; }
    void addBalloon() override { ++balloons; }
    void sawDead() override { ++sawDeaths; }
    int getDeathType() const override { return deathType; }
    void setDeathType(int kind) { deathType = kind; }

    int getResets() const { return resets; }
    int getJumps() const { return jumps; }
    int getBalloons() const { return balloons; }
    int getAiSteps() const { return aiSteps; }
    int getSawDeaths() const { return sawDeaths; }
    int getStartMoves() const { return startMoves; }
    int getNoticeMoves() const { return noticeMoves; }
    int getEscapes() const { return escapes; }
    // The step of every move, in order.
    const std::vector<float>& getMoves() const { return moves; }

private:
    int enemyId;
    int resets = 0;
    int jumps = 0;
    int balloons = 0;
    int aiSteps = 0;
    int sawDeaths = 0;
    int startMoves = 0;
    int noticeMoves = 0;
    int escapes = 0;
    int deathType = 0;
    std::vector<float> moves;
};
