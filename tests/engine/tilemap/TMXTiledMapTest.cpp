/*
 * Writes a small level and its external tileset into a temporary asset folder, loads them by
 * relative name and compares the result with values worked out by hand from the XML. The fixture
 * points the shared FileUtils at that folder before each test and resets it afterwards, so the
 * tests depend on SetUp having run. Most of them go through TMXTiledMap, which builds nodes, and
 * the last one reads the same file through TMXMapInfo alone. The level's y runs down from the top
 * and the results run up from the bottom, so many expected numbers are 256, the map's height,
 * minus something.
 */
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXLayerInfo.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/tilemap/TMXTilesetInfo.h"
#include "support/engine/EngineFrames.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FileUtils;
using engine::LogCapture;
using engine::TMXObjectGroup;
using engine::TMXTiledMap;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// 10 × 8 tiles of 32: 320 × 256 map units.
const char* const kLevel = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="10" height="8" tilewidth="32" tileheight="32" infinite="0">
 <properties>
  <property name="chapter" type="int" value="3"/>
  <property name="title" value="Tower"/>
 </properties>
 <tileset firstgid="1" source="tiles.tsx"/>
 <layer id="1" name="ground" width="10" height="8">
  <data encoding="csv">
1,1,1,1,1,1,1,1,1,1,
0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,
2,2,2,2,2,2,2,2,2,2
</data>
 </layer>
 <objectgroup id="2" name="collisionShape">
  <object id="3" type="2" x="32" y="40" width="64" height="20">
   <properties>
    <property name="group" value="2"/>
    <property name="speed" value="1.5"/>
    <property name="count" type="int" value="7"/>
    <property name="scale" type="float" value="2.5"/>
    <property name="solid" type="bool" value="true"/>
   </properties>
  </object>
  <object id="4" type="1" x="0" y="200" width="320" height="36">
   <properties><property name="type" value="2"/></properties>
  </object>
 </objectgroup>
 <group id="5" name="actors">
  <objectgroup id="6" name="role">
   <object id="7" name="hero" x="100" y="56"><point/></object>
   <object id="8" name="hero" x="120" y="16"><point/></object>
  </objectgroup>
 </group>
 <objectgroup id="9" name="monster" offsetx="4" offsety="6">
  <object id="10" name="401111" x="10" y="100"><polygon points="0,0 10,20 -5,30"/></object>
  <object id="11" x="50" y="60"><polyline points="0,0 8,-4"/></object>
  <object id="12" x="64" y="128" width="40" height="30"><ellipse/></object>
  <object id="13" gid="2147483650" x="96" y="64" width="32" height="32"/>
 </objectgroup>
</map>
)";

// The tile id is local to the set: with firstgid 1 in the level, tile 1 is gid 2. The image path
// is relative to the folder of this file, not to that of the asset root.
const char* const kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="tiles" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="8" columns="4">
 <image source="../images/tiles.png" width="139" height="69"/>
 <tile id="1"><properties><property name="noClipping" type="int" value="1"/></properties></tile>
</tileset>
)";

// GoogleTest builds a new fixture for each test, so every test gets its own folder and its own
// copies of the two files, and may add more files without disturbing the others.
class TMXTiledMapTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The reset comes first because FileUtils is shared and may still hold settings from an
        // earlier test. The root and search path must then be in place before a test loads
        // anything.
        files->resetForTest();
        files->setAssetRoot(dir.path());
        // With this search path the name "map/level.tmx" leads to res/map/level.tmx under the
        // root, which is where the files are written below.
        files->setSearchPaths({"res"});
        ASSERT_TRUE(files->createDirectory(dir.path() + "res/map"));
        ASSERT_TRUE(files->writeStringToFile(kLevel, dir.path() + "res/map/level.tmx"));
        ASSERT_TRUE(files->writeStringToFile(kTileset, dir.path() + "res/map/tiles.tsx"));
    }
    void TearDown() override
    {
        files->resetForTest();
        EngineTest::TearDown();
    }

    // Returns a reference into the group's own list, so it is good only as long as the group is.
    // The group must not be null; an index past the end throws from at().
    static const ValueMap& object(const TMXObjectGroup* group, std::size_t index)
    {
        return group->getObjects().at(index).asValueMap();
    }

    testsupport::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
};

