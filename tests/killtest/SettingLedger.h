#pragma once

#include <map>
#include <string>
#include <vector>

// The player settings the streams of the runs so far reported written, kept across kills: for each
// key the value the database must hold (a write reported immediate, or a queued one that a
// "db_commit" with ok true followed) and the values of queued writes since then, which a kill may
// have lost or an interrupted commit may have let through.
class SettingLedger {
public:
    // What a check of the stored settings found.
    struct Verdict {
        // Keys whose value must be stored and whose row is missing.
        std::vector<std::string> missing;
        // Keys stored with a value the streams do not allow, as "key: stored "x", expected "y"".
        std::vector<std::string> mismatched;
        // Keys that were compared.
        std::size_t checked = 0;
    };

    // A "setting" line.
    void reportWrite(const std::string& key, const std::string& value, bool immediate);
    // A "db_commit" line: with ok every queued write before it is in the database.
    void reportCommit(bool ok);

    // Compares the stored settings (key -> value) with what was reported.
    Verdict check(const std::map<std::string, std::string>& stored) const;
    // After a checked kill the stored value of every key is where the next run starts from.
    void settle(const std::map<std::string, std::string>& stored);

    std::size_t keys() const { return _keys.size(); }

private:
    struct Entry {
        bool durable = false;
        std::string value;               // the durable value, when there is one
        std::vector<std::string> queued; // reported queued since, not yet committed
    };

    std::map<std::string, Entry> _keys;
};
