#pragma once

#include "Model/ModelBase.h"
#include "support/game/FixtureHeroInfo.h"
#include "support/game/FixtureRole.h"

#include <string>
#include <vector>

// A record with a member of every kind the record base reads, for the fuzz targets: numbers,
// texts, both plain lists, a list of records of its own class (so JSON nesting reaches the
// record walk), a list of message records, a nested player record (which nests a static one) and
// a nested static record, which is re-read from its table by id.
class FuzzRecord : public ModelBase {
    MODEL_CLASS_DECLARE(FuzzRecord)

    FuzzRecord();
    void setPropertys() override;

    int id = -1;
    std::string name;
    int level = 0;
    float power = 0;
    long long stamp = 0;
    std::vector<int> numbers;
    std::vector<std::string> words;
    ModelRef<ModelList> children;
    ModelRef<ModelList> bags;
    ModelRef<FixtureRole> role;
    ModelRef<FixtureHeroInfo> heroInfo;
};
