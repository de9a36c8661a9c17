// Tile maps from outside: layer sizes that are not a number of tiles, more tiles than the cap,
// tile data that inflates without end, texts past the size cap.
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTileDataDecoder.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::TMXMapInfo;
using engine::TMXTiledMap;

// Packs bytes into sixfold groups of bits from the top down and pads the text to a multiple of
// four. Bits already written are never cleared from the buffer: fewer than six are pending when a
// byte arrives, so the needed ones fit, and the 0x3F mask hides the rest. The single byte 'A'
// (0x41) gives 16 and then, from its last two bits shifted up, 16 again: "QQ==".
std::string base64(const std::string& bytes)
{
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned int buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 0x3F];
        }
    }
    // Two or four bits can be left over here. They go to the top of the last group with zeros
    // below them.
    if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 0x3F];
    while (out.size() % 4 != 0) out += '=';
    return out;
}

std::string zlibOf(const std::string& bytes)
{
    // The size goes in as the room available and comes back as the length written. compressBound
    // gives the worst case, so the output fits, and the resize below cuts off the unused tail.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), 9);
    out.resize(size);
    return out;
}

// A map of 4 x 3 tiles holding the given layers.
std::string mapWith(const std::string& layers)
{
    return R"(<map orientation="orthogonal" width="4" height="3" tilewidth="36" tileheight="36">)" + layers + "</map>";
}

// A layer of that size whose data is `tiles` zero ids, zlib-compressed.
std::string zeroLayer(const std::string& width, const std::string& height, std::size_t tiles)
{
    // Each tile takes four bytes. The tile count is separate from width and height, so a caller
    // can send more data than the declared layer holds.
    return R"(<layer name="l" width=")" + width + R"(" height=")" + height +
           R"("><data encoding="base64" compression="zlib">)" + base64(zlibOf(std::string(tiles * 4, '\0'))) +
           "</data></layer>";
}

struct SizeCase {
    const char* width;
    const char* height;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter, so a
// failing case reads as "nan x 1".
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class TMXLayerSizeTest : public testsupport::EngineTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TMXLayerSizeTest, ASizeThatIsNotAFiniteNumberOfTilesWithinTheCapIsRefused)
{
    // These were converted to a tile count without a check (undefined for the first five).
    LogCapture log;
    // The text carries one id whatever size it declares, so the input stays tiny and the refusal
    // has to come from the size attributes.
    const std::string layer = std::string(R"(<layer name="l" width=")") + GetParam().width + R"(" height=")" +
                              GetParam().height + R"("><data encoding="csv">1</data></layer>)";
    EXPECT_EQ(TMXTiledMap::createWithXML(mapWith(layer), ""), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("size out of range"));
}

// The values fail in different ways: 1e40 is beyond the range of a float, -0.5 would become a
// harmless-looking 0 if it were truncated before the check, and 65536 x 65536 is 2^32, which wraps
// to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(Sizes, TMXLayerSizeTest,
                         ::testing::Values(SizeCase{"1e40", "3"}, SizeCase{"4", "-1e40"}, SizeCase{"nan", "1"},
                                           SizeCase{"inf", "1"}, SizeCase{"-2", "3"}, SizeCase{"-0.5", "3"},
                                           SizeCase{"2", "1e7"}, SizeCase{"65536", "65536"}));

class TMXLimitsTest : public testsupport::EngineTest {};

TEST_F(TMXLimitsTest, LayersHoldAtMostTheTileCapInAll)
{
    // Two layers of half the cap each fill it exactly. The data holds `half` tiles while the layer
    // declares (half / 512) x 512, so the two agree only while half the cap is a multiple of 512.
    const std::size_t half = TMXMapInfo::kMaxTiles / 2;
    const std::string width = std::to_string(half / 512);
    TMXTiledMap* map = TMXTiledMap::createWithXML(mapWith(zeroLayer(width, "512", half) + zeroLayer(width, "512", half)), "");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildrenCount(), 2u);

    LogCapture log;
    // The third layer has a single tile and would be fine alone. It is refused because the cap
    // counts the tiles of the whole map.
    EXPECT_EQ(TMXTiledMap::createWithXML(mapWith(zeroLayer(width, "512", half) + zeroLayer(width, "512", half) +
                                                 zeroLayer("1", "1", 1)),
                                         ""),
              nullptr);
    EXPECT_TRUE(log.contains("size out of range"));
}

