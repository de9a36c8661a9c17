/*
 * Turns sprite-sheet frame lists into SpriteFrame objects and keeps them by name. Loading parses
 * the plist, checks its frame map and format, settles the texture path, then builds and stores a
 * frame for each entry that is a map. The plist is marked as loaded only after that, so a failed
 * read can be tried again. Each name holds its own reference to its frame, so a frame stored under
 * an alias as well is released once per name.
 */
#include "engine/widgets/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/widgets/PlistParser.h"
#include "engine/widgets/SpriteFrame.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Numbers of a "{a,b}" or "{{a,b},{c,d}}" text, in order.
std::vector<float> numbersOf(const std::string& text)
{
    // Any character that cannot belong to a number separates, so "{{2,3},{40,50}}" gives 2, 3, 40,
    // 50. A run such as "},{" adds nothing because current is empty by then.
    std::vector<float> numbers;
    std::string current;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E') {
            current += c;
        } else if (!current.empty()) {
            numbers.push_back(std::strtof(current.c_str(), nullptr));
            current.clear();
        }
    }
    // A text that ends in a digit has no separator after it to push its last number.
    if (!current.empty()) numbers.push_back(std::strtof(current.c_str(), nullptr));
    return numbers;
}

Rect rectFromString(const std::string& text)
{
    const std::vector<float> n = numbersOf(text);
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

Vec2 pointFromString(const std::string& text)
{
    const std::vector<float> n = numbersOf(text);
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

// A text with fewer than two numbers gives a zero size, which SpriteFrame then replaces with the
// rectangle's size.
Size sizeFromString(const std::string& text)
{
    const Vec2 p = pointFromString(text);
    return Size(p.x, p.y);
}

// A missing key yields the shared null value, so callers can chain a conversion without a test.
// The reference points into the map otherwise, and lasts only as long as the entry does.
const Value& member(const ValueMap& map, const char* key)
{
    const auto found = map.find(key);
    return found == map.end() ? Value::Null : found->second;
}

// Keeps the slash so a file name can be appended: "ui/icons.plist" gives "ui/", and a bare name
// gives an empty folder.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

SpriteFrame* frameFromEntry(const ValueMap& entry, int format, const std::string& textureFile)
{
    // Format 0 stores plain number fields and no rotation. The original size loses its sign, so
    // -40 is taken as 40.
    if (format == 0) {
        const Rect rect(member(entry, "x").asFloat(), member(entry, "y").asFloat(), member(entry, "width").asFloat(),
                        member(entry, "height").asFloat());
        const Vec2 offset(member(entry, "offsetX").asFloat(), member(entry, "offsetY").asFloat());
        const Size original(std::abs(member(entry, "originalWidth").asFloat()),
                            std::abs(member(entry, "originalHeight").asFloat()));
        return SpriteFrame::create(textureFile, rect, false, offset, original);
    }
    // These two formats share their text fields; the rotated flag is read only for format 2.
    if (format == 1 || format == 2) {
        return SpriteFrame::create(textureFile, rectFromString(member(entry, "frame").asString()),
                                   format == 2 && member(entry, "rotated").asBool(),
                                   pointFromString(member(entry, "offset").asString()),
                                   sizeFromString(member(entry, "sourceSize").asString()));
    }
    // Format 3.
    const Size spriteSize = sizeFromString(member(entry, "spriteSize").asString());
    Rect rect = rectFromString(member(entry, "textureRect").asString());
    // The position comes from textureRect, but a nonzero spriteSize wins for the size:
    // "{{2,3},{40,50}}" with "{38,48}" gives 38 × 48 at (2, 3).
    rect.size = spriteSize == Size::ZERO ? rect.size : spriteSize;
    return SpriteFrame::create(textureFile, rect, member(entry, "textureRotated").asBool(),
                               pointFromString(member(entry, "spriteOffset").asString()),
                               sizeFromString(member(entry, "spriteSourceSize").asString()));
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    // Lives as long as the process, as the director does: destroyed at exit, its map would drop the
    // frames it retains without releasing them.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return addSpriteFramesWithFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    // The mark is the plist path alone, whatever texture file was passed when it was loaded.
    if (_loadedLists.count(plist)) return true;
    Value document;
    if (!PlistParser::parseFile(plist, document)) return false; // the parser logged why
    // root, frames and metadata are references into document, which has to stay alive until the
    // frames are built.
    const ValueMap& root = document.asValueMap();
    const Value& frames = member(root, "frames");
    if (frames.getType() != Value::Type::MAP) {
        ENGINE_TRACE("SpriteFrameCache: %s has no frame list", plist.c_str());
        return false;
    }
    const ValueMap& metadata = member(root, "metadata").asValueMap();
    const int format = member(metadata, "format").asInt();
    if (format < 0 || format > 3) {
        ENGINE_TRACE("SpriteFrameCache: %s has unknown format %d", plist.c_str(), format);
        return false;
    }
    std::string texture = textureFile;
    if (texture.empty()) {
        const std::string named = member(metadata, "textureFileName").asString();
        if (!named.empty()) {
            texture = folderOf(plist) + named;
        } else {
            // Only the last extension is replaced: "ui/icons.plist" becomes "ui/icons.png".
            const size_t dot = plist.rfind('.');
            texture = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        }
    }
    addFramesFromDictionary(frames.asValueMap(), format, texture);
    _loadedLists.insert(plist);
    return true;
}

void SpriteFrameCache::addFramesFromDictionary(const ValueMap& frames, int format, const std::string& textureFile)
{
    for (const auto& [name, entry] : frames) {
        if (entry.getType() != Value::Type::MAP) continue;
        const ValueMap& fields = entry.asValueMap();
        SpriteFrame* frame = frameFromEntry(fields, format, textureFile);
        addSpriteFrame(frame, name);
        // Aliases are further names for the same frame object, not copies.
        if (format == 3) {
            for (const Value& alias : member(fields, "aliases").asValueVector()) addSpriteFrame(frame, alias.asString());
        }
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _loadedLists.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame || name.empty()) return;
    // The lookup creates a null slot for a new name, so adding and replacing take the same path.
    SpriteFrame*& slot = _frames[name];
    assignRetained(slot, frame);
}

SpriteFrame* SpriteFrameCache::registerSpriteFrame(const std::string& name, const Size& size,
                                                   const std::string& textureFile)
{
    SpriteFrame* frame = SpriteFrame::create(textureFile.empty() ? name : textureFile,
                                             Rect(0.0f, 0.0f, size.width, size.height));
    addSpriteFrame(frame, name);
    return frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    const auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    const auto found = _frames.find(name);
    if (found == _frames.end()) return;
    // Released before the erase, while the iterator is still valid. If the cache held the last
    // reference, the frame is destroyed here.
    found->second->release();
    _frames.erase(found);
}

void SpriteFrameCache::removeSpriteFrames()
{
    for (auto& [name, frame] : _frames) frame->release();
    _frames.clear();
    // Left in place, the marks would make a later load return true without refilling the emptied
    // map.
    _loadedLists.clear();
}

} // namespace engine
