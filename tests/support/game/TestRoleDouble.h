#pragma once

#include "Sprite/RoleBaseSprite.h"

#include <string>

// A hero for tests, until the real one lands: made for a "role_<id>" key; resetState enters it
// in the registry under "userRole" and takes state 4. Records calls.
class TestRoleDouble : public RoleBaseSprite {
public:
    static engine::Ref* createForKey(const std::string& key);
    static void registerId(int id);

    explicit TestRoleDouble(int heroId) : heroId(heroId) {}

    std::string getClassName() const override { return classKey(CLAZZ, heroId); }
    void destroy(float reason) override { leaveBattle(reason); }
    void resetState(const engine::ValueMap& properties) override;
    void resetRoleState(bool full) override { setRoleState(ROLE_STATE_ATTACK); }
    RoleInfo* getRoleInfo() const override { return nullptr; }
    void move(float dt) override {}
    engine::Rect getShapeBoundingBox() const override;
    void jump(CollisionShape* shape) override { ++jumps; }
    void attack() override {}
    void missAttack() override {}
    void relive(int kind) override {}
    void setRoleAttAndLine() override {}
    void addShield() override { shield = true; }
    void removeShield() override { shield = false; }
    bool getShield() const override { return shield; }
    void playEndBalloon() override {}
    void changeRoleSkin(int kind) override {}

    int getResets() const { return resets; }
    int getJumps() const { return jumps; }

private:
    int heroId;
    int resets = 0;
    int jumps = 0;
    bool shield = false;
};
