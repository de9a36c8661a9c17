#pragma once

#include "skeleton/data/SkeletonData.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <vector>

namespace skeleton {

// Reads a skeleton file "<name>_ske.json" of our JSON subset of the common editor export:
// {"name", "frameRate", "armature": [{"name", "frameRate", "bone": [{"name", "parent",
// "length", "transform"}], "slot": [{"name", "parent", "displayIndex", "z"}], "skin": [{"name",
// "slot": [{"name", "display": [{"name", "type", "path", "subType", "width", "height",
// "vertices", "transform"}]}]}], "animation": [...], "defaultActions": [{"gotoAndPlay"}]}]}.
// Positions are y-down in the file and y-up once read; `scale` multiplies every length.
class SkeletonDataParser {
public:
    // Caps, which keep reading a file and building and advancing its armatures within bounds: a
    // larger text is refused unread; a file with more armatures, or an armature with more bones,
    // slots or displays in one skin slot, is refused (putting bones after their parents takes up
    // to bones squared steps; every advance walks every bone and slot). JSON nesting is not
    // capped: the text is parsed without recursion. Animations have their own caps
    // (AnimationDataParser). A frame rate that is not above 0 and at most kMaxFrameRate reads as
    // the default 24: a frame of an animation may not be shorter than a millisecond, so that the
    // runtime's count of loops per advance stays within an int.
    static constexpr std::size_t kMaxTextBytes = 1024u * 1024u;
    static constexpr float kMaxFrameRate = 1000.0f;
    static constexpr std::size_t kMaxArmatures = 64;
    static constexpr std::size_t kMaxBones = 1024;
    static constexpr std::size_t kMaxSlots = 1024;
    static constexpr std::size_t kMaxDisplays = 256;

    // A new data set with one reference owned by the caller, or null with `error` set.
    static SkeletonData* parse(const std::string& text, float scale, std::string& error);

private:
    static std::unique_ptr<ArmatureData> readArmature(const rapidjson::Value& value, float frameRate, float scale,
                                                      std::string& error);
    static bool readBones(const rapidjson::Value& value, ArmatureData& armature, float scale, std::string& error);
    static bool readSlots(const rapidjson::Value& value, ArmatureData& armature, std::string& error);
    static bool readSkins(const rapidjson::Value& value, ArmatureData& armature, float scale, std::string& error);
    static DisplayData readDisplay(const rapidjson::Value& value, float scale);
    static bool readAnimations(const rapidjson::Value& value, ArmatureData& armature, float scale,
                               std::string& error);
};

} // namespace skeleton
