#pragma once

#include "Model/ModelBase.h"

// A message-like fixture record holding a list of records of its own class (JSON only, no table),
// so that the depth of a JSON text reaches the record reader.
class FixtureNode : public ModelBase {
    MODEL_CLASS_DECLARE(FixtureNode)

    FixtureNode();
    void setPropertys() override;

    ModelList* getChildren() const { return children.get(); }

    int id = -1;
    ModelRef<ModelList> children;
};