TEST_F(TMXTiledMapTest, LoadsThroughTheSearchPathsAsANodeOfTheMapsSize)
{
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create("map/level.tmx");
    ASSERT_NE(map, nullptr);
    // A good map loads silently, which gives the single-line checks on bad files their meaning.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(map->getMapSize(), engine::Size(10.0f, 8.0f));
    EXPECT_EQ(map->getTileSize(), engine::Size(32.0f, 32.0f));
    EXPECT_EQ(map->getContentSize(), engine::Size(320.0f, 256.0f));
    EXPECT_EQ(map->getMapOrientation(), "orthogonal");
    // The property declared as int arrives as an integer value, the one without a type as a
    // string. An unknown name gives a null value rather than an error.
    EXPECT_EQ(map->getProperty("chapter"), Value(3));
    EXPECT_EQ(map->getProperty("title"), Value("Tower"));
    EXPECT_TRUE(map->getProperty("absent").isNull());

    engine::TMXLayer* ground = map->getLayer("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getParent(), map);
    EXPECT_EQ(ground->getContentSize(), engine::Size(320.0f, 256.0f));
    // Tile coordinates count from the top left, as the CSV rows do: row 0 is the line of ones and
    // row 7 the line of twos. A coordinate outside the layer reads as 0, the same as an empty
    // cell.
    EXPECT_EQ(ground->getTileGIDAt(engine::Vec2(0.0f, 0.0f)), 1u); // the top row
    EXPECT_EQ(ground->getTileGIDAt(engine::Vec2(9.0f, 7.0f)), 2u);
    EXPECT_EQ(ground->getTileGIDAt(engine::Vec2(10.0f, 0.0f)), 0u); // outside
    // Positions are in the y-up space of the node and name the tile's lower left corner. Row 0 of
    // 8 therefore lies at (8 - 0 - 1) * 32 = 224.
    EXPECT_EQ(ground->getPositionAt(engine::Vec2(0.0f, 0.0f)), engine::Vec2(0.0f, 224.0f));

    // The map is an ordinary node: the game places it and grows it as segments are appended.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(map);
    map->setPosition(0.0f, -72.0f);
    map->setContentSize(engine::Size(320.0f, 256.0f + 220.0f));
    EXPECT_EQ(map->getParent(), scene);
}

TEST_F(TMXTiledMapTest, RectanglesAndPointsAreTurnedYUp)
{
    TMXTiledMap* map = TMXTiledMap::create("map/level.tmx");
    ASSERT_NE(map, nullptr);

    // A rectangle is stored by its top edge in the file and by its bottom edge here, so its height
    // is subtracted as well as its y. Points have no height and are only mirrored.
    const ValueMap& rect = object(map->getObjectGroup("collisionShape"), 0);
    EXPECT_EQ(rect.at("x"), Value(32.0f));
    EXPECT_EQ(rect.at("y"), Value(196.0f)); // 256 - 40 - 20: the bottom edge
    EXPECT_EQ(rect.at("width"), Value(64.0f));
    EXPECT_EQ(rect.at("height"), Value(20.0f));
    EXPECT_EQ(rect.at("id"), Value(3));
    EXPECT_EQ(rect.at("type").asInt(), 2);
    // The object has no name in the file, yet the key is there with an empty text, so at("name")
    // does not throw.
    EXPECT_EQ(rect.at("name"), Value(""));
    const ValueMap& floor = object(map->getObjectGroup("collisionShape"), 1);
    EXPECT_EQ(floor.at("y").asFloat(), 20.0f); // 256 - 200 - 36

    const TMXObjectGroup* role = map->getObjectGroup("role");
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(object(role, 0).at("y"), Value(200.0f)); // 256 - 56
    EXPECT_EQ(object(role, 0).at("point"), Value(true));
    EXPECT_EQ(object(role, 1).at("y"), Value(240.0f));
    // Two objects are called "hero", at x 100 and x 120, and the lookup takes the earlier one in
    // file order.
    EXPECT_EQ(role->getObject("hero").at("x").asInt(), 100); // the first of that name

    const TMXObjectGroup* monster = map->getObjectGroup("monster");
    ASSERT_NE(monster, nullptr);
    // The layer offset changes sign in y only, as the axis is turned: offsety 6 moves down in the
    // file, which is -6 here.
    EXPECT_EQ(monster->getPositionOffset(), engine::Vec2(4.0f, -6.0f));
    const ValueMap& polygon = object(monster, 0);
    EXPECT_EQ(polygon.at("y"), Value(156.0f)); // the origin: 256 - 100
    EXPECT_EQ(polygon.at("name").asInt(), 401111);
    const ValueVector& points = polygon.at("points").asValueVector();
    ASSERT_EQ(points.size(), 3u);
    // Points are relative to the object's origin, so the map height plays no part in them. Turning
    // the axis just negates y: "10,20" becomes (10, -20).
    EXPECT_EQ(points[1].asValueMap().at("x"), Value(10.0f));
    EXPECT_EQ(points[1].asValueMap().at("y"), Value(-20.0f)); // offsets point up
    EXPECT_EQ(points[2].asValueMap().at("y"), Value(-30.0f));
    const ValueMap& polyline = object(monster, 1);
    EXPECT_EQ(polyline.at("y"), Value(196.0f));
    EXPECT_EQ(polyline.at("polylinePoints").asValueVector()[1].asValueMap().at("y"), Value(4.0f));
    const ValueMap& ellipse = object(monster, 2);
    EXPECT_EQ(ellipse.at("y"), Value(98.0f)); // 256 - 128 - 30, as a rectangle
    EXPECT_EQ(ellipse.at("ellipse"), Value(true));
    const ValueMap& tile = object(monster, 3);
    // The height of 32 is not subtracted for a tile object. Treated as a rectangle it would end up
    // at 160.
    EXPECT_EQ(tile.at("y"), Value(192.0f)); // tile objects stand on their y: 256 - 64
    // 2147483650 is 2^31 + 2, so clearing the top bit leaves gid 2. Kept, the flag would also push
    // the number past the range of a signed int.
    EXPECT_EQ(tile.at("gid"), Value(2));    // the flip flag is dropped
}

TEST_F(TMXTiledMapTest, PropertiesConvertTheCWay)
{
    TMXTiledMap* map = TMXTiledMap::create("map/level.tmx");
    ASSERT_NE(map, nullptr);
    const ValueMap& rect = object(map->getObjectGroup("collisionShape"), 0);

    // Each row gives one stored value read both as an int and as a float. The int reading cuts off
    // the fraction, so "1.5" gives 1 and 2.5 gives 2, and true counts as 1.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {{"group", 2, 2.0f}, {"speed", 1, 1.5f}, {"count", 7, 7.0f}, {"scale", 2, 2.5f},
                          {"solid", 1, 1.0f}, {"x", 32, 32.0f},   {"id", 3, 3.0f},    {"type", 2, 2.0f}};
    for (const Case& c : cases) {
        // Stops the test with the key's name if it is absent, as at() would otherwise throw
        // without saying which one.
        ASSERT_TRUE(rect.count(c.key)) << c.key;
        EXPECT_EQ(rect.at(c.key).asInt(), c.asInt) << c.key;
        EXPECT_FLOAT_EQ(rect.at(c.key).asFloat(), c.asFloat) << c.key;
    }
    EXPECT_EQ(rect.at("group").getType(), Value::Type::STRING); // untyped properties stay text
    EXPECT_EQ(rect.at("count").getType(), Value::Type::INTEGER);
    EXPECT_EQ(rect.at("solid"), Value(true));
    // A custom property replaces the attribute of the same name.
    EXPECT_EQ(object(map->getObjectGroup("collisionShape"), 1).at("type"), Value("2"));
}

