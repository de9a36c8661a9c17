#pragma once

#include "Model/ModelBase.h"

#include <string>

// A server message whose data is one text under "value".
class StringBaseNet : public ModelBase {
    MODEL_CLASS_DECLARE(StringBaseNet)

    StringBaseNet();
    explicit StringBaseNet(const std::string& text);

    void setPropertys() override;

    virtual const std::string& getValue() const { return value; }
    virtual void setValue(const std::string& text) { value = text; }

private:
    std::string value;
};
