/*
 * Reads the settings file into a string map and answers lookups from that map. The first
 * getInstance() creates the service and runs load(), which passes the file text to parse();
 * parse() cuts it into lines and insertLine() splits each one into key and value. Lookups leave
 * the map unchanged.
 */
#include "Service/DataBase/PropertiesService.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

const char* const kSettingsFile = "property_game.properties";

// Handing out the pointer by reference lets getInstance() fill the slot and resetForTest() empty
// it.
PropertiesService*& instanceSlot()
{
    static PropertiesService* instance = nullptr;
    return instance;
}

void insertLine(const std::string& line, std::map<std::string, std::string>& out)
{
    std::string key;
    std::string value;
    // The first "=" ends the key and later ones belong to the value: "a=b=c#d" stores "b=c" under
    // "a". Spaces are kept, and a line without "=" becomes a key with an empty value.
    bool inValue = false;
    for (char c : line) {
        if (c == '#') break;
        if (!inValue && c == '=') {
            inValue = true;
            continue;
        }
        (inValue ? value : key) += c;
    }
    out.emplace(std::move(key), std::move(value));
}

} // namespace

PropertiesService* PropertiesService::getInstance()
{
    PropertiesService*& instance = instanceSlot();
    if (!instance) {
        instance = new PropertiesService();
        instance->load();
    }
    return instance;
}

void PropertiesService::resetForTest()
{
    delete instanceSlot();
    instanceSlot() = nullptr;
}

void PropertiesService::load()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kSettingsFile)) {
        ENGINE_TRACE("settings file %s not found; every setting reads as empty", kSettingsFile);
        return;
    }
    std::string text;
    // A file too large or unreadable: the file service logged why; every setting reads as empty.
    if (!files->getStringFromFile(kSettingsFile, text, kMaxFileBytes)) return;
    parse(text, _values);
}

void PropertiesService::parse(const std::string& text, std::map<std::string, std::string>& out)
{
    std::string::size_type start = 0;
    while (start < text.size()) {
        // CR and LF each end a line; the empty piece between them in a CRLF pair is dropped by the
        // stop > start test.
        const std::string::size_type end = text.find_first_of("\r\n", start);
        const std::string::size_type stop = end == std::string::npos ? text.size() : end;
        if (stop > start) insertLine(text.substr(start, stop - start), out);
        start = stop + 1;
    }
}

int PropertiesService::getIntDataForKey(const char* key) const
{
    const std::string text = getDataForKey(key);
    errno = 0;
    // strtol stops at the first character that is not part of the number, so "12abc" gives 12.
    // Where long has 64 bits, 3000000000 is then cut to INT_MAX.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string PropertiesService::getDataForKey(const char* key) const
{
    if (!key) return {};
    const auto found = _values.find(key);
    return found == _values.end() ? std::string() : found->second;
}
