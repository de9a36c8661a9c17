#pragma once

#include "Dao/BaseDao.h"

#include <map>
#include <string>

class NavicatDictionary;
class NavicatDictionaryInfo;

// The store of small named values. Player settings and counters are rows of the player table
// "NavicatDictionary" (one row per key, the value kept as text); the player-facing texts ("des")
// and the tuning values ("value") are rows of the static table "NavicatDictionaryInfo"; a few
// switches come from the host's remote configuration and are remembered for the process.
//
// Reads of a player setting never fail: a key without a row gets one at once ("0" for the number
// forms, "" for the text form) and reads as 0 or "". Writes work on the cached row, so a read
// after a write sees the new value, deferred or not; a deferred write (now = false) reaches the
// database at the next DataBaseService::commit(). A deferred write of a key that has no row yet
// is held here until that commit, so reads see it and the commit inserts exactly one row. Every
// successful write is reported to the host event tap as "setting" {key, value, immediate}.
//
// Process-wide singleton, made empty on first use; engine thread only. Returned texts are copies.
class DictionaryDao : public BaseDao {
public:
    static DictionaryDao* getInstance();
    // Drops the instance: the remote-configuration memo and the deferred new keys (their queued
    // writes stay with the persistence service).
    static void resetForTest();

    // Fills what other services read through the settings: the sound service's setting reader and
    // writer ("SoundMute", "EffectMute") and the host bridge's "gameLevel" entry. Each entry reaches
    // the settings only when it is called, so this may run before the databases are open.
    static void installServiceHooks();

    ~DictionaryDao() override;

    // Player settings.
    int findIntValue(const std::string& key);
    float findFloatValue(const std::string& key);
    std::string findStringValue(const std::string& key);

    // The value first, the key second; `now` false defers the write to the next commit. True when
    // the row was written (or queued). A failed immediate write leaves the old value in place.
    bool setValue(const std::string& value, const std::string& key, bool now);
    bool setValue(const char* value, const std::string& key, bool now);
    bool setValue(int value, const std::string& key, bool now);
    bool setValue(float value, const std::string& key, bool now);
    bool setValue(long long value, const std::string& key, bool now);

    // Static texts and tuning values (read-only; a missing key, or a row with an id of 0 or less,
    // reads as "" or 0 and creates nothing).
    std::string findInfoStringValue(const std::string& key);
    std::string findInfoStringValueSql(const std::string& key);
    int findInfoIntValue(const std::string& key);
    float findInfoFloatValue(const std::string& key);

    // Remote configuration: the host's value for the key (or `fallback` as the host decides; ""
    // when the host lacks the method). A non-empty answer is kept for the process; an empty one is
    // asked again on the next call.
    std::string findRemoteConfigStringValue(const std::string& key, const std::string& fallback);
    int findRemoteConfigIntValue(const std::string& key, int fallback);

private:
    DictionaryDao() = default;

    // The stored row of the key (cached instance, borrowed), or null.
    NavicatDictionary* findRow(const std::string& key);
    // The row read for a setting: the stored one, else the deferred new one, else null.
    NavicatDictionary* currentRow(const std::string& key);
    // The text of the key, creating the row with `initial` when there is none.
    std::string readValue(const std::string& key, const char* initial);
    NavicatDictionaryInfo* findInfoRow(const std::string& key);

    bool writeStored(NavicatDictionary* row, const std::string& value, bool now);
    bool writeNew(const std::string& value, const std::string& key, bool now);
    bool writePending(NavicatDictionary* row, const std::string& value, bool now);
    void dropPending(const std::string& key);
    static void emitWrite(const std::string& key, const std::string& value, bool now);

    static DictionaryDao* s_instance;

    std::map<std::string, std::string> _remoteConfig;
    // Deferred rows of keys that had none, until their commit (one reference each).
    std::map<std::string, NavicatDictionary*> _pendingRows;
};
