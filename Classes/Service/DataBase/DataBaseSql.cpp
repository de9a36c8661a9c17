/*
 * Builds the SQL text for reading and writing records and binds the values that go with it. Table
 * and column names are quoted into the text, while values stay as "?" and are bound separately.
 * For a write, writableColumns picks the columns, insert or update turns that list into text, and
 * bindColumn supplies each value, so the list must keep the same order throughout. Nothing here
 * holds state or runs a statement.
 */
#include "Service/DataBase/DataBaseSql.h"

#include "Model/ModelBase.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseStatement.h"

#include <cerrno>
#include <cstdlib>

namespace {

std::string quote(const std::string& name) { return DataBaseStatement::quoteIdentifier(name); }

bool wholeInteger(const std::string& text, long long& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be consumed: "42" passes, while "42a" stops at the "a" and is refused.
    return errno == 0 && end && *end == '\0' && end != text.c_str();
}

bool wholeNumber(const std::string& text, double& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && end != text.c_str();
}

} // namespace

std::string DataBaseSql::selectAll(const std::string& table) { return "SELECT * FROM " + quote(table); }

std::string DataBaseSql::selectWhere(const std::string& table, const std::string& column, bool onlyOne)
{
    return selectAll(table) + " WHERE " + quote(column) + " = ?" + (onlyOne ? " LIMIT 1" : "");
}

std::string DataBaseSql::selectPage(const std::string& table)
{
    // The page size is bound first and the row offset second.
    return selectAll(table) + " ORDER BY \"id\" DESC LIMIT ? OFFSET ?";
}

std::string DataBaseSql::rowExists(const std::string& table)
{
    return "SELECT 1 FROM " + quote(table) + " WHERE \"id\" = ? LIMIT 1";
}

std::string DataBaseSql::deleteById(const std::string& table) { return "DELETE FROM " + quote(table) + " WHERE \"id\" = ?"; }

std::string DataBaseSql::deleteAll(const std::string& table) { return "DELETE FROM " + quote(table); }

std::string DataBaseSql::insert(const std::string& table, const std::vector<Column>& columns)
{
    // SQLite does not accept an empty column list, so a record with nothing to write needs this
    // form.
    if (columns.empty()) return "INSERT INTO " + quote(table) + " DEFAULT VALUES";
    std::string names;
    std::string values;
    for (const Column& column : columns) {
        if (!names.empty()) {
            names += ", ";
            values += ", ";
        }
        names += quote(column.name);
        values += "?";
    }
    return "INSERT INTO " + quote(table) + " (" + names + ") VALUES (" + values + ")";
}

// Needs at least one column, as SET cannot be empty. The id placeholder follows the column ones:
// with two columns, it is the third parameter.
std::string DataBaseSql::update(const std::string& table, const std::vector<Column>& columns)
{
    std::string assignments;
    for (const Column& column : columns) {
        if (!assignments.empty()) assignments += ", ";
        assignments += quote(column.name) + " = ?";
    }
    return "UPDATE " + quote(table) + " SET " + assignments + " WHERE \"id\" = ?";
}

std::string DataBaseSql::columnOf(const std::string& property, DataType kind)
{
    return kind == DataType::OBJECT ? property + "_id" : property;
}

// The columns borrow their Condition from the record, so the record must outlive the list. Kinds
// without a case, such as BOOL, are not written.
std::vector<DataBaseSql::Column> DataBaseSql::writableColumns(const ModelBase* record)
{
    std::vector<Column> columns;
    for (const auto& entry : record->getReflectBase().getReflectMap()) {
        const Condition* property = entry.second;
        switch (property->getType()) {
        case DataType::INT:
            // An id of -1 marks a new row, so the column is left out and no -1 is stored. The
            // break leaves only the switch; the loop goes on.
            if (entry.first == "id" && property->toInt() == -1) break;
            columns.push_back({entry.first, property});
            break;
        case DataType::FLOAT:
        case DataType::TEXT:
        case DataType::INT64: columns.push_back({entry.first, property}); break;
        case DataType::OBJECT: columns.push_back({entry.first + "_id", property}); break;
        default: break;
        }
    }
    return columns;
}

void DataBaseSql::bindColumn(DataBaseStatement& statement, int index, const Column& column)
{
    const Condition* property = column.property;
    switch (property->getType()) {
    case DataType::INT:
    case DataType::INT64: statement.bindInt(index, property->toInt64()); break;
    case DataType::FLOAT: statement.bindDouble(index, property->toFloat()); break;
    case DataType::TEXT: statement.bindText(index, property->getText()); break;
    case DataType::OBJECT: {
        // A nested record is stored as its id alone. A null object, or one that is not a
        // ModelBase, gives NULL.
        const auto* nested = dynamic_cast<const ModelBase*>(property->getObject());
        if (nested) {
            statement.bindInt(index, nested->getPropertyValue<int>("id"));
        } else {
            statement.bindNull(index);
        }
        break;
    }
    default: statement.bindNull(index); break;
    }
}

void DataBaseSql::bindText(DataBaseStatement& statement, int index, DataType kind, const std::string& value)
{
    long long integer = 0;
    double number = 0;
    switch (kind) {
    case DataType::BOOL:
    case DataType::INT:
    case DataType::INT64:
    case DataType::OBJECT:
        if (wholeInteger(value, integer)) {
            statement.bindInt(index, integer);
            return;
        }
        // Text that does not parse completely falls through to the text binding below, so "12a"
        // for an INT is still bound, as text.
        break;
    case DataType::FLOAT:
        if (wholeNumber(value, number)) {
            statement.bindDouble(index, number);
            return;
        }
        break;
    default: break;
    }
    statement.bindText(index, value);
}

std::string DataBaseSql::statementKey(const std::string& sql, const engine::ValueVector& params)
{
    std::string key = sql;
    for (const engine::Value& param : params) {
        key += '\x1f';
        // The type is part of the key so that an integer 5 and a string "5" do not share one
        // entry.
        key += std::to_string(static_cast<int>(param.getType()));
        key += ':';
        key += param.asString();
    }
    return key;
}
