#pragma once

#include "Model/ModelBase.h"
#include "support/game/FixtureHeroInfo.h"

// A player-table fixture record with a nested static record ("heroInfo_id" column).
class FixtureRole : public ModelBase {
    MODEL_CLASS_DECLARE(FixtureRole)

    FixtureRole();
    void setPropertys() override;
    void serializeEnd() override { ++serializeEndCalls; }

    FixtureHeroInfo* getHeroInfo() const { return heroInfo.get(); }

    int id = -1;
    std::string name;
    int level = 0;
    float power = 0;
    ModelRef<FixtureHeroInfo> heroInfo;
    int serializeEndCalls = 0;
};
