#pragma once

#include "Sprite/RoleBaseSprite.h"

#include <functional>
#include <string>
#include <vector>

// A hero for tests, until the real one lands: made for a "role_<id>" key; resetState enters it
// in the registry under "userRole" and takes state 4. Records calls.
class TestRoleDouble : public RoleBaseSprite {
public:
    static engine::Ref* createForKey(const std::string& key);
    static void registerId(int id);

    explicit TestRoleDouble(int heroId) : heroId(heroId) {}
    ~TestRoleDouble() override;

    std::string getClassName() const override { return classKey(CLAZZ, heroId); }
    void destroy(float reason) override { leaveBattle(reason); }
    void resetState(const engine::ValueMap& properties) override;
    void resetRoleState(bool full) override { setRoleState(ROLE_STATE_ATTACK); }
    // Null unless a test set one.
    RoleInfo* getRoleInfo() const override { return roleInfo; }
    // Holds `row` (retained) as the hero's row.
    void setRoleInfo(RoleInfo* row);
    void move(float dt) override
    {
        moves.push_back(dt);
        if (onMove) onMove(dt);
    }
    int underAttack(AttackNature* attack) override
    {
        ++hits;
        return 0;
    }
    engine::Rect getShapeBoundingBox() const override;
    void jump(CollisionShape* shape) override { ++jumps; }
    void attack() override {}
    void missAttack() override { ++misses; }
    void relive(int kind) override { relives.push_back(kind); }
    void setRoleAttAndLine() override { ++attAndLineSets; }
    void addShield() override { shield = true; }
    void removeShield() override { shield = false; }
    bool getShield() const override { return shield; }
    void playEndBalloon() override { ++balloonEnds; }
    void changeRoleSkin(int kind) override { skinLines.push_back(kind); }

    int getResets() const { return resets; }
    int getJumps() const { return jumps; }
    int getHits() const { return hits; }
    int getBalloonEnds() const { return balloonEnds; }
    int getMisses() const { return misses; }
    int getAttAndLineSets() const { return attAndLineSets; }
    // The line of every skin change, in order.
    const std::vector<int>& getSkinLines() const { return skinLines; }
    // The kind of every relive, in order.
    const std::vector<int>& getRelives() const { return relives; }
    // The step of every move, in order; `onMove` (when set) runs after each.
    const std::vector<float>& getMoves() const { return moves; }
    std::function<void(float)> onMove;

private:
    int heroId;
    RoleInfo* roleInfo = nullptr;
    int resets = 0;
    int jumps = 0;
    bool shield = false;
    int hits = 0;
    int balloonEnds = 0;
    int misses = 0;
    int attAndLineSets = 0;
    std::vector<int> skinLines;
    std::vector<int> relives;
    std::vector<float> moves;
};
