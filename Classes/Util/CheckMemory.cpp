/*
 * Keeps the addresses of live objects in a set and turns that set into counts per class when
 * asked. A comparison takes recordObjCount with slot 0, the work to be measured, recordObjCount
 * with slot 1, and then compareObjCount. The counts are keyed by demangled class name and keep
 * their entries between calls.
 */
#include "Util/CheckMemory.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Log.h"

CheckMemory* CheckMemory::s_instance = nullptr;

CheckMemory* CheckMemory::getInstance()
{
    if (!s_instance) s_instance = new CheckMemory();
    return s_instance;
}

void CheckMemory::resetForTest() { engine::safeRelease(s_instance); }

void CheckMemory::addObj(engine::Ref* object)
{
    if (object) _liveObjects.insert(object);
}

// Compares addresses only and does not touch the object; an address that is not in the set is
// ignored.
void CheckMemory::delObj(engine::Ref* object) { _liveObjects.erase(object); }

std::string CheckMemory::className(const engine::Ref& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the owner has to release it with free, not
    // delete.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void CheckMemory::recordObjCount(int slot)
{
    if (slot < 0 || slot > 1) {
        ENGINE_TRACE("CheckMemory::recordObjCount: slot %d is not 0 or 1", slot);
        return;
    }
    // A class with no live objects left is not reached by the loop below and would otherwise keep
    // its old count.
    for (auto& entry : _counts) entry.second[static_cast<size_t>(slot)] = 0;
    for (engine::Ref* object : _liveObjects) {
        // emplace leaves an existing entry alone, so the other slot's count survives; a new class
        // starts with three zeros.
        auto inserted = _counts.emplace(className(*object), std::array<int, kCounterSlots>{});
        inserted.first->second[static_cast<size_t>(slot)] += 1;
    }
}

void CheckMemory::compareObjCount()
{
    // With 5 objects in slot 0 and 8 in slot 1 the result is 3; it is negative when objects have
    // gone.
    for (auto& entry : _counts) entry.second[2] = entry.second[1] - entry.second[0];
    engine::log("addNum == %d", _addNum);
}

int CheckMemory::getObjCount(const std::string& name, int slot) const
{
    if (slot < 0 || slot >= kCounterSlots) return 0;
    const auto found = _counts.find(name);
    return found == _counts.end() ? 0 : found->second[static_cast<size_t>(slot)];
}
