#pragma once

#include "Formula/CSOpBase.h"

#include <string>

// findDB(table, field, id): the int or float column `field` of the row of record class `table`
// whose id is `id`, read through the persistence service with its row cache. The table and the
// field are the texts of the first two operands (the names of VAR units). Gives 0, with one log
// line, when the table is no record class, the id is not a finite number within int range (it
// is truncated), there is no such row or no such column; a column of another type gives 0.
class CSOpFindDB final : public CSOpBase {
public:
    CSOpFindDB() : CSOpBase(3) {}
    int OpEval(CSRpnUnits& units, bool& ok, int index) override;
    Form GetForm() const override { return Form::TableLookup; }

    static double LookUp(const std::string& table, const std::string& field, double id);
};
