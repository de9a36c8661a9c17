#pragma once

#include "Model/ModelBase.h"

// A server reply whose data is one int under "value" (the "time" reply: seconds since the epoch).
class IntBaseNet : public ModelBase {
    MODEL_CLASS_DECLARE(IntBaseNet)

    IntBaseNet();

    void setPropertys() override;

    virtual int getValue() const { return value; }
    virtual void setValue(int newValue) { value = newValue; }

private:
    int value = 0;
};
