/*
 * Builds clipping nodes from a small tile map written to a temporary folder and checks the stencil
 * they produce. Tiles of the clipping layers are drawn into a render texture, which serves as the
 * stencil of the clipping node; objects added later are placed below that node. Flip flags in the
 * map data have to become sprite flips and quarter turns, tested both through the map and
 * directly. A setting in a properties file adds a visible overlay, so the properties service is
 * reset around each fixture test.
 */
#include "GameUI/Base/TMXClippingNode.h"
#include "Service/DataBase/PropertiesService.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/RenderTexture.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using engine::RenderTexture;
using engine::TMXLayer;
using engine::Vec2;

namespace {

// A 2 x 2 map of 32-unit tiles: the layer "walls" holds four tiles with flip flags (gid 2
// flipped horizontally; gid 1 flipped horizontally and diagonally; gid 3 vertically; gid 4
// diagonally) and the layer "sky", marked "noClipping", a full row.
const char* const kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="2" height="2" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="tiles" tilewidth="32" tileheight="32" tilecount="4" columns="2">
  <image source="tiles.png" width="64" height="64"/>
 </tileset>
 <layer id="1" name="walls" width="2" height="2">
  <data encoding="csv">
2147483650,2684354561,
1073741827,536870916
</data>
 </layer>
 <layer id="2" name="sky" width="2" height="2">
  <properties><property name="noClipping" type="int" value="1"/></properties>
  <data encoding="csv">
1,1,
0,0
</data>
 </layer>
</map>
)";

// The base class is set up first and torn down last, with the file and property singletons reset
// in between, so neither the temporary folder nor a setting leaks into the next test.
class TMXClippingNodeTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        testsupport::EngineTest::SetUp();
        PropertiesService::resetForTest();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetForTest();
        // The temporary folder becomes the asset root, which is why the tests can load plain
        // "clip.tmx".
        files->setAssetRoot(dir.path());
        ASSERT_TRUE(files->writeStringToFile(kMap, dir.path() + "clip.tmx"));
    }
    void TearDown() override
    {
        PropertiesService::resetForTest();
        engine::FileUtils::getInstance()->resetForTest();
        testsupport::EngineTest::TearDown();
    }
    // Call this before creating the node: the overlay is already expected when create returns.
    void writeSettings(const std::string& text)
    {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, dir.path() + "property_game.properties"));
    }

    testsupport::TempDir dir;
};

TEST_F(TMXClippingNodeTest, ClippingLayersBecomeStencilTilesWithTheirFlags)
{
    TMXClippingNode* node = TMXClippingNode::create("clip.tmx");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), engine::Size(64, 64));
    // The render texture itself is the stencil, so whatever is drawn into it decides where the
    // node's content shows.
    EXPECT_EQ(node->getClippingNode()->getStencil(), node->getStencilContent());
    EXPECT_FLOAT_EQ(node->getClippingNode()->getAlphaThreshold(), 0.2f);
    EXPECT_EQ(node->getStencilContent()->getSprite()->getContentSize(), engine::Size(64, 64));
    EXPECT_EQ(node->getOverlay(), nullptr);

    // Tiles are drawn row by row from the top left, and the expected table relies on that order.
    const std::vector<RenderTexture::DrawnSprite>& tiles = node->getStencilContent()->getDrawnSprites();
    ASSERT_EQ(tiles.size(), 4u); // the "sky" layer is left out
    struct Expected {
        Vec2 position;
        engine::Rect rect;
        float rotation;
        bool flippedX, flippedY;
    };
    // Positions are tile centres with y upwards: the top row of the 64-high map lies at 64 - 16 =
    // 48. The rectangles come from the gid without its flag bits: 1073741827 is the vertical flag
    // plus gid 3, which is index 2 in a two-column tileset, so column 0, row 1 and the rectangle
    // at (0, 32).
    const Expected expected[] = {
        {{16, 48}, {32, 0, 32, 32}, 0.0f, true, false},
        {{48, 48}, {0, 0, 32, 32}, 90.0f, false, false},
        {{16, 16}, {0, 32, 32, 32}, 0.0f, false, true},
        {{48, 16}, {32, 32, 32, 32}, 90.0f, false, true},
    };
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i].position, expected[i].position);
        EXPECT_EQ(tiles[i].textureRect, expected[i].rect);
        EXPECT_FLOAT_EQ(tiles[i].rotation, expected[i].rotation);
        EXPECT_EQ(tiles[i].flippedX, expected[i].flippedX);
        EXPECT_EQ(tiles[i].flippedY, expected[i].flippedY);
        EXPECT_NE(tiles[i].textureName.find("tiles.png"), std::string::npos);
    }
}

