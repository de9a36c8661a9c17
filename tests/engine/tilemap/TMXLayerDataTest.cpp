/*
 * Feeds small map documents with differently encoded layer data through the TMX loader. Every good
 * encoding must produce the tile list in kTiles, and every bad one must make the whole map fail
 * with a single log line. Both parameterised suites share DataCase and build their document with
 * mapWithData(), so only the data element differs between cases. A last test calls the decoder
 * directly for base64 and inflate edge cases.
 */
#include "engine/base/Log.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTileDataDecoder.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::TMXLayer;
using engine::TMXTiledMap;

// The ids of every data case: a 4 × 3 layer whose tile (0, 2) is flipped horizontally.
const std::vector<uint32_t> kTiles = {1, 2, 3, 4, 5, 0, 0, 6, 0x80000007u, 8, 0, 9};

// The text goes in unescaped as the content of the layer, so an empty string produces a layer with
// no data element.
std::string mapWithData(const std::string& data)
{
    return R"(<map orientation="orthogonal" width="4" height="3" tilewidth="36" tileheight="36">
 <tileset firstgid="1" name="t" tilewidth="36" tileheight="36"/>
 <layer name="front" width="4" height="3">)" +
           data + R"(</layer>
</map>)";
}

struct DataCase {
    // Also becomes the suffix of the test name, so it must be unique within its suite and made of
    // letters and digits.
    const char* name;
    std::string data;
};

// GoogleTest finds this by its name and signature, and failures then show the case name instead of
// the raw payload.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class LayerEncodingTest : public testsupport::EngineTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(LayerEncodingTest, EveryEncodingGivesTheSameTiles)
{
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::createWithXML(mapWithData(GetParam().data), "");
    ASSERT_NE(map, nullptr);
    // Good data must load silently; the capture was opened before parsing to see any line.
    EXPECT_TRUE(log.lines().empty());
    const TMXLayer* layer = map->getLayer("front");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTiles(), kTiles);
    uint32_t flags = 0;
    // Tile (0, 2) is at index 2 × 4 + 0 = 8, which holds 0x80000007. The lookup splits it into the
    // id 7 and the flip flag in the top bit.
    EXPECT_EQ(layer->getTileGIDAt(engine::Vec2(0.0f, 2.0f), &flags), 7u);
    EXPECT_EQ(flags, TMXLayer::kFlippedHorizontally);
    // Index 1 × 4 + 3 = 7 holds a plain 6. The same variable is reused to show that the old flag
    // is overwritten.
    EXPECT_EQ(layer->getTileGIDAt(engine::Vec2(3.0f, 1.0f), &flags), 6u);
    EXPECT_EQ(flags, 0u);
}

std::string tileElements()
{
    // Ids are written as unsigned decimals, so the flipped tile appears as 2147483655, beyond the
    // signed 32-bit range.
    std::string out = "<data>";
    for (uint32_t gid : kTiles)
        out += "<tile gid=\"" + std::to_string(gid) + "\"/>";
    return out + "</data>";
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, LayerEncodingTest,
    ::testing::Values(
        DataCase{"csv", "<data encoding=\"csv\">\n1,2,3,4,\n5,0,0,6,\n2147483655,8,0,9\n</data>"},
        DataCase{"base64", "<data encoding=\"base64\">\n   AQAAAAIAAAADAAAABAAAAAUAAAAAAAAAAAAAAAYAAAAHAACACAAAAAAAAAAJAAAA\n  </data>"},
        DataCase{"base64Zlib",
                 "<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYAJiZiBmAWJWBgRgA2J2BoYGDiifE4gBCkwArg==</data>"},
        DataCase{"base64Gzip", "<data encoding=\"base64\" "
                               "compression=\"gzip\">H4sIAAAAAAACA2NkYGBgAmJmIGYBYlYGBGADYnYGhgYOKJ8TiAHRoWGrMAAAAA==</data>"},
        DataCase{"tileElements", tileElements()}),
    [](const ::testing::TestParamInfo<DataCase>& param) { return std::string(param.param.name); });

class BadLayerTest : public testsupport::EngineTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(BadLayerTest, BadDataFailsTheMapWithOneLogLine)
{
    LogCapture log;
    // One bad layer gives no map at all, rather than a map without that layer.
    EXPECT_EQ(TMXTiledMap::createWithXML(mapWithData(GetParam().data), ""), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("front")) << log.lines()[0]; // the line names the layer
}

// The cases fail at different stages: for instance "csvWithLetters" has the right 12 fields but
// one is no number, while "csvTooShort" has valid numbers but only 3 of the 12.
INSTANTIATE_TEST_SUITE_P(
    Corrupt, BadLayerTest,
    ::testing::Values(
        DataCase{"truncatedZlib", "<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYAJiZiBmAWJWBgRgA2J2BoYGDiifEw==</data>"},
        DataCase{"elevenTiles",
                 "<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYAJiZiBmAWJWBgRgA2J2BoYGDigfAAeUAKU=</data>"},
        DataCase{"notBase64", "<data encoding=\"base64\">AQAA*AIAAAA=</data>"},
        DataCase{"zstd", "<data encoding=\"base64\" compression=\"zstd\">AQAAAA==</data>"},
        DataCase{"csvWithLetters", "<data encoding=\"csv\">1,2,x,4,5,0,0,6,7,8,0,9</data>"},
        DataCase{"csvTooShort", "<data encoding=\"csv\">1,2,3</data>"},
        DataCase{"unknownEncoding", "<data encoding=\"hex\">00</data>"},
        DataCase{"chunks", "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"4\" height=\"3\">1</chunk></data>"},
        DataCase{"noData", ""}),
    [](const ::testing::TestParamInfo<DataCase>& param) { return std::string(param.param.name); });

TEST(TMXTileDataDecoder, Base64SkipsBlanksAndRefusesStrayCharacters)
{
    std::vector<unsigned char> out;
    // The line break and the space inside the text are skipped, so the groups on either side join
    // up.
    ASSERT_TRUE(engine::TMXTileDataDecoder::decodeBase64("SGVs\n bG8=", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "Hello");
    EXPECT_FALSE(engine::TMXTileDataDecoder::decodeBase64("SGVs=bG8", out)); // data after padding
    // The hyphen is not in the standard base64 alphabet, only in the URL variant.
    EXPECT_FALSE(engine::TMXTileDataDecoder::decodeBase64("SG-s", out));
    std::vector<unsigned char> inflated;
    // Empty input counts as a failure, not as valid data of length zero.
    EXPECT_FALSE(engine::TMXTileDataDecoder::inflate({}, inflated));
    EXPECT_FALSE(engine::TMXTileDataDecoder::inflate({1, 2, 3, 4}, inflated));
}

} // namespace
