#pragma once

#include "Model/ModelBase.h"

// A player-table fixture record with a text "key" (indexed by key in the row cache).
class FixtureSetting : public ModelBase {
    MODEL_CLASS_DECLARE(FixtureSetting)

    FixtureSetting();
    void setPropertys() override;

    int id = -1;
    std::string key;
    std::string value;
};