TEST_F(TMXLimitsTest, TileDataThatInflatesPastItsLayerIsRefused)
{
    // 4 MiB of zeros in a few kilobytes, for a layer of 12 tiles (48 bytes).
    LogCapture log;
    EXPECT_EQ(TMXTiledMap::createWithXML(mapWith(zeroLayer("4", "3", 1024u * 1024u)), ""), nullptr);
    EXPECT_TRUE(log.contains("does not inflate to the layer's tiles"));
    std::vector<unsigned char> inflated;
    // The same stream goes straight to the decoder to pin the limit to the byte: 100 bytes pass a
    // limit of 100 and fail one of 99.
    const std::string stream = zlibOf(std::string(100, 'x'));
    const std::vector<unsigned char> bytes(stream.begin(), stream.end());
    EXPECT_TRUE(engine::TMXTileDataDecoder::inflate(bytes, inflated, 100));
    EXPECT_FALSE(engine::TMXTileDataDecoder::inflate(bytes, inflated, 99));
}

TEST_F(TMXLimitsTest, TextsAndTilesetFilesPastTheSizeCapAreRefused)
{
    const std::string map = mapWith(zeroLayer("4", "3", 12));
    // Spaces after the root element are legal XML, so they change the length and nothing else.
    // This text is exactly as long as the cap and loads; the next one exceeds it by the length of
    // the map.
    EXPECT_NE(TMXTiledMap::createWithXML(map + std::string(TMXMapInfo::kMaxTextBytes - map.size(), ' '), ""), nullptr);
    LogCapture log;
    EXPECT_EQ(TMXTiledMap::createWithXML(map + std::string(TMXMapInfo::kMaxTextBytes, ' '), ""), nullptr);
    EXPECT_TRUE(log.contains("larger than"));

    testsupport::TempDir dir;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(dir.path());
    ASSERT_TRUE(files->createDirectory(dir.path() + "map"));
    ASSERT_TRUE(files->writeStringToFile(R"(<tileset name="t" tilewidth="36" tileheight="36"/>)" +
                                             std::string(TMXMapInfo::kMaxTextBytes, ' '),
                                         dir.path() + "map/big.tsx"));
    // Drops the line about the oversized map text, so the check below can only match what the
    // tileset file causes.
    log.clear();
    EXPECT_EQ(TMXTiledMap::createWithXML(mapWith(R"(<tileset firstgid="1" source="big.tsx"/>)"), "map/"), nullptr);
    EXPECT_TRUE(log.contains("more than the"));
    // The FileUtils instance is shared, so the asset root set above would otherwise carry over
    // into later tests.
    files->resetForTest();
}

TEST_F(TMXLimitsTest, ObjectsHoldAtMostThePointCapInAll)
{
    // Polylines of 1,024 points each, as many as the cap holds, then one more.
    std::string points;
    for (int i = 0; i < 1024; ++i) points += std::to_string(i) + ",1 ";
    const std::string object = R"(<object x="1" y="2"><polyline points=")" + points + "\"/></object>";
    std::string objects;
    for (std::size_t i = 0; i < TMXMapInfo::kMaxPoints / 1024; ++i) objects += object;

    LogCapture log;
    // Too many points do not refuse the map. The object past the cap is kept with an empty point
    // list and one log line is written, while the objects before it keep all their points.
    TMXTiledMap* map = TMXTiledMap::createWithXML(mapWith("<objectgroup name=\"g\">" + objects + object + "</objectgroup>"), "");
    ASSERT_NE(map, nullptr);
    const auto& read = map->getObjectGroup("g")->getObjects();
    ASSERT_EQ(read.size(), TMXMapInfo::kMaxPoints / 1024 + 1);
    EXPECT_EQ(read.front().asValueMap().at("polylinePoints").asValueVector().size(), 1024u);
    EXPECT_EQ(read[read.size() - 2].asValueMap().at("polylinePoints").asValueVector().size(), 1024u);
    EXPECT_TRUE(read.back().asValueMap().at("polylinePoints").asValueVector().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
