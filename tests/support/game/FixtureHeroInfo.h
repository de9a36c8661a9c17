#pragma once

#include "Model/ModelBase.h"

// A static-table fixture record ("Info" in its name: the static database).
class FixtureHeroInfo : public ModelBase {
    MODEL_CLASS_DECLARE(FixtureHeroInfo)

    FixtureHeroInfo();
    void setPropertys() override;

    int id = -1;
    std::string name;
    int hp = 0;
    float speed = 0;
};
