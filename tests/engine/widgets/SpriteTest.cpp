/*
 * Checks how frame lists turn into cached sprite frames, and how a sprite takes its size, texture
 * name and frame from that cache or from a picture file. Tests that need files write them into the
 * temporary folder the fixture sets as asset root, then load them through the shared
 * SpriteFrameCache and read the results back. The fixture resets the engine around each test,
 * which the exact frame and object counts here depend on. Failing calls run under a LogCapture,
 * since each is expected to log exactly one line.
 */
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/GLProgramName.h"
#include "engine/widgets/PngEncoder.h"
#include "engine/widgets/SpriteFrame.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "WidgetTestSupport.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

class SpriteTest : public widgettest::WidgetTest {};

// The two frames differ in rotation, trimming and size, so a swap from one to the other shows in
// each value the tests read. role_1.png is trimmed from 32 × 44 to 30 × 40, while role_2.png has
// equal sizes.
const char* const kSheetFormat2 = R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>role_1.png</key><dict>
      <key>frame</key><string>{{2,4},{30,40}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{32,44}</string>
    </dict>
    <key>role_2.png</key><dict>
      <key>frame</key><string>{{40,4},{10,12}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{10,12}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>roles.png</string>
  </dict>
</dict></plist>)";

} // namespace

TEST_F(SpriteTest, FrameListsOfEveryFormatFillTheCache)
{
    writeFile("ui/roles.plist", kSheetFormat2);
    // Carries no metadata at all, so neither a format nor a texture name is given, and its
    // originalWidth is negative.
    writeFile("ui/old.plist", R"(<plist><dict><key>frames</key><dict>
      <key>a.png</key><dict><key>x</key><integer>1</integer><key>y</key><integer>2</integer>
        <key>width</key><integer>3</integer><key>height</key><integer>4</integer>
        <key>offsetX</key><real>0.5</real><key>offsetY</key><real>0</real>
        <key>originalWidth</key><integer>-5</integer><key>originalHeight</key><integer>6</integer></dict>
    </dict></dict></plist>)");
    // The third layout names its keys differently and lists an alias, a second name for the same
    // frame.
    writeFile("ui/new.plist", R"(<plist><dict><key>frames</key><dict>
      <key>b.png</key><dict><key>textureRect</key><string>{{7,8},{9,10}}</string>
        <key>spriteSize</key><string>{9,10}</string><key>spriteOffset</key><string>{0,0}</string>
        <key>spriteSourceSize</key><string>{11,12}</string><key>textureRotated</key><false/>
        <key>aliases</key><array><string>b_alias.png</string></array></dict>
    </dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>)");

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_TRUE(cache->addSpriteFramesWithFile("ui/roles.plist"));
    EXPECT_TRUE(cache->addSpriteFramesWithFile("ui/old.plist"));
    EXPECT_TRUE(cache->addSpriteFramesWithFile("ui/new.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("ui/roles.plist"));

    SpriteFrame* role = cache->getSpriteFrameByName("role_1.png");
    ASSERT_NE(role, nullptr);
    // The list names only roles.png; the folder of the list is put in front of it.
    EXPECT_EQ(role->getTextureFileName(), "ui/roles.png");
    // The rectangle stays 30 × 40 as listed, without swapping width and height for the rotated
    // frame.
    EXPECT_EQ(role->getRect(), Rect(2, 4, 30, 40));
    EXPECT_TRUE(role->isRotated());
    EXPECT_EQ(role->getOffset(), Vec2(1, -1));
    EXPECT_EQ(role->getOriginalSize(), Size(32, 44));

    SpriteFrame* old = cache->getSpriteFrameByName("a.png");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getTextureFileName(), "ui/old.png"); // no metadata: named after the list
    EXPECT_EQ(old->getRect(), Rect(1, 2, 3, 4));
    // The listed width of -5 is read as 5: the sign is dropped.
    EXPECT_EQ(old->getOriginalSize(), Size(5, 6));

    SpriteFrame* modern = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(modern, nullptr);
    EXPECT_EQ(modern->getRect(), Rect(7, 8, 9, 10));
    EXPECT_EQ(modern->getOriginalSize(), Size(11, 12));
    // Compares pointers: the alias leads to the same frame object, not to a copy.
    EXPECT_EQ(cache->getSpriteFrameByName("b_alias.png"), modern);
    // Two from roles.plist, one from old.plist, and b.png with its alias as two entries.
    EXPECT_EQ(cache->getSpriteFrameCount(), 5u);
}

TEST_F(SpriteTest, BadFrameListsFailWithOneLine)
{
    writeFile("notalist.plist", "<plist><dict><key>x</key><integer>1</integer></dict></plist>");
    writeFile("future.plist", "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                              "<key>format</key><integer>9</integer></dict></dict></plist>");
    // Three separate ways to fail: no such file, a readable list without frames, and a format
    // number that is not supported.
    for (const char* file : {"missing.plist", "notalist.plist", "future.plist"}) {
        // Made anew on each pass, so the count of one line holds for each file by itself.
        engine::LogCapture capture;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file)) << file;
        EXPECT_EQ(capture.lines().size(), 1u) << file;
        // A failed list is not remembered as loaded.
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(file));
    }
}

