#include "Model/IntBaseNet.h"

MODEL_CLASS_DEFINE(IntBaseNet);

IntBaseNet::IntBaseNet()
{
    setPropertys();
}

void IntBaseNet::setPropertys()
{
    setProperty("value", DataType::INT, &value);
}
