#pragma once

#include "skeleton/armature/SlotDisplay.h"
#include "skeleton/factory/AnimationStatePool.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace skeleton {

class AnimationState;
class Armature;
class ArmatureDisplay;
struct DisplayData;
class SkeletonData;
class Slot;
class TextureAtlasData;
struct TextureData;

// A factory holds loaded skeleton and texture data by name, builds armatures from them and swaps
// slot displays between data sets. The runtime's shared factory (getInstance) also keeps the
// object pool every animation draws from; a screen may own a factory of its own besides it, whose
// data leave with it. Data lives in a factory until it is removed or the factory goes; armatures
// built from it keep what they use.
class Factory {
public:
    static Factory* getInstance();
    Factory() = default;
    // Drops the data it holds (live armatures keep what they use) and its pooled objects.
    ~Factory();
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;
    // Drops all data and pooled objects and turns the name search off, as in a fresh process.
    void resetForTest();

    // Parses skeleton data and holds it under `name` (the data's own name when empty). A name
    // that is already loaded keeps its data and the text is not read. Returns the data (owned
    // by the factory) or null after one log line.
    SkeletonData* parseSkeletonData(const std::string& text, const std::string& name = "", float scale = 1.0f);
    // Parses texture-atlas data and adds it under `name` (which may be empty; one name may hold
    // several atlases). An atlas of the same file (or the same name and image) already under
    // that name is kept instead. Returns the atlas (owned by the factory) or null after a log line.
    TextureAtlasData* parseTextureAtlasData(const std::string& text, const std::string& name = "", float scale = 1.0f,
                                            const std::string& sourcePath = "");

    // The same from a file looked up through the engine's search paths; the name must be a plain
    // relative one (no "..", not absolute). A missing, refused or bad file loads nothing and logs
    // one line.
    SkeletonData* loadSkeletonData(const std::string& filePath, const std::string& name = "", float scale = 1.0f);
    TextureAtlasData* loadTextureAtlasData(const std::string& filePath, const std::string& name = "",
                                           float scale = 1.0f);

    // Owned by the factory, or null.
    SkeletonData* getSkeletonData(const std::string& name) const;
    // The atlases under that name, in load order; owned by the factory.
    std::vector<TextureAtlasData*> getTextureAtlasData(const std::string& name) const;
    // Removing releases the factory's reference: the data goes unless live armatures hold it.
    void removeSkeletonData(const std::string& name);
    void removeTextureAtlasData(const std::string& name);
    void clear();
    // The data sets held: skeleton data and texture atlases.
    std::size_t getDataSetCount() const;

    // With the name search on, building an armature without a data-set name looks through
    // every loaded data set, and textures are also looked for in every atlas flagged for it.
    bool getAutoSearch() const { return _autoSearch; }
    void setAutoSearch(bool autoSearch) { _autoSearch = autoSearch; }

    // Builds the armature of that name from `dataName` (empty: the data set named like the
    // armature, then, with the name search on, every data set in load order), dressed in
    // `skinName` (empty: the first skin) with textures from `atlasName` (empty: the data set's
    // name). Returns an autoreleased armature, or null after a log line.
    Armature* buildArmature(const std::string& armatureName, const std::string& dataName = "",
                            const std::string& skinName = "", const std::string& atlasName = "");

    // buildArmature, wrapped in a display node that owns the armature; autoreleased, or null.
    ArmatureDisplay* buildArmatureDisplay(const std::string& armatureName, const std::string& dataName = "",
                                          const std::string& skinName = "", const std::string& atlasName = "");

    // Puts the display `displayName` of slot `slotName` of armature `armatureName` in data set
    // `dataName` into `slot` at `displayIndex` (-1: the index shown). False, with a log line,
    // when any of them is missing.
    bool replaceSlotDisplay(const std::string& dataName, const std::string& armatureName, const std::string& slotName,
                            const std::string& displayName, Slot* slot, int displayIndex = -1);

    // Empties the object pool.
    void clearObjectPools() { _statePool.clear(); }
    size_t getPooledObjectCount() const { return _statePool.size(); }
    // The animation's source of states; see AnimationStatePool.
    AnimationState* acquireAnimationState() { return _statePool.acquire(); }
    void recycleAnimationState(AnimationState* state) { _statePool.recycle(state); }

private:
    static bool readFile(const std::string& filePath, const char* kind, std::size_t maxBytes, std::string& text);
    SkeletonData* findArmatureData(const std::string& armatureName, const std::string& dataName) const;
    SlotDisplay makeSlotDisplay(const DisplayData& display, const std::string& dataName,
                                const std::string& atlasName) const;
    const TextureData* findTexture(const std::string& textureName, const std::string& atlasName,
                                   std::string& foundUnder) const;

    std::vector<std::string> _skeletonOrder;
    std::unordered_map<std::string, SkeletonData*> _skeletons;
    std::vector<std::string> _atlasOrder;
    std::unordered_map<std::string, std::vector<TextureAtlasData*>> _atlases;
    AnimationStatePool _statePool;
    bool _autoSearch = false;
};

} // namespace skeleton
