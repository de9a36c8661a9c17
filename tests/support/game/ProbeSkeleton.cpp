/*
 * Keeps a small skeleton as JSON text and feeds it to the global factory, so sprites can be
 * dressed without skeleton files on disk. Loading registers the data under the name "probe", and
 * dressing builds an armature from that name, so loading has to come first.
 */
#include "support/game/ProbeSkeleton.h"

#include "Sprite/SpriteBase.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/factory/Factory.h"

namespace testsupport {

namespace {

// Skeleton files keep the editor's y-down convention; the runtime turns y upwards.
const char* const kProbeSkeleton = R"({"name": "probe", "frameRate": 10, "armature": [
  {"name": "probe_body",
   "bone": [{"name": "root"},
            {"name": "body", "parent": "root", "transform": {"x": 25, "y": -10}},
            {"name": "attPointBone", "parent": "root", "transform": {"x": 30, "y": -50}}],
   "slot": [{"name": "slot_body", "parent": "body"}],
   "skin": [{"slot": [{"name": "slot_body", "display": [{"name": "slot_body", "type": "boundingBox",
                                                       "width": 30, "height": 20}]}]}],
   "animation": [{"name": "wait", "duration": 10, "playTimes": 0},
                 {"name": "once", "duration": 2, "playTimes": 1},
                 {"name": "dead_1_1", "duration": 2, "playTimes": 1}]},
  {"name": "probe_weapon",
   "bone": [{"name": "root"}],
   "animation": [{"name": "wait_1_2", "duration": 2, "playTimes": 1},
                 {"name": "wait_1_3", "duration": 2, "playTimes": 1}]},
  {"name": "probe_bare",
   "bone": [{"name": "root"}, {"name": "attPointBone", "parent": "root", "transform": {"x": 30, "y": -50}}],
   "animation": [{"name": "wait", "duration": 10, "playTimes": 0}]}]})";

} // namespace

// Durations count frames at a rate of 10 per second: 2 frames last 0.2 s, and the 10 frames of
// "wait" make a loop of one second.
bool loadProbeSkeleton()
{
    return skeleton::Factory::getInstance()->parseSkeletonData(kProbeSkeleton, "probe") != nullptr;
}

bool dressWithProbe(SpriteBase* sprite, const std::string& name)
{
    // The name picks one of the armatures within the "probe" data. A failed build returns before
    // the sprite is touched, so it keeps whatever it had.
    skeleton::ArmatureDisplay* display = skeleton::Factory::getInstance()->buildArmatureDisplay(name, "probe");
    if (!display) return false;
    sprite->addChild(display);
    sprite->setArmature(display->getArmature());
    // A step of zero seconds updates the armature at once without playing any time, so a test need
    // not run a frame first.
    display->getArmature()->advanceTime(0.0f);
    return true;
}

} // namespace testsupport
