/*
 * Both constructors register the member's address under "value"; the second sets the text first.
 */
#include "Model/StringBaseNet.h"

MODEL_CLASS_DEFINE(StringBaseNet);

StringBaseNet::StringBaseNet()
{
    setPropertys();
}

StringBaseNet::StringBaseNet(const std::string& text) : value(text)
{
    setPropertys();
}

void StringBaseNet::setPropertys()
{
    setProperty("value", DataType::TEXT, &value);
}
