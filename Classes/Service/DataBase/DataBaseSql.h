#pragma once

#include "Reflect/DataType.h"
#include "engine/base/Value.h"

#include <string>
#include <vector>

class Condition;
class DataBaseStatement;
class ModelBase;

// The statement texts of the persistence service. Table and column names are quoted
// identifiers taken from record classes; every value is a "?" parameter.
struct DataBaseSql {
    // A column written from a record property.
    struct Column {
        std::string name;
        const Condition* property; // borrowed from the record's property map
    };

    static std::string selectAll(const std::string& table);
    static std::string selectWhere(const std::string& table, const std::string& column, bool onlyOne);
    static std::string selectPage(const std::string& table);
    static std::string rowExists(const std::string& table);
    static std::string deleteById(const std::string& table);
    static std::string deleteAll(const std::string& table);
    static std::string insert(const std::string& table, const std::vector<Column>& columns);
    static std::string update(const std::string& table, const std::vector<Column>& columns);

    // The column of a property: the name itself, or "<name>_id" for a nested record.
    static std::string columnOf(const std::string& property, DataType kind);
    // The properties written as columns: ints (without an "id" of -1), floats, texts, nested
    // records (their id) and 64-bit ints, in property-map order.
    static std::vector<Column> writableColumns(const ModelBase* record);
    static void bindColumn(DataBaseStatement& statement, int index, const Column& column);
    // A value given as text, bound as what the property holds: a complete integer for the
    // integer kinds, a complete number for floats, the text itself otherwise.
    static void bindText(DataBaseStatement& statement, int index, DataType kind, const std::string& value);
    // The cache key of a statement with its parameters.
    static std::string statementKey(const std::string& sql, const engine::ValueVector& params);
};
