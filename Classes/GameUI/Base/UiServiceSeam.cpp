/*
 * Keeps two replaceable callbacks and forwards calls to them, with a neutral result while a slot
 * is empty.
 */
#include "GameUI/Base/UiServiceSeam.h"

#include <utility>

namespace {

// A function-local static is built on first use, so installing works even during static
// initialisation.
UiServiceSeam::NodeScaleAdjust& adjustSlot()
{
    static UiServiceSeam::NodeScaleAdjust slot;
    return slot;
}

UiServiceSeam::SmallScreenScale& scaleSlot()
{
    static UiServiceSeam::SmallScreenScale slot;
    return slot;
}

} // namespace

void UiServiceSeam::setNodeScaleAdjust(NodeScaleAdjust adjust)
{
    adjustSlot() = std::move(adjust);
}

void UiServiceSeam::setSmallScreenScale(SmallScreenScale scale)
{
    scaleSlot() = std::move(scale);
}

void UiServiceSeam::nodeScaleAdjust(engine::Node* node, bool small)
{
    if (node && adjustSlot()) adjustSlot()(node, small);
}

std::vector<float> UiServiceSeam::getSmallScreenScale()
{
    std::vector<float> pair = scaleSlot() ? scaleSlot()() : std::vector<float>();
    // Forces exactly two factors: {0.8} becomes (0.8, 1), and a third value is dropped.
    pair.resize(2, 1.0f);
    return pair;
}

void UiServiceSeam::resetForTest()
{
    adjustSlot() = nullptr;
    scaleSlot() = nullptr;
}
