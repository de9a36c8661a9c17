#pragma once

#include "skeleton/armature/SlotDisplay.h"
#include "skeleton/data/SlotData.h"
#include "engine/base/Rect.h"

#include <string>
#include <vector>

namespace skeleton {

class Bone;

// A slot of a live armature: hangs on a bone and shows one of its displays (or none). Owned by
// its armature.
class Slot {
public:
    Slot(const SlotData& data, Bone* bone, std::vector<SlotDisplay> displays);

    const std::string& getName() const { return _name; }
    // The bone the slot hangs on, owned by the same armature.
    Bone* getParent() const { return _bone; }
    int getZOrder() const { return _zOrder; }

    // -1 shows nothing; an index past the list also shows nothing.
    int getDisplayIndex() const { return _displayIndex; }
    void setDisplayIndex(int index) { _displayIndex = index; }
    size_t getDisplayCount() const { return _displays.size(); }
    // The display shown, or null; owned by the slot until the display list changes.
    const SlotDisplay* getDisplay() const;
    const SlotDisplay* getDisplayAt(size_t index) const;
    // The shown display's name, or "" when none is shown.
    const std::string& getDisplayName() const;
    // Puts `display` at `index`; -1 means the index shown (the first one when none is shown,
    // which stays hidden). The list grows as needed.
    void replaceDisplay(const SlotDisplay& display, int index = -1);

    bool getVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    // Visible itself, on a visible bone, and showing a display.
    bool isShown() const;

    // The shown display's content size scaled by the display's own scale and its bone's global
    // scale, centred where the display sits in the armature's space; empty without a display.
    engine::Rect getBoundingBox() const;

private:
    std::string _name;
    Bone* _bone;
    int _zOrder;
    int _displayIndex;
    bool _visible = true;
    std::vector<SlotDisplay> _displays;
};

} // namespace skeleton
