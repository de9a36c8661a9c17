/*
 * Keeps a statement with its name and several integers in a flat record. One list produces the
 * members, the accessors and the registration, which the constructor runs. A caller then fills the
 * row through initData or the single setters.
 */
#pragma once

#include "Model/ModelColumns.h"

// A pending SQL statement (player table "SynchronousData"); nothing creates or reads these rows.
#define SYNCHRONOUS_DATA_COLUMNS(COLUMN, NESTED)                                                                       \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, sqlStr, SqlStr)                                                                                \
    COLUMN(std::string, name, Name)                                                                                    \
    COLUMN(int, is_info, IsInfo)                                                                                       \
    COLUMN(int, type, Type)                                                                                            \
    COLUMN(int, statementType, StatementType)                                                                          \
    COLUMN(int, sqlId, SqlId)

class SynchronousData : public ModelBase {
    MODEL_CLASS_DECLARE(SynchronousData)

    SynchronousData();

    void setPropertys() override;

    // The second argument of a list entry names the column and the third the accessor, so is_info
    // is set through setIsInfo.
    SYNCHRONOUS_DATA_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // Sets the seven columns through the setters, in column order.
    void initData(int id, const std::string& sqlStr, const std::string& name, int isInfo, int type, int statementType,
                  int sqlId);

private:
    // Comes from the list that is registered, so no column lacks storage.
    SYNCHRONOUS_DATA_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
