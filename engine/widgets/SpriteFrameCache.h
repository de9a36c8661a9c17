#pragma once

#include "engine/base/Size.h"
#include "engine/base/Value.h"

#include <map>
#include <set>
#include <string>

namespace engine {

class SpriteFrame;

// The process-wide cache of sprite frames by name, filled from sprite-sheet frame lists (the
// sprite-sheet tool's plist: "frames" by name and "metadata", formats 0 to 3) or registered by
// name in code and tests. Engine thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Reads a frame list; the texture is the metadata's "textureFileName" (beside the plist), or
    // the plist's name with ".png" for ".plist" when the metadata names none. A list already loaded
    // is not read again. False (one log line) when the file is missing or not a frame list.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture file given.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Retained by the cache; replaces a frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Test and code helper: a frame of that size at the origin of a texture named after it (or
    // the given texture). Returns the frame (owned by the cache).
    SpriteFrame* registerSpriteFrame(const std::string& name, const Size& size, const std::string& textureFile = "");

    // Not retained for the caller; null when no frame has that name (an answer, not logged).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame and every loaded-list mark.
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

    // Empty cache, nothing loaded.
    void resetForTest() { removeSpriteFrames(); }

private:
    SpriteFrameCache() = default;
    void addFramesFromDictionary(const ValueMap& frames, int format, const std::string& textureFile);

    std::map<std::string, SpriteFrame*> _frames; // retained
    std::set<std::string> _loadedLists;
};

} // namespace engine
