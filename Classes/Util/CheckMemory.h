#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"

// Debug tracker of live objects: the screen, battle sprite and record bases enter themselves on
// construction and leave on destruction. Objects are borrowed, never retained; the tracker only
// compares their addresses and reads their dynamic class names when counting.
class CheckMemory : public engine::Ref {
public:
    static constexpr int kCounterSlots = 3;

    static CheckMemory* getInstance();
    // Test hook: releases the process-wide instance; the next getInstance() makes a fresh one.
    static void resetForTest();

    void addObj(engine::Ref* object);
    void delObj(engine::Ref* object);
    // Sets counter `slot` (0 or 1) of every class to 0, then counts the live objects by their
    // dynamic class name into it. Another slot is refused with a log line.
    void recordObjCount(int slot);
    // Sets counter 2 of every class to counter 1 minus counter 0 and logs the added-objects count.
    void compareObjCount();

    bool isTracked(engine::Ref* object) const { return _liveObjects.count(object) != 0; }
    size_t getLiveCount() const { return _liveObjects.size(); }
    // Counter `slot` (0 to 2) of the class `name` (demangled, e.g. "ModelBase"); 0 when not counted.
    int getObjCount(const std::string& name, int slot) const;
    int getAddNum() const { return _addNum; }

    // Demangled dynamic class name of a live object.
    static std::string className(const engine::Ref& object);

private:
    CheckMemory() = default;

    static CheckMemory* s_instance;
    std::set<engine::Ref*> _liveObjects;
    std::map<std::string, std::array<int, kCounterSlots>> _counts;
    int _addNum = 0;
};
