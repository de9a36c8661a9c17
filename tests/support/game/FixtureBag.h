#pragma once

#include "Model/ModelBase.h"

#include <vector>

// A message-like fixture record with every list kind (JSON only, no table).
class FixtureBag : public ModelBase {
    MODEL_CLASS_DECLARE(FixtureBag)

    FixtureBag();
    void setPropertys() override;

    ModelList* getItems() const { return items.get(); }

    int count = 0;
    std::string title;
    std::vector<int> numbers;
    std::vector<std::string> words;
    ModelRef<ModelList> items;
};
