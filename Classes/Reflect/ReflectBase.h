#pragma once

#include "Reflect/DataType.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Condition;

// The property map embedded in records, sprites and hit descriptions: property name -> viewing
// Condition over a member of the owner. It holds one reference per entry and releases them all
// when destroyed. Iteration follows registration order (a re-registered name moves to the end),
// so written JSON and SQL column lists are the same on every run.
class ReflectBase {
public:
    using Entry = std::pair<std::string, Condition*>;
    using Entries = std::vector<Entry>;

    ReflectBase();
    ~ReflectBase();
    ReflectBase(const ReflectBase&) = delete;
    ReflectBase& operator=(const ReflectBase&) = delete;

    // Registers `address` (a member of the owner, living as long as the owner) under `name`;
    // an existing entry of that name is released and replaced.
    void setProperty(const std::string& name, DataType type, void* address, const std::string& generic);
    // The entry of that name (held by this map), or null.
    Condition* getCondition(const std::string& name) const;
    // Every entry in registration order; the map keeps ownership.
    const Entries& getReflectMap() const { return _entries; }
    // Releases every entry.
    void clear();

private:
    void removeEntry(const std::string& name);

    Entries _entries;
    std::unordered_map<std::string, std::size_t> _index;
};
