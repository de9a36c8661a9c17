#pragma once

#include "Sprite/ObstaclesBase.h"

#include <string>

// An obstacle for tests, until the real one lands: made for an "obstacles_<id>" key; resetState
// reads "group" and "specialWait" from the map object. Records calls.
class TestObstacleDouble : public ObstaclesBase {
public:
    static engine::Ref* createForKey(const std::string& key);
    static void registerId(int id);

    explicit TestObstacleDouble(int id) { obsId = id; }

    void destroy(float reason) override { leaveBattle(reason); }
    void resetState(const engine::ValueMap& properties) override;
    void AI(float dt) override { ++aiSteps; }
    void playSpecialAnimation() override {}
    void changeColor() override {}
    void sawMoveToRole() override { ++sawApproaches; }

    int getResets() const { return resets; }
    int getAiSteps() const { return aiSteps; }
    int getSawApproaches() const { return sawApproaches; }

private:
    int resets = 0;
    int aiSteps = 0;
    int sawApproaches = 0;
};
