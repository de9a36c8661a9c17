#include "Model/DataBase.h"

MODEL_CLASS_DEFINE(DataBase);

DataBase::DataBase() { setPropertys(); }

void DataBase::setPropertys()
{
    setProperty("id", DataType::INT, &id);
    setProperty("version", DataType::INT, &version);
}
