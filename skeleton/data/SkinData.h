#pragma once

#include "skeleton/data/DisplayData.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace skeleton {

// A skin: for each slot name, the list of displays the slot can show.
class SkinData {
public:
    explicit SkinData(std::string name) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }
    void addDisplays(const std::string& slotName, std::vector<DisplayData> displays);
    // The displays of a slot, or null when the skin has none for it. Owned by the skin.
    const std::vector<DisplayData>* getDisplays(const std::string& slotName) const;
    // The display of that name in the slot's list, or null.
    const DisplayData* getDisplay(const std::string& slotName, const std::string& displayName) const;

private:
    std::string _name;
    std::unordered_map<std::string, std::vector<DisplayData>> _displays;
};

} // namespace skeleton
