/*
 * Builds a SkeletonData from the text of a skeleton file, all or nothing: the first refused
 * armature, bone, slot, skin or animation ends the read with null and an error text. Each armature
 * is read in a fixed order, bones first, because slots and animation timelines look their bones up
 * by name in the armature built so far. Bones are sorted so that parents precede children, and
 * slots by drawing order, before they are added. Counts are checked against the class limits
 * before the lists are walked, and positions and lengths are scaled while reading.
 */
#include "skeleton/parser/SkeletonDataParser.h"

#include "skeleton/parser/AnimationDataParser.h"
#include "skeleton/parser/JsonValues.h"

#include "engine/base/JsonText.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace skeleton {

namespace {

constexpr float kDefaultFrameRate = 24.0f;

// The frame rate of `owner` ("frameRate"), or `fallback` when it is missing or out of range.
float frameRateOf(const rapidjson::Value& owner, float fallback)
{
    const float rate = json::getFloat(owner, "frameRate", fallback);
    return rate > 0.0f && rate <= SkeletonDataParser::kMaxFrameRate ? rate : kDefaultFrameRate;
}

// A bone as read from the file, with a mark that keeps the repeated passes of orderBones from
// adding it twice.
struct RawBone {
    BoneData data;
    bool placed = false;
};

// Orders bones so that every parent comes before its children; false on an unknown parent or a loop.
bool orderBones(std::vector<RawBone>& raw, std::vector<BoneData>& ordered, std::string& error)
{
    std::unordered_map<std::string, size_t> byName;
    for (size_t i = 0; i < raw.size(); ++i) byName[raw[i].data.name] = i;
    for (const RawBone& bone : raw) {
        // Checked before the sort, since a bone with a missing parent would never be placed and
        // would be reported as a loop.
        if (!bone.data.parentName.empty() && byName.count(bone.data.parentName) == 0) {
            error = "bone \"" + bone.data.name + "\" has the unknown parent \"" + bone.data.parentName + "\"";
            return false;
        }
    }
    std::unordered_map<std::string, bool> done;
    // Each pass places the bones whose parent is already placed. For hand (parent arm), arm
    // (parent root), root, the passes place root, then arm, then hand; a file that lists parents
    // first needs one pass. In the worst case there are as many passes as bones, which kMaxBones
    // keeps bounded.
    while (ordered.size() < raw.size()) {
        bool progress = false;
        for (RawBone& bone : raw) {
            if (bone.placed) continue;
            if (!bone.data.parentName.empty() && !done[bone.data.parentName]) continue;
            bone.placed = true;
            done[bone.data.name] = true;
            ordered.push_back(bone.data);
            progress = true;
        }
        // A pass that places nothing leaves the same state for the next one, so it would repeat
        // forever. A bone that names itself as parent ends here too.
        if (!progress) {
            error = "the bones form a loop";
            return false;
        }
    }
    return true;
}

} // namespace

SkeletonData* SkeletonDataParser::parse(const std::string& text, float scale, std::string& error)
{
    // The size is tested on the raw text, before a document tree is built from it.
    if (text.size() > kMaxTextBytes) {
        error = "larger than " + std::to_string(kMaxTextBytes) + " bytes";
        return nullptr;
    }
    rapidjson::Document document;
    if (!engine::JsonText::parse(document, text, "the skeleton file reader") || !document.IsObject()) {
        error = "not a JSON object";
        return nullptr;
    }
    const rapidjson::Value* armatures = json::getArray(document, "armature");
    if (!armatures || armatures->Empty()) {
        error = "no armature";
        return nullptr;
    }
    if (armatures->Size() > kMaxArmatures) {
        error = "more than " + std::to_string(kMaxArmatures) + " armatures";
        return nullptr;
    }
    // This rate is passed down to every armature and used by those that give no "frameRate" of
    // their own.
    const float frameRate = frameRateOf(document, kDefaultFrameRate);
    SkeletonData* data = SkeletonData::create(json::getString(document, "name"), frameRate);
    for (const rapidjson::Value& value : armatures->GetArray()) {
        std::unique_ptr<ArmatureData> armature = readArmature(value, frameRate, scale, error);
        if (!armature) {
            // The half-built data already holds the armatures read before this one; releasing it
            // here keeps a failed read from leaking them. On success the caller receives that
            // reference instead.
            data->release();
            return nullptr;
        }
        data->addArmature(std::move(armature));
    }
    return data;
}

