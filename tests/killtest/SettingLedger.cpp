#include "SettingLedger.h"

#include <algorithm>

void SettingLedger::reportWrite(const std::string& key, const std::string& value, bool immediate)
{
    Entry& entry = _keys[key];
    if (immediate) {
        // The row written at once holds the value every queued write of the key left in memory.
        entry.durable = true;
        entry.value = value;
        entry.queued.clear();
    } else {
        entry.queued.push_back(value);
    }
}

void SettingLedger::reportCommit(bool ok)
{
    if (!ok) return;
    for (auto& [key, entry] : _keys) {
        if (entry.queued.empty()) continue;
        entry.durable = true;
        entry.value = entry.queued.back();
        entry.queued.clear();
    }
}

SettingLedger::Verdict SettingLedger::check(const std::map<std::string, std::string>& stored) const
{
    Verdict verdict;
    for (const auto& [key, entry] : _keys) {
        const auto row = stored.find(key);
        if (row == stored.end()) {
            // A queued write of a new key may be lost whole; a durable one never.
            if (entry.durable) verdict.missing.push_back(key);
            continue;
        }
        ++verdict.checked;
        const bool durableHolds = entry.durable && row->second == entry.value;
        const bool queuedHolds = std::find(entry.queued.begin(), entry.queued.end(), row->second) != entry.queued.end();
        // Without a durable value the row may still hold what an earlier run left.
        const bool noClaim = !entry.durable;
        if (durableHolds || queuedHolds || noClaim) continue;
        verdict.mismatched.push_back(key + ": stored \"" + row->second + "\", reported \"" + entry.value + "\"");
    }
    return verdict;
}

void SettingLedger::settle(const std::map<std::string, std::string>& stored)
{
    for (auto& [key, entry] : _keys) {
        entry.queued.clear();
        const auto row = stored.find(key);
        entry.durable = row != stored.end();
        entry.value = entry.durable ? row->second : std::string();
    }
}
