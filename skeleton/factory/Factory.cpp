/*
 * Loads skeleton and atlas data, keeps it under names and builds armatures from it. Loading goes
 * from file to text to parser to the maps, and returns the data already held when it finds a
 * match. Building finds the skeleton data that holds the armature, resolves each display of the
 * skin to a texture and hands the lists to the armature. Textures are resolved at that moment, so
 * atlases must be loaded before the build. The order lists hold the same names as the maps and fix
 * the order of automatic searches.
 */
#include "skeleton/factory/Factory.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/data/TextureAtlasData.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/parser/SkeletonDataParser.h"
#include "skeleton/parser/TextureAtlasDataParser.h"

#include <algorithm>

namespace skeleton {

Factory* Factory::getInstance()
{
    // Made on the first call and held by a plain pointer, so its destructor does not run at
    // program exit.
    static Factory* factory = new Factory();
    return factory;
}

Factory::~Factory()
{
    clear();
    clearObjectPools();
}

void Factory::resetForTest()
{
    clear();
    clearObjectPools();
    _autoSearch = false;
}

SkeletonData* Factory::parseSkeletonData(const std::string& text, const std::string& name, float scale)
{
    // A name already in use returns the loaded data without parsing, so the new text and scale
    // have no effect.
    if (!name.empty()) {
        if (SkeletonData* loaded = getSkeletonData(name)) return loaded;
    }
    std::string error;
    SkeletonData* data = SkeletonDataParser::parse(text, scale, error);
    if (!data) {
        ENGINE_TRACE("skeleton data \"%s\" not loaded: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    // The caller's name wins over the one inside the data.
    const std::string key = name.empty() ? data->getName() : name;
    if (key.empty()) {
        ENGINE_TRACE("skeleton data not loaded: it has no name");
        data->release();
        return nullptr;
    }
    // Catches a clash that the first check could not see, when the key comes from the data itself.
    // The fresh parse is dropped and the earlier object returned.
    if (SkeletonData* loaded = getSkeletonData(key)) {
        data->release();
        return loaded;
    }
    // The data takes its key as its name, because `buildArmature` uses that name as the default
    // atlas name.
    data->setName(key);
    // The parser's reference passes to the factory here; the caller gets a borrowed pointer.
    _skeletons[key] = data;
    _skeletonOrder.push_back(key);
    return data;
}

TextureAtlasData* Factory::parseTextureAtlasData(const std::string& text, const std::string& name, float scale,
                                                 const std::string& sourcePath)
{
    std::string error;
    TextureAtlasData* atlas = TextureAtlasDataParser::parse(text, scale, error);
    if (!atlas) {
        ENGINE_TRACE("texture data \"%s\" not loaded: %s", sourcePath.empty() ? name.c_str() : sourcePath.c_str(),
                     error.c_str());
        return nullptr;
    }
    atlas->setSourcePath(sourcePath);
    // One name can hold several atlases. The entry is created only after a successful parse, so a
    // failed load leaves no empty list behind.
    auto& list = _atlases[name];
    for (TextureAtlasData* loaded : list) {
        // Empty paths are left out, or any two atlases parsed from text under one name would count
        // as the same file.
        const bool sameFile = !sourcePath.empty() && loaded->getSourcePath() == sourcePath;
        const bool sameImage = loaded->getName() == atlas->getName() && loaded->getImagePath() == atlas->getImagePath();
        if (sameFile || sameImage) {
            atlas->release();
            return loaded;
        }
    }
    // Must come before the push: an empty list means the name is new, so it enters the order list
    // just once.
    if (list.empty()) _atlasOrder.push_back(name);
    list.push_back(atlas);
    return atlas;
}

bool Factory::readFile(const std::string& filePath, const char* kind, std::size_t maxBytes, std::string& text)
{
    // Resource names are built from table data: only plain relative names below the search paths.
    if (!engine::FileUtils::isSafeRelativePath(filePath)) {
        ENGINE_TRACE("%s file \"%s\" refused: not a plain relative name", kind, filePath.c_str());
        return false;
    }
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(filePath);
    if (fullPath.empty()) {
        ENGINE_TRACE("%s file \"%s\" not found", kind, filePath.c_str());
        return false;
    }
    return files->getStringFromFile(fullPath, text, maxBytes);
}

SkeletonData* Factory::loadSkeletonData(const std::string& filePath, const std::string& name, float scale)
{
    // Checked before the file is touched. Without a name, the file is read and parsed before a
    // duplicate can be noticed.
    if (!name.empty()) {
        if (SkeletonData* loaded = getSkeletonData(name)) return loaded;
    }
    std::string text;
    if (!readFile(filePath, "skeleton", SkeletonDataParser::kMaxTextBytes, text)) return nullptr;
    return parseSkeletonData(text, name, scale);
}

TextureAtlasData* Factory::loadTextureAtlasData(const std::string& filePath, const std::string& name, float scale)
{
    // Compares the path as the caller wrote it, which is also what gets stored as the source path.
    // The same file under a different name is loaded again as a separate atlas.
    for (TextureAtlasData* loaded : getTextureAtlasData(name)) {
        if (loaded->getSourcePath() == filePath) return loaded;
    }
    std::string text;
    if (!readFile(filePath, "texture", TextureAtlasDataParser::kMaxTextBytes, text)) return nullptr;
    return parseTextureAtlasData(text, name, scale, filePath);
}

SkeletonData* Factory::getSkeletonData(const std::string& name) const
{
    const auto found = _skeletons.find(name);
    return found == _skeletons.end() ? nullptr : found->second;
}

std::vector<TextureAtlasData*> Factory::getTextureAtlasData(const std::string& name) const
{
    const auto found = _atlases.find(name);
    // Returns a copy of the list, but its atlases are not retained: removing the name may free
    // them.
    return found == _atlases.end() ? std::vector<TextureAtlasData*>() : found->second;
}

void Factory::removeSkeletonData(const std::string& name)
{
    const auto found = _skeletons.find(name);
    if (found == _skeletons.end()) return;
    SkeletonData* data = found->second;
    _skeletons.erase(found);
    // `clear` passes a reference to the last entry of this very list, so `name` must not be read
    // after this erase.
    _skeletonOrder.erase(std::remove(_skeletonOrder.begin(), _skeletonOrder.end(), name), _skeletonOrder.end());
    data->release();
}

void Factory::removeTextureAtlasData(const std::string& name)
{
    const auto found = _atlases.find(name);
    if (found == _atlases.end()) return;
    std::vector<TextureAtlasData*> list;
    // Erasing the entry destroys its list, so the pointers are moved out first to be released
    // afterwards.
    list.swap(found->second);
    _atlases.erase(found);
    _atlasOrder.erase(std::remove(_atlasOrder.begin(), _atlasOrder.end(), name), _atlasOrder.end());
    for (TextureAtlasData* atlas : list) atlas->release();
}

std::size_t Factory::getDataSetCount() const
{
    std::size_t count = _skeletons.size();
    // Counts atlases, not names: two skeletons and one name with three atlases give 5.
    for (const auto& entry : _atlases) count += entry.second.size();
    return count;
}

void Factory::clear()
{
    while (!_skeletonOrder.empty()) removeSkeletonData(_skeletonOrder.back());
    while (!_atlasOrder.empty()) removeTextureAtlasData(_atlasOrder.back());
}

SkeletonData* Factory::findArmatureData(const std::string& armatureName, const std::string& dataName) const
{
    // A given data name confines the search to that data, with no fallback even when automatic
    // search is on.
    if (!dataName.empty()) {
        SkeletonData* data = getSkeletonData(dataName);
        return data && data->getArmature(armatureName) ? data : nullptr;
    }
    // Otherwise data named like the armature comes first, and then, only with automatic search,
    // the rest in load order.
    SkeletonData* named = getSkeletonData(armatureName);
    if (named && named->getArmature(armatureName)) return named;
    if (!_autoSearch) return nullptr;
    for (const std::string& name : _skeletonOrder) {
        SkeletonData* data = getSkeletonData(name);
        // No null check is needed, because names enter and leave the order list and the map
        // together.
        if (data->getArmature(armatureName)) return data;
    }
    return nullptr;
}

Armature* Factory::buildArmature(const std::string& armatureName, const std::string& dataName,
                                 const std::string& skinName, const std::string& atlasName)
{
    SkeletonData* owner = findArmatureData(armatureName, dataName);
    if (!owner) {
        ENGINE_TRACE("no loaded skeleton data holds the armature \"%s\"", armatureName.c_str());
        return nullptr;
    }
    const ArmatureData* data = owner->getArmature(armatureName);
    const SkinData* skin = data->getSkin(skinName);
    // Without an atlas name, textures are looked up under the name of the skeleton data.
    const std::string& atlas = atlasName.empty() ? owner->getName() : atlasName;
    std::vector<std::vector<SlotDisplay>> displays;
    for (const SlotData& slot : data->getSlots()) {
        std::vector<SlotDisplay> list;
        const std::vector<DisplayData>* skinDisplays = skin ? skin->getDisplays(slot.name) : nullptr;
        if (skinDisplays) {
            for (const DisplayData& display : *skinDisplays) list.push_back(makeSlotDisplay(display, owner->getName(), atlas));
        }
        // A slot the skin does not cover still gets an empty list, so that list positions match
        // slot positions. With displays for the first and third of three slots, the third slot's
        // list stays at index 2.
        displays.push_back(std::move(list));
    }
    Armature* armature = Armature::create(owner, data, std::move(displays));
    // The armature lives until the pool drains unless someone retains it, as
    // `ArmatureDisplay::create` does.
    armature->autorelease();
    return armature;
}

ArmatureDisplay* Factory::buildArmatureDisplay(const std::string& armatureName, const std::string& dataName,
                                               const std::string& skinName, const std::string& atlasName)
{
    Armature* armature = buildArmature(armatureName, dataName, skinName, atlasName);
    return armature ? ArmatureDisplay::create(armature) : nullptr;
}

bool Factory::replaceSlotDisplay(const std::string& dataName, const std::string& armatureName,
                                 const std::string& slotName, const std::string& displayName, Slot* slot,
                                 int displayIndex)
{
    if (!slot) return false;
    // The names say where the new display comes from, not where `slot` belongs, so a slot can take
    // a display from another armature. Nothing is searched automatically for the data: it must be
    // loaded under exactly this name.
    const SkeletonData* data = getSkeletonData(dataName);
    const ArmatureData* armature = data ? data->getArmature(armatureName) : nullptr;
    const SkinData* skin = armature ? armature->getSkin("") : nullptr;
    const DisplayData* display = skin ? skin->getDisplay(slotName, displayName) : nullptr;
    if (!display) {
        ENGINE_TRACE("no display \"%s\" in slot \"%s\" of armature \"%s\" in data \"%s\"", displayName.c_str(),
                     slotName.c_str(), armatureName.c_str(), dataName.c_str());
        return false;
    }
    // The data name doubles as the atlas name, so its own atlases are tried first.
    slot->replaceDisplay(makeSlotDisplay(*display, dataName, dataName), displayIndex);
    return true;
}

SlotDisplay Factory::makeSlotDisplay(const DisplayData& display, const std::string& dataName,
                                     const std::string& atlasName) const
{
    SlotDisplay slotDisplay;
    slotDisplay.data = display;
    slotDisplay.dataName = dataName;
    // The display's own size stands for other types and for images whose texture is not found; a
    // found texture replaces it with its content size. In the not-found case the texture and atlas
    // names also stay unset.
    slotDisplay.width = display.width;
    slotDisplay.height = display.height;
    if (display.type != DisplayType::Image) return slotDisplay;
    std::string foundUnder;
    if (const TextureData* texture = findTexture(display.getTextureName(), atlasName, foundUnder)) {
        slotDisplay.textureName = texture->name;
        slotDisplay.atlasName = foundUnder;
        slotDisplay.width = texture->contentWidth;
        slotDisplay.height = texture->contentHeight;
    }
    return slotDisplay;
}

const TextureData* Factory::findTexture(const std::string& textureName, const std::string& atlasName,
                                        std::string& foundUnder) const
{
    // Looks under the requested name first, then among the atlases loaded without a name. Within a
    // list the one loaded first wins.
    for (const std::string& name : {atlasName, std::string()}) {
        const auto found = _atlases.find(name);
        if (found == _atlases.end()) continue;
        for (const TextureAtlasData* atlas : found->second) {
            if (const TextureData* texture = atlas->getTexture(textureName)) {
                // This is the name the atlas is filed under, which can differ from the atlas's own
                // name. It is left unchanged when nothing is found.
                foundUnder = name;
                return texture;
            }
        }
    }
    // The wider search needs two switches: the factory's here and the atlas's own below.
    if (!_autoSearch) return nullptr;
    for (const std::string& name : _atlasOrder) {
        // `at` finds every name, since an atlas name leaves the order list and the map in the same
        // call.
        for (const TextureAtlasData* atlas : _atlases.at(name)) {
            if (!atlas->getAutoSearch()) continue;
            if (const TextureData* texture = atlas->getTexture(textureName)) {
                foundUnder = name;
                return texture;
            }
        }
    }
    return nullptr;
}

} // namespace skeleton
