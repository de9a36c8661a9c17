/*
 * Assembles the JSON text of a skeleton file from string helpers and gives it to the global
 * skeleton factory. The small helpers write one animation, slot or armature each, and skeletonText
 * joins them into a single document. They return complete JSON objects without a trailing comma,
 * so the joining code has to place the separators. All durations are in frames of the common frame
 * rate of 10, so 2 frames last 0.2 seconds.
 */
#include "support/game/EnemySkeleton.h"

#include "skeleton/factory/Factory.h"

#include <string>

namespace testsupport {

namespace {

// Skeleton files keep the editor's y-down convention; the runtime turns y upwards.
std::string once(const std::string& name, int frames)
{
    return R"({"name": ")" + name + R"(", "duration": )" + std::to_string(frames) + R"(, "playTimes": 1})";
}

std::string looping(const std::string& name)
{
    // A play count of 0 repeats the animation without end, where `once` writes 1.
    return R"({"name": ")" + name + R"(", "duration": 10, "playTimes": 0})";
}

std::string enemyAnimations()
{
    std::string list;
    for (const char* form : {"1", "2"}) {
        // The form becomes the last part of each name: "move_2_1" turns into "move_2_1_1" for form
        // 1 and "move_2_1_2" for form 2.
        const std::string f = std::string("_") + form;
        for (const char* name : {"wait_1", "waitAtt_1", "move_1", "move_2", "move_3", "move_2_1", "move_2_2"}) {
            list += looping(name + f) + ",";
        }
        list += once("waitReset_1" + f, 2) + "," + once("enter_1" + f, 5) + "," + once("unattack_1" + f, 2) + "," +
                once("escape_1" + f, 2) + "," + once("dead_25" + f, 2) + ",";
        // The two key frames last 1 and 4 frames and fill the duration of 5. The event sits on the
        // second one, so it fires after 1 frame, at 0.1 seconds.
        list += R"({"name": "attack_1)" + f +
                R"(", "duration": 5, "playTimes": 1, "frame": [{"duration": 1}, {"duration": 4, "events": [{"name": "gunBullet"}]}]},)";
    }
    // Each entry above ends with a comma, and JSON allows none after the last element.
    list.pop_back();
    return list;
}

// The display takes the slot's name. x and y give the centre of the box relative to the slot's
// bone, with y down: a height of 20 at y -50 covers 40 to 60 once y points up.
std::string box(const std::string& slot, int width, int height, int x, int y)
{
    return R"({"name": ")" + slot + R"(", "display": [{"name": ")" + slot +
           R"(", "type": "boundingBox", "width": )" + std::to_string(width) + R"(, "height": )" +
           std::to_string(height) + R"(, "transform": {"x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + "}}]}";
}

std::string effect(const std::string& name)
{
    return R"({"name": ")" + name + R"(", "bone": [{"name": "root"}], "animation": [)" + once("wait_1", 2) + "," +
           once("wait_2", 2) + "]}";
}

std::string deathEffect(const std::string& name, const std::string& animation)
{
    return R"({"name": ")" + name + R"(", "bone": [{"name": "root"}], "animation": [)" + once(animation, 2) + "]}";
}

std::string skeletonText()
{
    // Child bones add their parent's offset: "bulletBone_body01" has (5, -10) under "body" at (0,
    // -40), which makes (5, -50) in the file and (5, 50) in the runtime. "slot_body" is centred on
    // "body", so its height of 80 reaches from 0 to 80.
    const std::string enemy = R"({"name": "enemy_probe",
   "bone": [{"name": "root"},
            {"name": "body", "parent": "root", "transform": {"y": -40}},
            {"name": "touBone", "parent": "root", "transform": {"y": -90}},
            {"name": "gun", "parent": "root", "transform": {"x": 10, "y": -60}},
            {"name": "attBone", "parent": "root", "transform": {"x": 10, "y": -60}},
            {"name": "attBone2", "parent": "root", "transform": {"x": 10, "y": -60}},
            {"name": "attPointBone", "parent": "root", "transform": {"x": 30, "y": -60}},
            {"name": "attPointBone2", "parent": "root", "transform": {"x": 30, "y": -70}},
            {"name": "bulletBone", "parent": "body"},
            {"name": "bulletBone_body01", "parent": "body", "transform": {"x": 5, "y": -10}}],
   "slot": [{"name": "slot_body", "parent": "body"}],
   "skin": [{"slot": [)" + box("slot_body", 40, 80, 0, 0) + R"(]}],
   "animation": [)" + enemyAnimations() + "]}";
    const std::string bare = R"({"name": "enemy_probe_bare",
   "bone": [{"name": "root"}, {"name": "body", "parent": "root", "transform": {"y": -40}}],
   "slot": [{"name": "slot_body", "parent": "body"}],
   "skin": [{"slot": [)" + box("slot_body", 40, 80, 0, 0) + R"(]}],
   "animation": [)" + looping("waitAtt_1_1") + "]}";
    // The head bones have no offset of their own, so the three boxes are spread out by their
    // display transforms alone. The body box, 60 high and centred at y -30, covers 0 to 60
    // upwards.
    const std::string shield = R"({"name": "magic_hudun",
   "bone": [{"name": "root"}, {"name": "hudun_1", "parent": "root"},
            {"name": "head1", "parent": "hudun_1"}, {"name": "head2", "parent": "hudun_1"},
            {"name": "head3", "parent": "hudun_1"},
            {"name": "hd1", "parent": "root"}, {"name": "hd2", "parent": "root"}, {"name": "hd3", "parent": "root"}],
   "slot": [{"name": "slot_body", "parent": "root"}, {"name": "head1", "parent": "head1"},
            {"name": "head2", "parent": "head2"}, {"name": "head3", "parent": "head3"}],
   "skin": [{"slot": [)" + box("slot_body", 120, 60, 0, -30) + "," + box("head1", 20, 20, -40, -50) + "," +
                             box("head2", 20, 20, 0, -50) + "," + box("head3", 20, 20, 40, -50) + R"(]}],
   "animation": [)" + once("shield_3_1", 2) + "," + looping("shield_3_2") + "," + once("shield_3_3", 2) + "]}";
    return R"({"name": "enemy_probe", "frameRate": 10, "armature": [)" + enemy + "," + bare + "," + shield + "," +
           effect("shanxian_1") + "," + effect("shanxian_2") + "," + effect("beiji") + "," +
           deathEffect("electric_10001", "deadMove_15_1") + "," + deathEffect("burn_10001", "deadMove_17_1") + "," +
           deathEffect("broken_10001", "deadMove_19_1") + "]}";
}

} // namespace

bool loadEnemySkeleton()
{
    return skeleton::Factory::getInstance()->parseSkeletonData(skeletonText(), "enemy_probe") != nullptr;
}

} // namespace testsupport