TEST_F(TMXTiledMapTest, GroupsComeInFileOrderAndAnAbsentOneIsNone)
{
    LogCapture log;
    TMXTiledMap* map = TMXTiledMap::create("map/level.tmx");
    ASSERT_NE(map, nullptr);
    const auto& groups = map->getObjectGroups();
    // The list is flat: the group nested under "actors" takes the place where it stands in the
    // file, between the two outer ones.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0]->getGroupName(), "collisionShape");
    EXPECT_EQ(groups[1]->getGroupName(), "role"); // from inside a layer group
    EXPECT_EQ(groups[2]->getGroupName(), "monster");
    EXPECT_EQ(map->getObjectGroup("obstacles"), nullptr);
    EXPECT_EQ(map->getObjectGroup("trigger"), nullptr);
    EXPECT_EQ(map->getLayer("sky"), nullptr);
    // An unknown object gives an empty map where an unknown group gives null, so a caller tests
    // the two differently.
    EXPECT_TRUE(map->getObjectGroup("monster")->getObject("nobody").empty());
    EXPECT_TRUE(log.lines().empty()); // absence is an answer
}

TEST_F(TMXTiledMapTest, AnExternalTilesetGivesItsGeometryImageAndTileProperties)
{
    TMXTiledMap* map = TMXTiledMap::create("map/level.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getTilesets().size(), 1u);
    const engine::TMXTilesetInfo* tiles = map->getTilesets()[0];
    EXPECT_EQ(tiles->name, "tiles");
    EXPECT_EQ(tiles->firstGid, 1u);
    // The tileset lies in map/, so "../images/tiles.png" becomes images/tiles.png, with the parent
    // step already folded away.
    EXPECT_EQ(tiles->imageSource, "images/tiles.png"); // against the tileset's folder
    // gid 6 is local tile 5: column 1, row 1 with margin 1 and spacing 2.
    EXPECT_EQ(tiles->getRectForGID(6), engine::Rect(35.0f, 35.0f, 32.0f, 32.0f));
    // gid 2 less firstgid 1 is local tile 1, the one with a property. gid 1 is a real tile without
    // properties and gid 0 is the empty cell; both give null.
    EXPECT_EQ(map->getPropertiesForGID(2).asValueMap().at("noClipping"), Value(1));
    EXPECT_TRUE(map->getPropertiesForGID(1).isNull());
    EXPECT_TRUE(map->getPropertiesForGID(0).isNull());
}

TEST_F(TMXTiledMapTest, MissingOrBadFilesGiveNoneWithOneLogLine)
{
    // The files fail at different stages: XML that breaks off, a valid document with the wrong
    // root, a tileset path that climbs out of the asset folder, a tileset that is not there, and a
    // width of zero.
    ASSERT_TRUE(files->writeStringToFile("<map width=", dir.path() + "res/map/broken.tmx"));
    ASSERT_TRUE(files->writeStringToFile("<tileset/>", dir.path() + "res/map/notamap.tmx"));
    ASSERT_TRUE(files->writeStringToFile(R"(<map width="2" height="1" tilewidth="8" tileheight="8">
        <tileset firstgid="1" source="../../../outside.tsx"/></map>)",
                                         dir.path() + "res/map/escaping.tmx"));
    ASSERT_TRUE(files->writeStringToFile(R"(<map width="2" height="1" tilewidth="8" tileheight="8">
        <tileset firstgid="1" source="gone.tsx"/></map>)",
                                         dir.path() + "res/map/notileset.tmx"));
    ASSERT_TRUE(files->writeStringToFile(R"(<map width="0" height="1" tilewidth="8" tileheight="8"/>)",
                                         dir.path() + "res/map/nosize.tmx"));
    // The last name would lead from res back to the good level, so it is the step upward that is
    // refused and not a missing file.
    for (const char* name : {"map/missing.tmx", "map/broken.tmx", "map/notamap.tmx", "map/escaping.tmx",
                             "map/notileset.tmx", "map/nosize.tmx", "../res/map/level.tmx"}) {
        // A new capture in each round keeps the count to the lines of one name.
        LogCapture log;
        EXPECT_EQ(TMXTiledMap::create(name), nullptr) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
        // The line names the map that was asked for, even where the trouble lies in its tileset.
        EXPECT_TRUE(log.contains(name)) << name;
    }
}

TEST_F(TMXTiledMapTest, AMapReadWithoutNodesServesAChecker)
{
    engine::TMXMapInfo* info = engine::TMXMapInfo::create("map/level.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMapSizeInPixels(), engine::Size(320.0f, 256.0f));
    const TMXObjectGroup* shapes = info->getObjectGroup("collisionShape");
    ASSERT_NE(shapes, nullptr);
    int walkEnds = 0;
    // Both shapes count. The first has type 2 as an attribute; the second has attribute 1,
    // replaced by its custom property 2. Without that replacement the sum would be 1.
    for (const Value& shape : shapes->getObjects())
        walkEnds += shape.asValueMap().at("type").asInt() == 2 ? 1 : 0;
    EXPECT_EQ(walkEnds, 2);
    // One entry for each cell, empty ones included: 10 * 8 = 80.
    EXPECT_EQ(info->getLayer("ground")->tiles.size(), 80u);
    EXPECT_EQ(info->getObjectGroup("obstacles"), nullptr);
}

} // namespace
