/*
 * Resolves which display a slot shows and measures it. Name, visibility and box all go through
 * getDisplay, so a negative or too large index gives an empty result in each. The box reads the
 * bone's global matrix and is only as current as the bone's last update.
 */
#include "skeleton/armature/Slot.h"

#include "skeleton/armature/Bone.h"
#include "skeleton/geom/Matrix.h"

#include <cmath>

namespace skeleton {

Slot::Slot(const SlotData& data, Bone* bone, std::vector<SlotDisplay> displays)
    : _name(data.name), _bone(bone), _zOrder(data.zOrder), _displayIndex(data.displayIndex), _displays(std::move(displays))
{
}

const SlotDisplay* Slot::getDisplay() const
{
    if (_displayIndex < 0) return nullptr;
    return getDisplayAt(static_cast<size_t>(_displayIndex));
}

const SlotDisplay* Slot::getDisplayAt(size_t index) const { return index < _displays.size() ? &_displays[index] : nullptr; }

const std::string& Slot::getDisplayName() const
{
    // Static, so the returned reference outlives the call.
    static const std::string none;
    const SlotDisplay* display = getDisplay();
    return display ? display->data.name : none;
}

void Slot::replaceDisplay(const SlotDisplay& display, int index)
{
    if (index < 0) index = _displayIndex < 0 ? 0 : _displayIndex;
    // Skipped places get default displays: index 3 on a list of one makes four entries, and 1 and
    // 2 then count as present.
    if (static_cast<size_t>(index) >= _displays.size()) _displays.resize(static_cast<size_t>(index) + 1);
    _displays[static_cast<size_t>(index)] = display;
}

bool Slot::isShown() const { return _visible && _bone->getVisible() && getDisplay() != nullptr; }

engine::Rect Slot::getBoundingBox() const
{
    const SlotDisplay* display = getDisplay();
    if (!display) return {};
    const Matrix displayMatrix = Matrix::fromTransform(display->data.transform);
    const Matrix world = _bone->getGlobalMatrix().concat(displayMatrix);
    const engine::Vec2 centre = world.transformPoint(display->data.centre);
    // The absolute value keeps mirrored sizes positive: 100 wide at scales -0.5 and 2 stays 100.
    // Rotation moves the centre but never widens the box.
    const float width = display->width * std::fabs(display->data.transform.scaleX * _bone->getGlobalScaleX());
    const float height = display->height * std::fabs(display->data.transform.scaleY * _bone->getGlobalScaleY());
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

} // namespace skeleton
