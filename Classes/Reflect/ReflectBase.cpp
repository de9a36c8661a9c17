/*
 * Keeps named property views in a vector in registration order, with a hash index from each name
 * to its vector position, so both containers must change together.
 */
#include "Reflect/ReflectBase.h"

#include "Reflect/Condition.h"

ReflectBase::ReflectBase() : _index(10) {}

ReflectBase::~ReflectBase() { clear(); }

void ReflectBase::setProperty(const std::string& name, DataType type, void* address, const std::string& generic)
{
    Condition* condition = Condition::create(type, address, name);
    if (!generic.empty()) condition->setGeneric(generic);
    condition->retain();
    removeEntry(name);
    // The old entry is already gone here, so the vector's size is the position the new entry will
    // take.
    _index.emplace(name, _entries.size());
    _entries.emplace_back(name, condition);
}

Condition* ReflectBase::getCondition(const std::string& name) const
{
    const auto found = _index.find(name);
    return found == _index.end() ? nullptr : _entries[found->second].second;
}

void ReflectBase::removeEntry(const std::string& name)
{
    const auto found = _index.find(name);
    if (found == _index.end()) return;
    const std::size_t position = found->second;
    Condition* old = _entries[position].second;
    _index.erase(found);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing moves later entries down by one: after removing position 1 of 0 to 3, the indexes 2
    // and 3 become 1 and 2.
    for (auto& slot : _index) {
        if (slot.second > position) --slot.second;
    }
    old->release();
}

void ReflectBase::clear()
{
    Entries entries;
    entries.swap(_entries);
    _index.clear();
    for (Entry& entry : entries) entry.second->release();
}
