#pragma once

#include "engine/base/Value.h"

#include <sqlite3.h>

#include <string>

// One prepared SQLite statement, finalized with this object. Every value is bound; identifiers
// go through quoteIdentifier. A failure to prepare or bind logs one line and makes run() and
// step() fail.
class DataBaseStatement {
public:
    // `db` is borrowed and must outlive this object; a null connection gives an invalid statement.
    DataBaseStatement(sqlite3* db, const std::string& sql);
    ~DataBaseStatement();
    DataBaseStatement(const DataBaseStatement&) = delete;
    DataBaseStatement& operator=(const DataBaseStatement&) = delete;

    bool isValid() const { return _statement != nullptr && _ok; }

    // Binds parameter `index` (from 1).
    void bindInt(int index, long long value);
    void bindDouble(int index, double value);
    void bindText(int index, const std::string& value);
    void bindNull(int index);
    // Numbers by their kind, bool as 0/1, texts as texts, none (and containers) as NULL.
    void bindValue(int index, const engine::Value& value);
    void bindValues(const engine::ValueVector& values);

    // SQLITE_ROW, SQLITE_DONE, or an error code (logged once).
    int step();
    // Steps to the end; true when the statement finished without error.
    bool run();

    int columnCount() const;
    const char* columnName(int column) const;
    bool isNull(int column) const;
    // The column as text (SQLite's conversion); "" for NULL.
    std::string columnText(int column) const;
    long long columnInt(int column) const;

    // "name" with embedded double quotes doubled.
    static std::string quoteIdentifier(const std::string& name);

private:
    void checkBind(int result, int index);

    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
    bool _ok = true;
};
