#pragma once

#include <string>

class SpriteBase;

namespace testsupport {

// Skeleton data "probe" in the global skeleton factory:
// - "probe_body": bones "body" at (25, 10) holding the slot "slot_body" (a box of 30 x 20, so
//   x 10..40 and y 0..20), "attPointBone" at (30, 50); animations "wait" (looping), "once"
//   (0.2 s, one play) and "dead_1_1" (0.2 s, one play);
// - "probe_bare": the bones but no "slot_body";
// - "probe_weapon": a weapon display with "wait_1_2" and "wait_1_3" (0.2 s, one play each).
// False when the data cannot be parsed.
bool loadProbeSkeleton();
// Builds the armature `name` of the probe data, adds its display as a child of `sprite` and lets
// the sprite hold it; false when it cannot be built.
bool dressWithProbe(SpriteBase* sprite, const std::string& name = "probe_body");

} // namespace testsupport
