#pragma once

#include <string>

namespace skeleton {

// A slot of an armature's setup: the bone it hangs on and the display it shows first.
struct SlotData {
    std::string name;
    std::string boneName;
    int boneIndex = -1;
    // Index into the slot's display list; -1 shows nothing.
    int displayIndex = 0;
    int zOrder = 0;
};

} // namespace skeleton