TEST_F(SpriteTest, SpriteShowsAFrameAndSwapsIt)
{
    writeFile("roles.plist", kSheetFormat2);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("roles.plist"));

    Sprite* sprite = Sprite::createWithSpriteFrameName("role_1.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrameName(), "role_1.png");
    EXPECT_EQ(sprite->getTextureName(), "roles.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 44)); // the untrimmed size
    // The texture rectangle is the trimmed 30 × 40, while the content size above it is 32 × 44, so
    // layout does not depend on trimming.
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 4, 30, 40));
    EXPECT_TRUE(sprite->isTextureRectRotated());

    EXPECT_TRUE(sprite->setSpriteFrame("role_2.png"));
    EXPECT_EQ(sprite->getSpriteFrameName(), "role_2.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    EXPECT_FALSE(sprite->isTextureRectRotated());

    // Starts after the successful swap, so the single line counted comes from the failing one.
    engine::LogCapture capture;
    EXPECT_FALSE(sprite->setSpriteFrame("role_9.png"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("role_9.png"));
    // A failed swap changes nothing: name, frame object and size all remain those of role_2.png.
    EXPECT_EQ(sprite->getSpriteFrameName(), "role_2.png");
    EXPECT_EQ(sprite->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName("role_2.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
}

TEST_F(SpriteTest, UnknownFrameNameMakesNoSprite)
{
    engine::LogCapture capture;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SpriteTest, RegisteredFramesOutliveTheCacheEntryWhileShown)
{
    // Taken before the frame and the sprite exist, so the last check proves that both are gone
    // again.
    const long before = engine::Ref::getLiveObjectCount();
    SpriteFrameCache::getInstance()->registerSpriteFrame("icon.png", Size(20, 30));
    Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
    ASSERT_NE(sprite, nullptr);
    // A reference of the test's own, which keeps the sprite alive until the release below.
    sprite->retain();
    EXPECT_EQ(sprite->getContentSize(), Size(20, 30));
    EXPECT_EQ(sprite->getTextureName(), "icon.png");

    // Empties the cache while the sprite still shows the frame; the sprite's own hold must keep
    // the frame valid.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    // Registered with a size only, so the frame covers the whole picture from (0, 0).
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(0, 0, 20, 30));
    sprite->release();
    // Objects still waiting in the pool count as live, so it is drained before comparing.
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(SpriteTest, FileSpriteTakesThePictureSizeFromItsHeader)
{
    // Four bytes for each pixel, 96 in all. Width and height differ so that a mix-up of the two
    // would show.
    const std::vector<uint8_t> png = engine::PngEncoder::encode(std::vector<uint8_t>(6 * 4 * 4, 255), 6, 4);
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(png, dir.path() + "pic.png"));

    Sprite* sprite = Sprite::create("pic.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    EXPECT_EQ(sprite->getTextureName(), "pic.png");
    // A sprite made from a file has no frame, unlike one made from the cache.
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);

    // A picture that is not shipped still makes a sprite, of no size.
    Sprite* missing = Sprite::create("absent.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, RecordsBlendingAndGreyscale)
{
    // No such picture is written here; the recorded drawing state does not need one.
    Sprite* sprite = Sprite::create("light.png");
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_FALSE(sprite->isGrayscale());
    sprite->setBlendFunc({1, 1});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(sprite->getBlendFunc(), (engine::BlendFunc{1, 1}));
    sprite->setGLProgramName(engine::GLProgramName::GRAYSCALE);
    EXPECT_TRUE(sprite->isGrayscale());
    // Greyscale follows from the program name, so setting another name turns it off.
    sprite->setGLProgramName(engine::GLProgramName::POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_FALSE(sprite->isGrayscale());
}
