/*
 * Evaluates a three-operand table lookup inside a formula. OpEval takes the operand units just
 * before the operator, hands two texts and a number to LookUp, and puts the resulting number in
 * their place. LookUp checks the table name and the id before it reaches the database service,
 * then reads the column according to its type.
 */
#include "Formula/CSOpFindDB.h"

#include "Model/ModelBase.h"
#include "Reflect/ClassFactory.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/base/Log.h"

#include <cmath>

int CSOpFindDB::OpEval(CSRpnUnits& units, bool& ok, int index)
{
    if (ValidOpInputs(units, ok, index, 3) != 1 || !ok) {
        ok = false;
        return -1;
    }
    // With the operator at index 3, the operands are units 0, 1 and 2.
    const std::size_t first = static_cast<std::size_t>(index - 3);
    double id = 0.0;
    GetOpNumber(units[first + 2], id);
    const double value = LookUp(units[first].token.text, units[first + 1].token.text, id);
    // A failed lookup still counts as an evaluated operator: its 0 goes into the formula and `ok`
    // is left alone.
    ReplaceOp(units, index - 3, index, MakeNumberUnit(value));
    return 1;
}

double CSOpFindDB::LookUp(const std::string& table, const std::string& field, double id)
{
    // Only record classes are asked for: the class registry also creates sprites and screens.
    if (!ClassFactory::getInstance()->isRecordClass(table)) {
        ENGINE_TRACE("findDB: %s is not a record class", table.c_str());
        return 0.0;
    }
    const double whole = std::trunc(id);
    // The negated range test also catches NaN, and it must precede the casts because converting an
    // out-of-range double to int is undefined. An id of 7.9 is 7 by now.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
        ENGINE_TRACE("findDB: the id of %s is not a number within int range", table.c_str());
        return 0.0;
    }
    DataBaseService* service = DataBaseService::getInstance();
    ModelBase* row = service ? service->findUniqueByProperty(table, "id", static_cast<int>(whole), nullptr, true) : nullptr;
    if (!row) {
        ENGINE_TRACE("findDB: %s has no row %d", table.c_str(), static_cast<int>(whole));
        return 0.0;
    }
    switch (row->getPropertyType(field)) {
    case DataType::INT: return row->getPropertyValue<int>(field);
    case DataType::FLOAT: return row->getReflectBase().getCondition(field)->getValue<float>();
    case DataType::UNSET: ENGINE_TRACE("findDB: %s has no column %s", table.c_str(), field.c_str()); return 0.0;
    default: return 0.0;
    }
}
