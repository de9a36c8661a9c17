#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

// The player database as a kill left it, read through SQLite: its integrity, the settings and the
// player's progress.
struct PlayerSnapshot {
    // The answer of "PRAGMA integrity_check": "ok" when the file is sound; empty when none was read.
    std::string integrity;
    // The "DataBase" row's version, -1 without one.
    int version = -1;
    // Key -> value of "NavicatDictionary" (the first row of a key, as the game reads it).
    std::map<std::string, std::string> settings;
    // Hero ids ("UserRole" rows with status 1).
    std::set<int> ownedHeroes;
    // "UserAchievement" id -> progress.
    std::map<int, int> achievements;
    // "UserMarvel" id -> the progress of its two tasks.
    std::map<int, std::pair<int, int>> tasks;

    // A setting as a number (0 when it is missing or no number).
    long long number(const std::string& key) const;
};

// Reads the database file at `path`. SQLite replays a write-ahead log beside it, so the caller
// hands in a copy when the folder must stay as it is. A table the upgrade has not made yet reads
// as empty. False with `error` when the file cannot be read.
bool readPlayerSnapshot(const std::string& path, PlayerSnapshot& out, std::string& error);
