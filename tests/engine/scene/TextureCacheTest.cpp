/*
 * Checks how long a decoded picture stays in the texture cache, using real PNG files in a
 * temporary directory. A file is written, a sprite is created from its path, and the sprite's size
 * tells whether the file was read or a kept entry was used.
 */
#include "engine/files/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/widgets/PngEncoder.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;
using engine::Sprite;
using engine::TextureCache;

class TextureCacheTest : public testsupport::EngineTest {
protected:
    void TearDown() override
    {
        engine::FileUtils::getInstance()->setWritablePath("");
        EngineTest::TearDown();
    }

    // A transparent picture of that size written to `path`.
    static void writePicture(const std::string& path, uint32_t width, uint32_t height)
    {
        // Four bytes per pixel; the cast comes first so that the product is computed as size_t and
        // not in 32 bits.
        const std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
        const std::vector<uint8_t> png = engine::PngEncoder::encode(rgba, width, height, true);
        // A failed ASSERT returns from this helper only, so the calling test would carry on.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(png, path));
    }
};

TEST_F(TextureCacheTest, APictureRewrittenInPlaceShowsOnlyOnceItsEntryIsRemoved)
{
    testsupport::TempDir dir;
    const std::string path = dir.path() + "shot.png";
    writePicture(path, 4, 3);
    Sprite* first = Sprite::create(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), Size(4, 3));
    EXPECT_TRUE(TextureCache::getInstance()->hasPicture(path));

    // The path is the cache key, so new content under the same path goes unnoticed until the entry
    // is removed.
    writePicture(path, 8, 6);
    EXPECT_EQ(Sprite::create(path)->getContentSize(), Size(4, 3)) << "the kept picture";
    TextureCache::getInstance()->removeTextureForKey(path);
    EXPECT_FALSE(TextureCache::getInstance()->hasPicture(path));
    EXPECT_EQ(Sprite::create(path)->getContentSize(), Size(8, 6)) << "read again";
    EXPECT_EQ(first->getContentSize(), Size(4, 3)) << "a sprite made before keeps its rectangle";
}

TEST_F(TextureCacheTest, AMissingFileKeepsNoEntryAndShowsOnceWritten)
{
    testsupport::TempDir dir;
    const std::string path = dir.path() + "later.png";
    // A missing file still yields a sprite, of size zero. No entry is kept for it, so the next
    // create reads the file.
    EXPECT_EQ(Sprite::create(path)->getContentSize(), Size(0, 0));
    EXPECT_FALSE(TextureCache::getInstance()->hasPicture(path));
    writePicture(path, 2, 5);
    EXPECT_EQ(Sprite::create(path)->getContentSize(), Size(2, 5));
    TextureCache::getInstance()->resetForTest();
    EXPECT_FALSE(TextureCache::getInstance()->hasPicture(path));
}

} // namespace