struct FlagCase {
    uint32_t flags;
    float rotation;
    bool flippedX, flippedY;
};

class TileFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(TileFlags, TurnIntoFlipsAndQuarterTurns)
{
    // The suite does not derive from EngineTest, so it resets the engine itself, before and after.
    testsupport::resetEngine();
    engine::Sprite* sprite = engine::Sprite::create();
    TMXClippingNode::applyTileFlags(sprite, GetParam().flags);
    EXPECT_FLOAT_EQ(sprite->getRotation(), GetParam().rotation);
    EXPECT_EQ(sprite->isFlippedX(), GetParam().flippedX);
    EXPECT_EQ(sprite->isFlippedY(), GetParam().flippedY);
    testsupport::resetEngine();
}

// Each flag is a separate bit, so the table can combine them with |.
constexpr uint32_t H = TMXLayer::kFlippedHorizontally;
constexpr uint32_t V = TMXLayer::kFlippedVertically;
constexpr uint32_t D = TMXLayer::kFlippedDiagonally;

// The diagonal flag swaps a tile's axes, which a sprite can only show as a quarter turn plus a
// flip: D alone is 90 degrees with a vertical flip, and adding H cancels that flip. D | V uses 270
// degrees without flips, which looks the same as 90 degrees with both.
INSTANTIATE_TEST_SUITE_P(Cases, TileFlags,
                         ::testing::Values(FlagCase{0, 0, false, false}, FlagCase{H, 0, true, false},
                                           FlagCase{V, 0, false, true}, FlagCase{H | V, 0, true, true},
                                           FlagCase{D, 90, false, true}, FlagCase{D | H, 90, false, false},
                                           FlagCase{D | V, 270, false, false}, FlagCase{D | H | V, 90, true, false}));

TEST_F(TMXClippingNodeTest, SettingShowsTheClippedAreaAndObjectsGoUnderTheClip)
{
    writeSettings("TMXClipping=1\n");
    TMXClippingNode* node = TMXClippingNode::create("clip.tmx");
    ASSERT_NE(node, nullptr);
    // Without the setting getOverlay() is null, as the first test checks, so callers have to allow
    // for that.
    ASSERT_NE(node->getOverlay(), nullptr);
    EXPECT_EQ(node->getOverlay()->getOpacity(), 100);
    EXPECT_EQ(node->getOverlay()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(node->getOverlay()->getContentSize(), engine::Size(64, 64));
    // The overlay sits below the clipping node, so it is cut by the stencil like the content and
    // shows just the area left visible.
    EXPECT_EQ(node->getOverlay()->getParent(), node->getClippingNode());
    engine::Node* object = engine::Node::create();
    // Objects go through addObject because a child added to the outer node itself would not be
    // under the clip.
    node->addObject(object);
    EXPECT_EQ(object->getParent(), node->getClippingNode());
}

TEST_F(TMXClippingNodeTest, MissingMapGivesNullAndALogLine)
{
    engine::LogCapture log;
    EXPECT_EQ(TMXClippingNode::create("none.tmx"), nullptr);
    EXPECT_TRUE(log.contains("TMXClippingNode::create cannot read the map \"none.tmx\""));
}

} // namespace
