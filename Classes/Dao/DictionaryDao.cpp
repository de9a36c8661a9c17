/*
 * Stores the player's settings as text by key and converts them on the way in and out. A write
 * goes to the stored row, to a new row still waiting for a commit, or to a fresh row, in that
 * order of preference. The waiting rows are kept in _pendingRows so that a deferred value can be
 * read back and is not inserted twice. Successful writes through setValue() are announced as a
 * "setting" event. Static texts and remote configuration are only read, the latter remembered
 * after the first usable answer.
 */
#include "Dao/DictionaryDao.h"

#include "Model/NavicatDictionary.h"
#include "Model/NavicatDictionaryInfo.h"
#include "Reflect/NumberText.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>

namespace {

DataBaseService* database()
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) ENGINE_TRACE("the settings cannot be reached: no database");
    return service;
}

// The format must fit the type of `value`. 64 characters are enough for its uses here: the longest
// float in "%f" takes 47 and the longest long long 20.
template <typename T> std::string formatted(const char* format, T value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

DictionaryDao* DictionaryDao::s_instance = nullptr;

DictionaryDao* DictionaryDao::getInstance()
{
    if (!s_instance) s_instance = new DictionaryDao();
    return s_instance;
}

void DictionaryDao::resetForTest()
{
    engine::safeRelease(s_instance);
}

DictionaryDao::~DictionaryDao()
{
    // Each waiting row holds the creation reference that writeNew() handed to the map, so it is
    // given back here.
    for (auto& entry : _pendingRows)
        entry.second->release();
}

// The hooks look the singleton up at each call and capture nothing, so they hold no pointer to an
// instance and do not create one when installed.
void DictionaryDao::installServiceHooks()
{
    SoundService::setSettingReader(
        [](const std::string& key) { return DictionaryDao::getInstance()->findIntValue(key); });
    SoundService::setSettingWriter(
        [](const std::string& key, int value) { DictionaryDao::getInstance()->setValue(value, key, true); });
    JniService::getInstance()->hooks().gameLevel = [] {
        return DictionaryDao::getInstance()->findIntValue("gameLevel");
    };
}

// ---------------------------------------------------------------------------------------------
// Reading player settings

NavicatDictionary* DictionaryDao::findRow(const std::string& key)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    auto* row = dynamic_cast<NavicatDictionary*>(
        service->findUniqueByProperty(NavicatDictionary::CLAZZ, "key", key, nullptr, true));
    // A row counts as stored only with an id above 0; anything else is treated as absent.
    return row && row->getId() > 0 ? row : nullptr;
}

// A stored row wins over a waiting one. Null means that the key has neither, or that there is no
// database and nothing waits.
NavicatDictionary* DictionaryDao::currentRow(const std::string& key)
{
    NavicatDictionary* stored = findRow(key);
    if (stored) {
        // A deferred new row that has a stored row now was written by a commit.
        dropPending(key);
        return stored;
    }
    const auto pending = _pendingRows.find(key);
    return pending == _pendingRows.end() ? nullptr : pending->second;
}

// Reading can write: a key without a row is created at once with `initial`, so the first reader's
// default becomes the stored value. Asking for a missing key with findIntValue() stores "0" and
// returns 0.
std::string DictionaryDao::readValue(const std::string& key, const char* initial)
{
    NavicatDictionary* row = currentRow(key);
    if (row) return row->getValue();
    DataBaseService* service = database();
    // Without a database the default is returned and no row is made.
    if (!service) return initial;
    NavicatDictionary* created = NavicatDictionary::createInstance("");
    created->setKey(key);
    created->setValue(initial);
    // A failed creation is only logged; the caller still gets the default, and the next read tries
    // again.
    if (!service->saveByAutoIncrement(created, true)) ENGINE_TRACE("cannot create the setting %s", key.c_str());
    created->release();
    return initial;
}

int DictionaryDao::findIntValue(const std::string& key)
{
    return NumberText::toInt(readValue(key, "0"));
}

float DictionaryDao::findFloatValue(const std::string& key)
{
    return NumberText::toFloat(readValue(key, "0"));
}

std::string DictionaryDao::findStringValue(const std::string& key)
{
    return readValue(key, "");
}

// ---------------------------------------------------------------------------------------------
// Writing player settings

bool DictionaryDao::setValue(const std::string& value, const std::string& key, bool now)
{
    // The write helpers below use database() without a null test and rely on this one.
    if (!database()) return false;
    NavicatDictionary* stored = findRow(key);
    if (stored) {
        // The key has a stored row now, so the waiting entry is out of date and must not be picked
        // up by a later write.
        dropPending(key);
        return writeStored(stored, value, now);
    }
    const auto pending = _pendingRows.find(key);
    if (pending != _pendingRows.end()) return writePending(pending->second, value, now);
    return writeNew(value, key, now);
}

bool DictionaryDao::setValue(const char* value, const std::string& key, bool now)
{
    // Null is stored as an empty text, because a std::string cannot be built from a null pointer.
    return setValue(std::string(value ? value : ""), key, now);
}

bool DictionaryDao::setValue(int value, const std::string& key, bool now)
{
    return setValue(formatted("%d", value), key, now);
}

bool DictionaryDao::setValue(float value, const std::string& key, bool now)
{
    // "%f" keeps six decimals: 0.5 is stored as "0.500000", and finer differences are lost.
    return setValue(formatted("%f", static_cast<double>(value)), key, now);
}

bool DictionaryDao::setValue(long long value, const std::string& key, bool now)
{
    return setValue(formatted("%lld", value), key, now);
}