std::unique_ptr<ArmatureData> SkeletonDataParser::readArmature(const rapidjson::Value& value, float frameRate,
                                                               float scale, std::string& error)
{
    const std::string name = json::getString(value, "name");
    if (name.empty()) {
        error = "an armature has no name";
        return nullptr;
    }
    auto armature = std::make_unique<ArmatureData>(name, frameRateOf(value, frameRate));
    // The order matters: readSlots and the animation parser call getBoneIndex, so the bones must
    // be in the armature first. The || chain stops at the first failure, which leaves its error
    // text in place.
    if (!readBones(value, *armature, scale, error) || !readSlots(value, *armature, error) ||
        !readSkins(value, *armature, scale, error) || !readAnimations(value, *armature, scale, error)) {
        return nullptr;
    }
    if (const rapidjson::Value* actions = json::getArray(value, "defaultActions")) {
        for (const rapidjson::Value& action : actions->GetArray()) {
            const std::string play = json::getString(action, "gotoAndPlay");
            // The last action with a "gotoAndPlay" wins. The name is not compared with the
            // animations read above.
            if (!play.empty()) armature->setDefaultAnimation(play);
        }
    }
    // Without such an action the first animation name becomes the default; an armature without
    // animations keeps an empty one.
    if (armature->getDefaultAnimation().empty() && !armature->getAnimationNames().empty()) {
        armature->setDefaultAnimation(armature->getAnimationNames().front());
    }
    return armature;
}

bool SkeletonDataParser::readBones(const rapidjson::Value& value, ArmatureData& armature, float scale,
                                   std::string& error)
{
    const rapidjson::Value* bones = json::getArray(value, "bone");
    if (!bones || bones->Empty()) {
        error = "armature \"" + armature.getName() + "\" has no bone";
        return false;
    }
    if (bones->Size() > kMaxBones) {
        error = "armature \"" + armature.getName() + "\" has more than " + std::to_string(kMaxBones) + " bones";
        return false;
    }
    std::vector<RawBone> raw;
    for (const rapidjson::Value& bone : bones->GetArray()) {
        RawBone entry;
        entry.data.name = json::getString(bone, "name");
        if (entry.data.name.empty()) {
            error = "a bone of armature \"" + armature.getName() + "\" has no name";
            return false;
        }
        entry.data.parentName = json::getString(bone, "parent");
        entry.data.origin = json::readTransform(bone, scale);
        // The length is scaled like the origin, so a bone keeps its proportions at any file scale.
        entry.data.length = json::getFloat(bone, "length", 0.0f) * scale;
        raw.push_back(std::move(entry));
    }
    std::vector<BoneData> ordered;
    if (!orderBones(raw, ordered, error)) return false;
    for (BoneData& bone : ordered) {
        // The parent's index can be looked up here because orderBones put the parent earlier, so
        // it was added in a previous round. Roots get -1. The index must be set before the bone is
        // moved away.
        bone.parentIndex = bone.parentName.empty() ? -1 : armature.getBoneIndex(bone.parentName);
        armature.addBone(std::move(bone));
    }
    return true;
}

bool SkeletonDataParser::readSlots(const rapidjson::Value& value, ArmatureData& armature, std::string& error)
{
    const rapidjson::Value* slots = json::getArray(value, "slot");
    if (!slots) return true;
    if (slots->Size() > kMaxSlots) {
        error = "armature \"" + armature.getName() + "\" has more than " + std::to_string(kMaxSlots) + " slots";
        return false;
    }
    std::vector<SlotData> read;
    for (const rapidjson::Value& slot : slots->GetArray()) {
        SlotData data;
        data.name = json::getString(slot, "name");
        data.boneName = json::getString(slot, "parent");
        data.boneIndex = armature.getBoneIndex(data.boneName);
        // An unknown bone refuses the whole file, so a slot that gets past this has a valid
        // boneIndex.
        if (data.name.empty() || data.boneIndex < 0) {
            error = "slot \"" + data.name + "\" of armature \"" + armature.getName() + "\" has no known bone";
            return false;
        }
        data.displayIndex = json::getInt(slot, "displayIndex", 0);
        // A slot without "z" takes its position in the file. With A (no z), B (z 5) and C (no z),
        // the values are 0, 5 and 2, so the order becomes A, C, B.
        data.zOrder = json::getInt(slot, "z", static_cast<int>(read.size()));
        read.push_back(std::move(data));
    }
    // The sort is stable so that slots with equal z keep their file order.
    std::stable_sort(read.begin(), read.end(), [](const SlotData& a, const SlotData& b) { return a.zOrder < b.zOrder; });
    for (SlotData& slot : read) armature.addSlot(std::move(slot));
    return true;
}

