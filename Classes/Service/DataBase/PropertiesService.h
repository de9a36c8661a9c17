#pragma once

#include <cstddef>
#include <map>
#include <string>

// The packaged settings file "property_game.properties", read once on first use: lines of
// key=value, "#" ends what is read of a line, the first occurrence of a key wins.
class PropertiesService {
public:
    // The largest settings file read, far above what the game ships (the file is read whole, with
    // no 10,240-byte buffer); a larger one is not read and every setting reads as empty.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // The process-wide service; the first call reads the file. Never destroyed.
    static PropertiesService* getInstance();

    // The value of the key read as a decimal integer by the C rules; 0 when missing or not a number.
    int getIntDataForKey(const char* key) const;
    // The value text of the key; "" when the file does not hold it (nothing is inserted).
    std::string getDataForKey(const char* key) const;

    // Parses settings text into the map, keeping the first occurrence of each key.
    static void parse(const std::string& text, std::map<std::string, std::string>& out);

    // Forgets the loaded settings so the next getInstance() reads the file again.
    static void resetForTest();

private:
    PropertiesService() = default;
    void load();

    std::map<std::string, std::string> _values;
};
