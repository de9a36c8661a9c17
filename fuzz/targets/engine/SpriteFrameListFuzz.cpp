// A sprite-sheet frame list as the file the sprite-frame cache loads; a refused list must leave
// the cache empty, and the cache is emptied again after each input.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/engine/TempDir.h"

#include "engine/files/FileUtils.h"
#include "engine/widgets/SpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

// Relative to the search path "res"; writing, loading and the loaded check all use this one name.
const char* const kListName = "ui/frames.plist";

std::unique_ptr<testsupport::TempDir>& assetRoot()
{
    static std::unique_ptr<testsupport::TempDir> root;
    return root;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    assetRoot() = std::make_unique<testsupport::TempDir>();
    // Needed before the first input, since an output stream does not create missing folders.
    std::filesystem::create_directories(assetRoot()->path() + "res/ui");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetRoot()->path());
    files->setSearchPaths({"res"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The cache loads by file name, so the input has to be on disk first; each input replaces the
    // one before.
    fuzzsupport::writeFile(assetRoot()->path() + "res/" + kListName, fuzzsupport::textOf(data, size));
    fuzzsupport::LiveObjectGuard guard;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const bool loaded = cache->addSpriteFramesWithFile(kListName);
    if (loaded != cache->isSpriteFramesWithFileLoaded(kListName)) fuzzsupport::fail("load result and mark disagree");
    // The count can be tested against 0 only because the previous input ended by emptying the
    // cache.
    if (!loaded && cache->getSpriteFrameCount() != 0) fuzzsupport::fail("a refused list left frames behind");
    // Runs before the guard's destructor counts, so frames the cache still holds are not taken for
    // a leak.
    cache->removeSpriteFrames();
    return 0;
}