bool SkeletonDataParser::readSkins(const rapidjson::Value& value, ArmatureData& armature, float scale,
                                   std::string& error)
{
    const rapidjson::Value* skins = json::getArray(value, "skin");
    if (!skins) return true;
    for (const rapidjson::Value& skin : skins->GetArray()) {
        auto data = std::make_unique<SkinData>(json::getString(skin, "name"));
        if (const rapidjson::Value* slots = json::getArray(skin, "slot")) {
            for (const rapidjson::Value& slot : slots->GetArray()) {
                std::vector<DisplayData> displays;
                if (const rapidjson::Value* list = json::getArray(slot, "display")) {
                    // The limit holds for each slot of a skin separately, not for the skin's
                    // total.
                    if (list->Size() > kMaxDisplays) {
                        error = "a skin slot of armature \"" + armature.getName() + "\" has more than " +
                                std::to_string(kMaxDisplays) + " displays";
                        return false;
                    }
                    for (const rapidjson::Value& display : list->GetArray()) displays.push_back(readDisplay(display, scale));
                }
                // A slot entry without a "display" array is still added, with an empty list. Its
                // name is not checked against the armature's slots.
                data->addDisplays(json::getString(slot, "name"), std::move(displays));
            }
        }
        armature.addSkin(std::move(data));
    }
    return true;
}

DisplayData SkeletonDataParser::readDisplay(const rapidjson::Value& value, float scale)
{
    DisplayData display;
    display.name = json::getString(value, "name");
    display.path = json::getString(value, "path");
    display.transform = json::readTransform(value, scale);
    const std::string type = json::getString(value, "type", "image");
    // A missing type reads as "image", and so does a type not named here.
    display.type = type == "boundingBox" ? DisplayType::BoundingBox
                   : type == "armature"  ? DisplayType::Armature
                                         : DisplayType::Image;
    display.width = json::getFloat(value, "width", 0.0f) * scale;
    display.height = json::getFloat(value, "height", 0.0f) * scale;
    const rapidjson::Value* vertices = json::getArray(value, "vertices");
    // Needs at least one x, y pair; otherwise the "width" and "height" of the file stand.
    if (display.type == DisplayType::BoundingBox && vertices && vertices->Size() >= 2) {
        // A polygon box: its content is the box around the vertices, centred where that box is.
        float minX = std::numeric_limits<float>::max(), minY = minX;
        // The limits start inside out, so the first pair read replaces all four.
        float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
        // Values are taken in pairs, and an odd last number is ignored. A pair with a non-number
        // in it is skipped whole, so the pairs after it stay aligned.
        for (rapidjson::SizeType i = 0; i + 1 < vertices->Size(); i += 2) {
            if (!(*vertices)[i].IsNumber() || !(*vertices)[i + 1].IsNumber()) continue;
            const float x = (*vertices)[i].GetFloat() * scale;
            // Turned upwards before the limits are taken, so minY really is the bottom edge in
            // display space.
            const float y = -(*vertices)[i + 1].GetFloat() * scale;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        // Still false when no pair was numeric, which keeps the size read from the file. At scale
        // 1 the vertices 0, 0, 10, 0, 10, 20 give x from 0 to 10 and y from -20 to 0: width 10,
        // height 20, centre (5, -10).
        if (minX <= maxX) {
            display.width = maxX - minX;
            display.height = maxY - minY;
            display.centre = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
        }
    }
    return display;
}

bool SkeletonDataParser::readAnimations(const rapidjson::Value& value, ArmatureData& armature, float scale,
                                        std::string& error)
{
    const rapidjson::Value* animations = json::getArray(value, "animation");
    if (!animations) return true;
    for (const rapidjson::Value& entry : animations->GetArray()) {
        std::unique_ptr<AnimationData> animation = AnimationDataParser::parse(entry, armature, scale, error);
        // The error text was set by the animation parser; one bad animation refuses the whole
        // armature.
        if (!animation) return false;
        armature.addAnimation(std::move(animation));
    }
    return true;
}

} // namespace skeleton