// The record is shared with later readers, so a failed write puts the old text back; otherwise
// they would see a value that was not accepted. No event is sent in that case.
bool DictionaryDao::writeStored(NavicatDictionary* row, const std::string& value, bool now)
{
    const std::string previous = row->getValue();
    row->setValue(value);
    if (!database()->saveOrUpdate(row, now, true)) {
        row->setValue(previous);
        ENGINE_TRACE("the setting %s keeps its value: the write failed", row->getKey().c_str());
        return false;
    }
    emitWrite(row->getKey(), value, now);
    return true;
}

// Reached only when the key has neither a stored nor a waiting row, so the map entry set below
// cannot replace an older row and lose its reference.
bool DictionaryDao::writeNew(const std::string& value, const std::string& key, bool now)
{
    NavicatDictionary* row = NavicatDictionary::createInstance("");
    row->setKey(key);
    row->setValue(value);
    const bool written = database()->saveByAutoIncrement(row, now);
    // Only an accepted deferred row has to be remembered. An immediate one can be found in the
    // table, and a refused one is dropped.
    if (written && !now) {
        _pendingRows[key] = row; // takes the creation reference
    } else {
        row->release();
    }
    if (!written) {
        ENGINE_TRACE("the setting %s cannot be written", key.c_str());
        return false;
    }
    emitWrite(key, value, now);
    return true;
}

// `row` is a deferred new row, still queued for insertion.
bool DictionaryDao::writePending(NavicatDictionary* row, const std::string& value, bool now)
{
    // Copied because dropPending() below may free the row, while the key is still needed for the
    // event.
    const std::string key = row->getKey();
    const std::string previous = row->getValue();
    row->setValue(value);
    DataBaseService* service = database();
    if (!service->saveByAutoIncrement(row, now)) {
        // The waiting row goes back to its former text, which stays the value that readers get.
        row->setValue(previous);
        ENGINE_TRACE("the setting %s keeps its value: the write failed", key.c_str());
        return false;
    }
    if (now) {
        // The row is stored now, but its queued insertion is still waiting for the commit: the
        // queued instance takes the stored id, so the commit updates that row instead of adding a
        // second one, and it becomes the cached row of the key.
        ModelBase* stored = service->findUniqueByProperty(NavicatDictionary::CLAZZ, "key", key, nullptr, false);
        if (stored) {
            row->setId(stored->getPropertyValue<int>("id"));
            service->saveOrUpdate(row, false, true);
        } else {
            ENGINE_TRACE("the setting %s was written but cannot be read back", key.c_str());
        }
        // Last use of `row`: from here on the key is served by the stored row.
        dropPending(key);
    }
    emitWrite(key, value, now);
    return true;
}

// Does nothing for a key that is not waiting. It gives up the map's reference, so a caller must
// not count on the row afterwards.
void DictionaryDao::dropPending(const std::string& key)
{
    const auto pending = _pendingRows.find(key);
    if (pending == _pendingRows.end()) return;
    pending->second->release();
    _pendingRows.erase(pending);
}

// Called only after a write was accepted; "immediate" tells listeners whether it was made at once
// or deferred.
void DictionaryDao::emitWrite(const std::string& key, const std::string& value, bool now)
{
    engine::EventTap::getInstance()->emit(
        "setting", {{"key", engine::Value(key)}, {"value", engine::Value(value)}, {"immediate", engine::Value(now)}});
}

// ---------------------------------------------------------------------------------------------
// Static texts and tuning values

NavicatDictionaryInfo* DictionaryDao::findInfoRow(const std::string& key)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    auto* row = dynamic_cast<NavicatDictionaryInfo*>(
        service->findUniqueByProperty(NavicatDictionaryInfo::CLAZZ, "key", key, nullptr, true));
    return row && row->getId() > 0 ? row : nullptr;
}

// Reads the "des" text of the row, while findInfoStringValueSql() and the two number lookups read
// its "value"; the two are not interchangeable.
std::string DictionaryDao::findInfoStringValue(const std::string& key)
{
    NavicatDictionaryInfo* row = findInfoRow(key);
    return row ? row->getDes() : std::string();
}

std::string DictionaryDao::findInfoStringValueSql(const std::string& key)
{
    NavicatDictionaryInfo* row = findInfoRow(key);
    return row ? row->getValue() : std::string();
}

int DictionaryDao::findInfoIntValue(const std::string& key)
{
    return NumberText::toInt(findInfoStringValueSql(key));
}

float DictionaryDao::findInfoFloatValue(const std::string& key)
{
    return NumberText::toFloat(findInfoStringValueSql(key));
}

// ---------------------------------------------------------------------------------------------
// Remote configuration

std::string DictionaryDao::findRemoteConfigStringValue(const std::string& key, const std::string& fallback)
{
    std::string& remembered = _remoteConfig[key];
    // Empty means not answered yet, so a key whose answer was empty is asked again at the next
    // call.
    if (remembered.empty())
        remembered = JniService::getInstance()->getRemoteConfigStringValue(key.c_str(), fallback.c_str());
    return remembered;
}

int DictionaryDao::findRemoteConfigIntValue(const std::string& key, int fallback)
{
    // The fallback travels as text, 5 as "5", so numbers and strings share one remembered entry
    // per key.
    const int value = NumberText::toInt(findRemoteConfigStringValue(key, formatted("%d", fallback)));
    engine::logTrace(__FILE__, "findRemoteConfigIntValue", 229, "remote config %s = %d", key.c_str(), value);
    return value;
}
