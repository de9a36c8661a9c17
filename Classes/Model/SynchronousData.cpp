/*
 * Registers the statement columns on construction; initData fills them afterwards.
 */
#include "Model/SynchronousData.h"

MODEL_CLASS_DEFINE(SynchronousData);

SynchronousData::SynchronousData() { setPropertys(); }

void SynchronousData::setPropertys() { SYNCHRONOUS_DATA_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }

// No value is checked or converted here: an empty statement or a negative number goes to the
// setters as given.
void SynchronousData::initData(int id, const std::string& sqlStr, const std::string& name, int isInfo, int type,
                               int statementType, int sqlId)
{
    setId(id);
    setSqlStr(sqlStr);
    setName(name);
    setIsInfo(isInfo);
    setType(type);
    setStatementType(statementType);
    setSqlId(sqlId);
}
