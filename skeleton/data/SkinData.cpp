/*
 * Files display lists under slot names and finds a display in two steps, slot first, then name.
 */
#include "skeleton/data/SkinData.h"

namespace skeleton {

void SkinData::addDisplays(const std::string& slotName, std::vector<DisplayData> displays)
{
    // A second call for the same slot replaces its list instead of extending it, and pointers to
    // the old displays go stale.
    _displays[slotName] = std::move(displays);
}

const std::vector<DisplayData>* SkinData::getDisplays(const std::string& slotName) const
{
    const auto found = _displays.find(slotName);
    return found == _displays.end() ? nullptr : &found->second;
}

const DisplayData* SkinData::getDisplay(const std::string& slotName, const std::string& displayName) const
{
    const std::vector<DisplayData>* displays = getDisplays(slotName);
    if (!displays) return nullptr;
    for (const DisplayData& display : *displays) {
        if (display.name == displayName) return &display;
    }
    return nullptr;
}

} // namespace skeleton
