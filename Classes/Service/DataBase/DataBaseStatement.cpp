/*
 * Carries one SQL statement through its whole life: the constructor compiles it, the bind
 * functions fill its parameters, step() or run() executes it, and the column readers look at the
 * current row. A failed prepare, bind or step clears _ok and nothing here sets it again, so a
 * caller can bind a whole row and check the result once at the end. Column values are meaningful
 * after step() has returned SQLITE_ROW.
 */
#include "Service/DataBase/DataBaseStatement.h"

#include "engine/base/Log.h"

DataBaseStatement::DataBaseStatement(sqlite3* db, const std::string& sql) : _db(db)
{
    if (!db) {
        ENGINE_TRACE("no open database for: %s", sql.c_str());
        _ok = false;
        return;
    }
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK) {
        ENGINE_TRACE("cannot prepare \"%s\": %s", sql.c_str(), sqlite3_errmsg(db));
        _ok = false;
    } else if (!_statement) {
        // SQLite returns SQLITE_OK with a null statement when the text is empty or holds just a
        // comment, so that case needs its own test.
        ENGINE_TRACE("no statement in \"%s\"", sql.c_str());
        _ok = false;
    }
}

DataBaseStatement::~DataBaseStatement()
{
    if (_statement) sqlite3_finalize(_statement);
}

void DataBaseStatement::checkBind(int result, int index)
{
    if (result == SQLITE_OK) return;
    ENGINE_TRACE("cannot bind parameter %d: %s", index, sqlite3_errstr(result));
    _ok = false;
}

void DataBaseStatement::bindInt(int index, long long value)
{
    if (_statement) checkBind(sqlite3_bind_int64(_statement, index, value), index);
}

void DataBaseStatement::bindDouble(int index, double value)
{
    if (_statement) checkBind(sqlite3_bind_double(_statement, index, value), index);
}

void DataBaseStatement::bindText(int index, const std::string& value)
{
    if (_statement) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may die before step().
        // Passing the size keeps any zero bytes inside the text.
        checkBind(sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
                  index);
    }
}

void DataBaseStatement::bindNull(int index)
{
    if (_statement) checkBind(sqlite3_bind_null(_statement, index), index);
}

void DataBaseStatement::bindValue(int index, const engine::Value& value)
{
    switch (value.getType()) {
    case engine::Value::Type::BOOLEAN: bindInt(index, value.asBool() ? 1 : 0); break;
    case engine::Value::Type::INTEGER: bindInt(index, value.asInt()); break;
    case engine::Value::Type::FLOAT:
    case engine::Value::Type::DOUBLE: bindDouble(index, value.asDouble()); break;
    case engine::Value::Type::STRING: bindText(index, value.asString()); break;
    default: bindNull(index); break;
    }
}

void DataBaseStatement::bindValues(const engine::ValueVector& values)
{
    // Vector positions count from 0 and SQLite parameters from 1: values[0] goes to parameter 1,
    // values[2] to parameter 3.
    for (std::size_t i = 0; i < values.size(); ++i) bindValue(static_cast<int>(i + 1), values[i]);
}

int DataBaseStatement::step()
{
    // A failed bind ends here too; otherwise the statement would run with that parameter left as
    // NULL.
    if (!isValid()) return SQLITE_MISUSE;
    const int result = sqlite3_step(_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        ENGINE_TRACE("cannot run \"%s\": %s", sqlite3_sql(_statement), sqlite3_errmsg(_db));
        _ok = false;
    }
    return result;
}

bool DataBaseStatement::run()
{
    // Starting at SQLITE_ROW gets the loop to its first step(); rows are discarded, and an error
    // code ends it just as SQLITE_DONE does.
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW) result = step();
    return result == SQLITE_DONE;
}

int DataBaseStatement::columnCount() const { return _statement ? sqlite3_column_count(_statement) : 0; }

const char* DataBaseStatement::columnName(int column) const
{
    const char* name = _statement ? sqlite3_column_name(_statement, column) : nullptr;
    return name ? name : "";
}

bool DataBaseStatement::isNull(int column) const
{
    return !_statement || sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

std::string DataBaseStatement::columnText(int column) const
{
    if (!_statement) return std::string();
    const unsigned char* text = sqlite3_column_text(_statement, column);
    if (!text) return std::string();
    // The size is asked after sqlite3_column_text, because that call may convert the value and the
    // byte count must be that of the converted text.
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)));
}

long long DataBaseStatement::columnInt(int column) const { return _statement ? sqlite3_column_int64(_statement, column) : 0; }

std::string DataBaseStatement::quoteIdentifier(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    quoted += '"';
    return quoted;
}
