/*
 * Plays the climb as pure arithmetic on a section's rectangles, without a scene or any kept state.
 * The run moves the landing box sideways until it meets a shape, hops carry it up the steps, and
 * the jump is then checked against the platforms. Each phase starts from the x, feet height and
 * shape the previous one left.
 */
#include "support/game/LevelWalk.h"

#include <cmath>

namespace testsupport {

namespace {

engine::Rect landingBox(float x, float feet)
{
    return engine::Rect(x - LevelWalk::kBoxWidth / 2.0f, feet, LevelWalk::kBoxWidth, LevelWalk::kBoxHeight);
}

// The first shape the box meets, in the section's order; null for none.
const LevelWalk::Shape* met(const std::vector<LevelWalk::Shape>& section, float x, float feet)
{
    // The order of the section decides, not distance: when the box overlaps a step and a platform
    // at once, the one listed earlier is returned. Other use types are passed over.
    const engine::Rect box = landingBox(x, feet);
    for (const LevelWalk::Shape& shape : section) {
        if ((shape.useType == 1 || shape.useType == 2) && box.intersectsRect(shape.box)) return &shape;
    }
    return nullptr;
}

} // namespace

bool LevelWalk::climbs(const std::vector<Shape>& section, float x, float floor, bool facingRight, std::string& why)
{
    const Shape* walkEnd = nullptr;
    for (const Shape& shape : section) {
        if (shape.useType == 2 && (!walkEnd || shape.box.origin.y < walkEnd->box.origin.y)) walkEnd = &shape;
    }
    if (!walkEnd) {
        why = "no walk end";
        return false;
    }
    const float sign = facingRight ? 1.0f : -1.0f;
    const float runTo = facingRight ? walkEnd->box.getMaxX() : walkEnd->box.getMinX();
    const float runStep = (runTo - x) / static_cast<float>(kRunFrames);
    float feet = floor;
    const Shape* shape = met(section, x, feet);
    // A shape already met at the start skips the run, and a meeting on the way ends it early, so x
    // may stay short of the walk end.
    for (int frame = 0; !shape && frame < kRunFrames; ++frame) {
        x += runStep;
        shape = met(section, x, feet);
    }
    for (int hop = 0; shape && shape->useType == 2; ++hop) {
        // Forty hops are allowed, a rise of 1440; the limit ends a climb whose steps never give
        // way to a platform.
        if (hop == kMostHops) {
            why = "more than 40 hops";
            return false;
        }
        x += kStep * sign;
        feet += kStep;
        shape = met(section, x, feet);
    }
    if (!shape) {
        why = "the climb stops at x " + std::to_string(static_cast<int>(x)) + ", y " + std::to_string(static_cast<int>(feet));
        return false;
    }
    // Facing right from x 640, half of the remaining 44 is 22, which is below 80, so d becomes 58
    // and the landing is at x 698.
    float d = facingRight ? (720.0f - (x + 36.0f)) / 2.0f : (x - 36.0f) / 2.0f;
    if (d < 80.0f) d += 36.0f;
    const float landX = x + d * sign;
    const float top = std::floor(shape->box.getMaxY());
    for (const Shape& platform : section) {
        if (platform.useType == 1 && platform.box.getMaxY() == top && landX >= platform.box.getMinX() &&
            landX <= platform.box.getMaxX()) {
            return true;
        }
    }
    why = "the big jump lands at x " + std::to_string(static_cast<int>(landX)) + " beside the platform";
    return false;
}

} // namespace testsupport
