// Writes, for the fuzz targets, inputs at the size caps of their parsers in the costliest shapes
// found for each (deep nesting, long flat lists, the most bones in the worst order, streams that
// inflate without end), and inputs just past each cap. The sizes come from the parsers' own cap
// constants, so the inputs follow the caps when they change. scripts/fuzz --limits runs every
// target over them under the fuzzing's limits: one second and 256 MiB per input.
//
//   LimitInputs <folder>      writes <folder>/<Target>/<name>
#include "Formula/CSFunctionEvaluator.h"
#include "Model/ModelBase.h"
#include "Service/DataBase/PropertiesService.h"
#include "Service/Net/CommandService.h"
#include "Trigger/ConditionLambda.h"
#include "Util/StringUtil.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/widgets/PlistParser.h"
#include "skeleton/parser/AnimationDataParser.h"
#include "skeleton/parser/SkeletonDataParser.h"
#include "skeleton/parser/TextureAtlasDataParser.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Set by main before the first input is written, since write builds its paths from it.
std::filesystem::path g_root;

void write(const std::string& target, const std::string& name, const std::string& bytes)
{
    // One folder per fuzz target, created on demand. An existing file of the same name is
    // replaced, and binary mode keeps compressed bytes and newlines unchanged.
    const std::filesystem::path folder = g_root / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// head, then `unit` as often as fits, then tail: at most `size` bytes in all.
std::string fill(const std::string& head, const std::string& unit, const std::string& tail, std::size_t size)
{
    std::string text = head;
    // The size must be at least head plus tail, as the unsigned subtraction would wrap. With a
    // head of 2, a tail of 1 and a unit of 3 bytes, size 12 takes three units and is filled
    // exactly, while size 11 takes two and gives 9 bytes. An empty unit would never end the loop.
    const std::size_t room = size - head.size() - tail.size();
    text.reserve(size);
    for (std::size_t used = 0; used + unit.size() <= room; used += unit.size()) text += unit;
    return text + tail;
}

// `text` padded with spaces to exactly `size` bytes.
std::string padded(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), ' '); }

// `open` nested as deep as fits, closed again by `close`, around `core`.
std::string nested(const std::string& open, const std::string& core, const std::string& close, std::size_t size)
{
    // Rounded down, so the result can be shorter than the size: 10 bytes with a core of 2 and a
    // pair of 4 gives 2 levels. The core must fit into the size, or the subtraction wraps.
    const std::size_t levels = (size - core.size()) / (open.size() + close.size());
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < levels; ++i) text += open;
    text += core;
    for (std::size_t i = 0; i < levels; ++i) text += close;
    return text;
}

// Compresses the whole text in one call, for the reply inputs and the map layers. The text's
// length has to fit zlib's 32-bit avail_in.
std::string gzip(const std::string& text)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings just made, so it is asked for after the init. A buffer of
    // that size lets a single deflate call with Z_FINISH complete the stream.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case and is cut to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// `count` bones, each listed before its parent (ordering them takes the most passes), with a
// slot on each and an animation that turns every bone.
std::string armature(const std::string& name, std::size_t count)
{
    // Parents point forwards: with a count of 3, b0 hangs on b1, b1 on b2, and b2 is the root. A
    // reader going from front to back meets no bone whose parent is already known until it reaches
    // the last one.
    std::string text = R"({"name":")" + name + R"(","bone":[)";
    for (std::size_t i = 0; i < count; ++i) {
        text += R"({"name":"b)" + std::to_string(i) + "\"";
        if (i + 1 < count) text += R"(,"parent":"b)" + std::to_string(i + 1) + "\"";
        text += i + 1 < count ? "}," : "}";
    }
    text += R"(],"slot":[)";
    for (std::size_t i = 0; i < count; ++i) {
        text += R"({"name":"s)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i) + "\"}";
        text += i + 1 < count ? "," : "";
    }
    // Two rotate frames per bone, from 10 back to 0, so the animation has a change to work out for
    // every bone.
    text += R"(],"animation":[{"name":"m","duration":10,"bone":[)";
    for (std::size_t i = 0; i < count; ++i) {
        text += R"({"name":"b)" + std::to_string(i) + R"(","rotateFrame":[{"duration":5,"rotate":10},{"rotate":0}]})";
        text += i + 1 < count ? "," : "";
    }
    return text + "]}]}";
}

// Gives the armatures distinct names, a0, a1 and so on, while bone and slot names repeat from one
// armature to the next.
std::string skeletonFile(std::size_t armatures, std::size_t bones)
{
    std::string text = R"({"name":"limit","armature":[)";
    for (std::size_t i = 0; i < armatures; ++i) text += (i ? "," : "") + armature("a" + std::to_string(i), bones);
    return text + "]}";
}

// `unit` `count` times, joined by commas.
std::string repeated(const std::string& unit, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + unit;
    return text;
}

// Covers the skeleton parser's caps one by one. The count inputs end exactly on a cap, the filled
// ones come as near to the text size as whole units allow, and the over-* inputs pass a single cap
// so that its refusal is what gets exercised.
void skeletonInputs()
{
    using Parser = skeleton::SkeletonDataParser;
    const std::size_t cap = Parser::kMaxTextBytes;
    const std::string target = "SkeletonDataFuzz";
    // Left open inside the first armature, after a comma. A text built on it adds one more member
    // and must then close the armature, the armature list and the root with "}]}".
    const std::string head = R"({"name":"limit","frameRate":24,"armature":[{"name":"a","bone":[{"name":"b"}],)";
    write(target, "nesting.json", std::string(cap, '['));
    // The last element is part of the tail because JSON allows no comma before the closing
    // bracket. The other filled lists do the same.
    write(target, "flat-numbers.json", fill(head + R"("extra":[)", "0,", "0]}]}", cap));
    write(target, "bones-worst-order.json", skeletonFile(1, Parser::kMaxBones));
    // As many armatures as allowed, each as large as the text leaves room for.
    std::size_t bones = 1;
    while (skeletonFile(Parser::kMaxArmatures, bones + 16).size() <= cap) bones += 16;
    // The bone count grew in steps of 16 while the whole text still fitted, so it ends less than
    // 16 below the largest that would fit.
    write(target, "armatures.json", skeletonFile(Parser::kMaxArmatures, bones));
    write(target, "slots.json",
          head + R"("slot":[)" + repeated(R"({"name":"s","parent":"b"})", Parser::kMaxSlots) + "]}]}");
    // The skin slots all name the one slot "s", so the size goes into boxes and not into the slots
    // they belong to.
    write(target, "skin-slots.json",
          fill(head + R"("slot":[{"name":"s","parent":"b"}],"skin":[{"slot":[)",
               R"({"name":"s","display":[{"name":"d","type":"boundingBox","vertices":[0,0,1,1]}]},)",
               R"({"name":"s"}]}]}]})", cap));
    write(target, "displays.json",
          head + R"("slot":[{"name":"s","parent":"b"}],"skin":[{"slot":[{"name":"s","display":[)" +
              repeated(R"({"name":"d"})", Parser::kMaxDisplays) + "]}]}]}]}");
    // The duration is the largest signed 32-bit value, so the one-frame keys stay far inside the
    // animation however many the text holds.
    write(target, "keyframes.json",
          fill(head + R"("animation":[{"name":"m","duration":2147483647,"playTimes":0,"bone":[{"name":"b","translateFrame":[)",
               R"({"duration":1,"x":1,"y":1},)", R"({"x":0}]}]}]}]})", cap));
    // Every event in each of the most loops an advance raises events for.
    const std::string events = repeated(R"({"duration":0,"event":"e"})", skeleton::AnimationDataParser::kMaxEvents);
    // Frames of duration 0 put all the events at the same moment of an animation that lasts a
    // single frame, so a loop passes every one of them.
    write(target, "events.json", head + R"("animation":[{"name":"m","duration":1,"playTimes":0,"frame":[)" + events + "]}]}]}");
    write(target, "animations.json",
          fill(head + R"("animation":[)", R"({"name":"m","duration":1},)", R"({"name":"n"}]}]})", cap));

    // Padding with spaces keeps the JSON valid, so the size alone is wrong, and by one byte. The
    // other over-size and past-cap texts built with padded work the same way.
    write(target, "over-size.json", padded(head + R"("x":0}]})", cap + 1));
    // One bone per armature keeps the text small, leaving the armature count as the cap that is
    // passed.
    write(target, "over-armatures.json", skeletonFile(Parser::kMaxArmatures + 1, 1));
    write(target, "over-bones.json", skeletonFile(1, Parser::kMaxBones + 1));
    write(target, "over-slots.json",
          head + R"("slot":[)" + repeated(R"({"name":"s","parent":"b"})", Parser::kMaxSlots + 1) + "]}]}");
    write(target, "over-displays.json",
          head + R"("slot":[{"name":"s","parent":"b"}],"skin":[{"slot":[{"name":"s","display":[)" +
              repeated(R"({"name":"d"})", Parser::kMaxDisplays + 1) + "]}]}]}]}");
    // The extra frame carries a sound instead of an event, so the cap is passed by the two kinds
    // taken together.
    write(target, "over-events.json",
          head + R"("animation":[{"name":"m","duration":1,"frame":[)" + events + R"(,{"sound":"s"}]}]}]})");
}

// The atlas format is flat, so besides deep brackets the costly shape is a long list of small
// textures.
void textureAtlasInputs()
{
    const std::size_t cap = skeleton::TextureAtlasDataParser::kMaxTextBytes;
    const std::string target = "TextureAtlasFuzz";
    write(target, "nesting.json", std::string(cap, '['));
    write(target, "textures.json",
          fill(R"({"name":"limit","imagePath":"a.png","SubTexture":[)", R"({"name":"t","x":1,"y":2,"width":3,"height":4},)",
               R"({"name":"u"}]})", cap));
    write(target, "over-size.json", padded(R"({"SubTexture":[]})", cap + 1));
}

void recordInputs()
{
    const std::size_t cap = ModelBase::kMaxJsonTextBytes;
    const std::string target = "RecordJsonFuzz";
    write(target, "nesting.json", std::string(cap, '['));
    // Each level costs an object and an array: two levels read {"children":[{"children":[{}]}]}.
    // Unlike the bare brackets above, this is valid JSON of a shape that the record reader follows
    // downwards.
    write(target, "nested-children.json", nested(R"({"children":[)", "{}", "]}", cap));
    write(target, "flat-children.json", fill(R"({"children":[)", "{},", "{}]}", cap));
    // Mixes single nested records with lists inside lists, so one short unit makes the reader
    // build several kinds of record.
    write(target, "full-children.json",
          fill(R"({"children":[)", R"({"id":1,"heroInfo":{"id":2},"role":{"id":1},"bags":[{"items":[{"id":1}]}]},)", "{}]}",
               cap));
    write(target, "numbers.json", fill(R"({"numbers":[)", "0,", "0]}", cap));
    write(target, "words.json", fill(R"({"words":[)", R"("",)", R"(""]})", cap));
    write(target, "over-size.json", padded(R"({"id":1})", cap + 1));
}

// Two targets share these texts. The server target gets them compressed, where a small file stands
// for a text at the inflate cap, and the host target gets them plain.
void replyInputs()
{
    const std::size_t cap = StringUtil::kMaxInflatedBytes;
    const std::string server = "ServerReplyFuzz";
    const std::string host = "HostReplyTextFuzz";
    const std::string numbers = fill(R"({"responseMsg":[)", "0,", "0]}", cap);
    const std::string commands =
        fill(R"({"responseMsg":[)", R"({"command":"time","data":{"value":1}},)", R"({"command":"x"}]})", cap);
    const std::string deep = nested(R"({"responseMsg":)", "{}", "}", cap);
    write(server, "gzip-numbers", gzip(numbers));
    write(server, "gzip-commands", gzip(commands));
    write(server, "gzip-nesting", gzip(deep));
    // A run of spaces shrinks to a tiny part of its length, so a small file inflates to 64 times
    // the cap and the reader has to stop on output size, not on input size.
    write(server, "gzip-past-cap", gzip(std::string(64 * cap, ' ')));
    write(server, "plain-at-cap", padded(R"({"responseMsg":{"command":"time","data":{"value":1}}})", cap));
    write(server, "plain-past-cap", padded("{}", cap + 1));
    // Built anew because this cap is the host reply's own. The commands and nesting texts below
    // are reused at the inflate cap's size.
    write(host, "numbers.json", fill(R"({"responseMsg":[)", "0,", "0]}", CommandService::kMaxReplyBytes));
    write(host, "commands.json", commands);
    write(host, "nesting.json", deep);
    write(host, "past-cap.json", padded(R"({"responseMsg":{"command":"time","data":{"value":1}}})",
                                        CommandService::kMaxReplyBytes + 1));
}

// The generic shapes go to both plist targets, since sprite frame lists are plists too. The two
// shapes with frame data go to the sprite frame target alone.
void plistInputs()
{
    const std::size_t cap = engine::PlistParser::kMaxTextBytes;
    for (const std::string target : {"PlistParserFuzz", "SpriteFrameListFuzz"}) {
        write(target, "flat.plist", fill("<plist><array>", "<true/>", "</array></plist>", cap));
        write(target, "keys.plist", fill("<plist><dict>", "<key>k</key><integer>1</integer>", "</dict></plist>", cap));
        // Nested as deep as the XML reader allows (it refuses more than 100 levels), many times over.
        const std::string deepest = nested("<array>", "<dict/>", "</array>", 95 * 15 + 7);
        // A level takes 15 bytes and the core 7, so the size gives exactly 95 levels. With the
        // plist, the outer array and the innermost dict the depth is 98, just under the reader's
        // 100.
        write(target, "deep-arrays.plist", fill("<plist><array>", deepest, "</array></plist>", cap));
        // Opening tags without a single closing one, so the depth limit is met long before the end
        // of the text.
        write(target, "past-depth.plist", fill("", "<array>", "", cap));
        write(target, "past-cap.plist", padded("<plist><dict/></plist>", cap + 1));
    }
    const std::string target = "SpriteFrameListFuzz";
    // All the frames share the key "f", which lets the unit be a fixed text: the cost lies in
    // reading the entries, not in the number of distinct names.
    write(target, "frames.plist",
          fill("<plist><dict><key>frames</key><dict>",
               "<key>f</key><dict><key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{0,0}</string>"
               "<key>sourceSize</key><string>{3,4}</string></dict>",
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>", cap));
    // Here the length is in one frame's alias list, where the input above has many frames.
    write(target, "aliases.plist",
          fill("<plist><dict><key>frames</key><dict><key>f</key><dict><key>aliases</key><array>", "<string>a</string>",
               "</array></dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>",
               cap));
}

void settingsInputs()
{
    const std::size_t cap = PropertiesService::kMaxFileBytes;
    std::string lines;
    // The loop goes on while at least 17 bytes are left, enough for a line with a six-digit
    // number: 3 + 6 + 1 + 6 + 1. Distinct keys make the settings grow with each line instead of
    // overwriting one entry.
    for (int i = 0; lines.size() + 16 < cap; ++i) lines += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // The padding follows the last newline, so the file ends in a line made of spaces.
    write("SettingsFileFuzz", "unique-keys.properties", padded(lines, cap));
    write("SettingsFileFuzz", "separators.properties", std::string(cap, '\n'));
    write("SettingsFileFuzz", "past-cap.properties", padded("useEncImage=1\n", cap + 1));
}

void conditionInputs()
{
    // Literals have no cap of their own (a table cell holds them); reading one is linear.
    const std::size_t size = 4u * 1024u * 1024u;
    // Three lines: the left literal, the operator and the right literal. Both operands are long,
    // so neither side is cheap to read.
    write("ConditionLiteralFuzz", "long-float", "1." + std::string(size, '7') + "\n*\n" + "9." + std::string(size, '1'));
    write("ConditionLiteralFuzz", "long-int", std::string(size, '9') + "\n^\n" + std::string(size, '8'));
    // The two texts are equal, so a comparison has to run to their last character before it can
    // answer.
    write("ConditionLiteralFuzz", "long-text", "\"" + std::string(size, 'a') + "\"\n==\n\"" + std::string(size, 'a') + "\"");
}

std::string base64(const std::string& bytes)
{
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned int buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        // Fewer than 6 bits are pending when a byte comes in, so the low bits that matter always
        // fit. Older bits shift out at the top, which is well defined for an unsigned value.
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 0x3F];
        }
    }
    // Leftover bits are moved up to fill a group of six. The single byte 0x4D gives 19 and then
    // the bits 01, which become 16: "TQ", padded to "TQ==".
    if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 0x3F];
    while (out.size() % 4 != 0) out += '=';
    return out;
}

// The map element stays open, so texts built on it end with "</map>", either through tmxMap or in
// the tail given to fill.
const std::string kMapHead = R"(<map orientation="orthogonal" width="20" height="20" tilewidth="32" tileheight="32">)";

std::string tmxMap(const std::string& body) { return kMapHead + body + "</map>"; }

// A layer of zeros, four bytes per tile, as TMX stores tile ids. The zeros compress so well that a
// huge layer takes little of the text cap. The data is in gzip form, as its compression attribute
// says.
std::string zlibLayer(std::size_t width, std::size_t height)
{
    return "<layer name=\"l\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\"><data encoding=\"base64\" compression=\"gzip\">" + base64(gzip(std::string(width * height * 4, '\0'))) +
           "</data></layer>";
}

void tmxInputs()
{
    using Info = engine::TMXMapInfo;
    const std::size_t cap = Info::kMaxTextBytes;
    const std::string target = "TmxMapFuzz";
    // As many csv tiles as the text holds, in rows of 1024.
    const std::size_t csvRows = (cap - 200) / 2 / 1024;
    // A tile takes two bytes, the digit and its comma, and 200 bytes are held back for the markup,
    // hence the division by 2 and then by the row length.
    write(target, "csv.tmx", tmxMap("<layer name=\"c\" width=\"1024\" height=\"" + std::to_string(csvRows) +
                                    "\"><data encoding=\"csv\">" + repeated("0", 1024 * csvRows) + "</data></layer>"));
    const std::size_t tileRows = (cap - 200) / 16 / 64;
    // A tile element is 15 bytes and the comma that repeated puts between two of them makes 16,
    // which is the divisor above. The commas end up as plain text between the elements.
    write(target, "tile-elements.tmx", tmxMap("<layer name=\"t\" width=\"64\" height=\"" + std::to_string(tileRows) +
                                              "\"><data>" + repeated("<tile gid=\"1\"/>", 64 * tileRows) + "</data></layer>"));
    // Every tile the cap allows, in four compressed layers.
    std::string layers;
    for (int i = 0; i < 4; ++i) layers += zlibLayer(1024, Info::kMaxTiles / 4 / 1024);
    write(target, "compressed-at-cap.tmx", tmxMap(layers));
    write(target, "objects.tmx",
          fill(kMapHead + R"(<objectgroup name="g">)",
               R"(<object id="1" x="1" y="2" width="3" height="4"><polygon points="0,0 10,20 -5,30"/></object>)",
               "</objectgroup></map>", cap));
    // Objects holding every point the cap allows, then one object of as many points as the text holds.
    std::string points;
    for (int i = 0; i < 1024; ++i) points += "1,2 ";
    const std::string polyline = R"(<object x="1" y="2"><polyline points=")" + points + "\"/></object>";
    // The points are spread over objects of 1024 points each, so the total over the map reaches
    // the cap without any one object being large.
    write(target, "points-at-cap.tmx",
          kMapHead + R"(<objectgroup name="g">)" + repeated(polyline, Info::kMaxPoints / 1024) + "</objectgroup></map>");
    // A single point list fills the text, at four bytes a point.
    write(target, "past-points.tmx",
          fill(kMapHead + R"(<objectgroup name="g"><object x="1" y="2"><polyline points=")", "1,2 ",
               "\"/></object></objectgroup></map>", cap));
    write(target, "properties.tmx",
          fill(kMapHead + "<properties>", R"(<property name="p" type="int" value="7"/>)", "</properties></map>", cap));
    // Groups nested as deep as the XML reader allows, many times over.
    const std::string deepGroups = nested("<group>", "<objectgroup name=\"g\"/>", "</group>", 95 * 15 + 24);
    // A level is 15 bytes and the core 23, so the size again gives 95 levels with a byte to spare.
    // The map and the object group bring the depth to 97.
    write(target, "groups.tmx", fill(kMapHead, deepGroups, "</map>", cap));
    // The layers already use up the tile cap, so one more layer of a single tile is enough to pass
    // it.
    write(target, "past-tiles.tmx", tmxMap(layers + zlibLayer(1, 1)));
    // The layer's 12 tiles need 48 bytes, but the data inflates to 64 MiB: the limit has to come
    // from the layer's size, not from the stream.
    write(target, "past-inflate.tmx",
          tmxMap("<layer name=\"l\" width=\"4\" height=\"3\"><data encoding=\"base64\" compression=\"zlib\">" +
                 base64(gzip(std::string(256u * 1024u * 1024u / 4, '\0'))) + "</data></layer>"));
    write(target, "past-size.tmx", padded(tmxMap(""), cap + 1));
}

// A plist of shape bodies: `bodies` bodies named b0, b1..., each with the given fixtures.
std::string shapes(std::size_t bodies, const std::string& fixtures)
{
    std::string text = "<plist><dict><key>bodies</key><dict>";
    for (std::size_t i = 0; i < bodies; ++i)
        text += "<key>b" + std::to_string(i) + "</key><dict><key>fixtures</key><array>" + fixtures + "</array></dict>";
    // Closes the body dict, the root dict and the plist that were opened before the loop.
    return text + "</dict></dict></plist>";
}

// Builds one fixture holding the same regular polygon several times. The corners lie on a circle,
// so the polygon is convex at any number of points.
std::string polygonFixture(std::size_t points, std::size_t polygons)
{
    std::string polygon = "<array>";
    for (std::size_t i = 0; i < points; ++i) {
        // One turn shared out evenly: with 8 points, point 2 is at a quarter turn, about (0,100).
        // The index stops before the point count, so the first corner is not repeated at the end.
        const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(points);
        polygon += "<string>{" + std::to_string(100.0 * std::cos(angle)) + "," + std::to_string(100.0 * std::sin(angle)) +
                   "}</string>";
    }
    polygon += "</array>";
    std::string list;
    for (std::size_t i = 0; i < polygons; ++i) list += polygon;
    return "<dict><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>" + list + "</array></dict>";
}

// Sizes are found by building the text with a larger count until it no longer fits. A count of one
// is taken as fitting without a test, and the bigger steps below save rebuilding the text for
// every single fixture.
void physicsInputs()
{
    using Cache = engine::PhysicsShapeCache;
    const std::size_t cap = engine::PlistParser::kMaxTextBytes;
    const std::string target = "PhysicsShapeFuzz";
    // The largest polygons, as many as the text holds, all in one body.
    std::size_t count = 1;
    while (shapes(1, polygonFixture(Cache::kMaxPolygonPoints, count + 1)).size() <= cap) ++count;
    // Counted up one at a time, so this is the largest number of such polygons that the text
    // holds.
    write(target, "largest-polygons.plist", shapes(1, polygonFixture(Cache::kMaxPolygonPoints, count)));
    // Octagons (one piece each) as fixtures of their own, as many as fit, in one body.
    const std::string octagon = polygonFixture(8, 1);
    count = 1;
    while (shapes(1, repeated(octagon, count + 64)).size() <= cap) count += 64;
    // Steps of 64 leave the count less than 64 below the largest that fits. The polygons are now
    // separate fixtures, where the input above had them all in one.
    write(target, "fixtures.plist", shapes(1, repeated(octagon, count)));
    const std::string circle = "<dict><key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict>"
                               "<key>radius</key><real>10000</real><key>position</key><string>{10000,-10000}</string>"
                               "</dict></dict>";
    count = 1;
    while (shapes(8, repeated(circle, count + 16)).size() <= cap) count += 16;
    // The circles are shared among eight bodies, and the step of 16 applies to each body, so a
    // step adds 128 circles. The large radius and offset give big values to compute with.
    write(target, "circles.plist", shapes(8, repeated(circle, count)));
    count = 1;
    while (shapes(count + 64, octagon).size() <= cap) count += 64;
    // One fixture per body, so the cost moves from fixtures to bodies, whose names b0, b1 and so
    // on are distinct.
    write(target, "bodies.plist", shapes(count, octagon));
    // One point over the cap in a single polygon, with a text that is otherwise small and well
    // formed.
    write(target, "past-points.plist", shapes(1, polygonFixture(Cache::kMaxPolygonPoints + 1, 1)));
    write(target, "past-size.plist", padded(shapes(1, octagon), cap + 1));
}

// A layout with a root layer holding `children`.
std::string layout(const std::string& children, const std::string& timelines = "")
{
    // The timelines member is left out when no text is given, so a plain layout has only the root
    // class and the root.
    return R"({"rootClass":"Fuzz","root":{"type":"layer","children":[)" + children + "]}" +
           (timelines.empty() ? "" : R"(,"timelines":)" + timelines) + "}";
}

void layoutInputs()
{
    using Reader = engine::LayoutReader;
    using Document = engine::LayoutDocument;
    const std::size_t cap = Document::kMaxTextBytes;
    const std::string target = "LayoutFuzz";
    write(target, "nesting.json", std::string(cap, '['));
    // The root layer counts as a node too: one child fewer than the cap lands exactly on it, and
    // the past-nodes input below passes it by one with a full cap of children.
    write(target, "nodes-at-cap.json", layout(repeated(R"({"type":"sprite","properties":{"position":[1,2]}})", Reader::kMaxNodes - 1)));
    // The input embeds itself (as Fuzz.ccbi) 16 times at each of the allowed levels of sub-layouts.
    write(target, "self-embedding.json", layout(repeated(R"({"type":"file","file":"Fuzz.ccbi"})", 16)));
    // A nested node costs two JSON levels, its object and its children array. If the limit were
    // 64, this gives 31 nodes, and the innermost object is 64 deep counting the document, the root
    // and the root's children array.
    const int deepest = (Document::kMaxJsonDepth - 1) / 2;
    std::string chain = R"({"type":"node")";
    for (int i = 1; i < deepest; ++i) chain = R"({"type":"node","children":[)" + chain + "]}";
    write(target, "deepest.json", layout(chain));
    std::string keys;
    const std::string key = R"({"time":0.5,"value":[1,2]},)";
    while (keys.size() + key.size() + 200 < cap) keys += key;
    // The last key has no trailing comma and ends at the timeline's duration. The 200 bytes kept
    // free by the loop are for this key and the layout around the list.
    keys += R"({"time":1,"value":[3,4]})";
    // The timeline starts by itself and names itself as the next one, so a test that advances time
    // keeps running through the long key list.
    write(target, "keyframes.json",
          layout(R"({"type":"node","keyframes":{"t":{"position":[)" + keys + "]}}}",
                 R"([{"name":"t","duration":1,"autoPlay":true,"next":"t"}])"));
    // The timelines repeat the name "x" and carry a callback each, so the root needs no children
    // and the text goes into the timeline list.
    write(target, "timelines.json",
          fill(R"({"rootClass":"Fuzz","root":{"type":"layer"},"timelines":[)",
               R"({"name":"x","duration":1,"callbacks":[{"time":0.5,"name":"c"}]},)", R"({"name":"y","duration":1}]})", cap));
    write(target, "past-size.json", padded(layout(R"({"type":"node"})"), cap + 1));
    write(target, "past-nodes.json", layout(repeated(R"({"type":"node"})", Reader::kMaxNodes)));
}

void triggerInputs()
{
    const std::string target = "TriggerConditionFuzz";
    // A chain of n operands has n - 1 operators between them, 2n - 1 tokens in all. A cap of 9 or
    // of 10 tokens both give 5 operands and 9 tokens.
    const std::size_t operands = (ConditionLambda::kMaxTokens + 1) / 2;
    // The costliest shapes at the caps: one level of operators (split again at each step),
    // operators of every level in turn, and paths and literals as long as the text may be.
    std::string sameLevel = "1";
    for (std::size_t i = 1; i < operands; ++i) sameLevel += "^1";
    write(target, "same-level.txt", sameLevel);
    const char* const operators[] = {"&&", ">=", "+", "*", "^"};
    std::string mixed = "hp";
    // The index starts at 1, so the chain begins with ">=" and reaches "&&" at the fifth operator.
    // Neighbouring operators differ in level, so no long run of one level forms.
    for (std::size_t i = 1; i < operands; ++i) mixed += std::string(operators[i % 5]) + "target.heroInfo.hp";
    write(target, "every-level.txt", mixed);
    const std::size_t cap = ConditionLambda::kMaxTextBytes;
    std::string path = "userRole";
    while (path.size() + 12 < cap) path += ".heroInfo";
    // The loop's margin of 12 bytes covers one more 9-byte segment and the 3 bytes of "==1", so
    // the text stays just below the cap.
    write(target, "long-path.txt", path + "==1");
    // Two quotes and the 6 bytes of "==name" fit into the 10 held back, which leaves the text 2
    // bytes under the cap.
    write(target, "long-text.txt", "\"" + std::string(cap - 10, 'a') + "\"==name");
    // One more operator and operand add two tokens, which passes the cap whether it is odd or
    // even.
    write(target, "past-tokens.txt", sameLevel + "^1");
    write(target, "past-size.txt", padded("1", cap + 1));
}

// The expressions are chosen by where their operators sit in the list that gets reduced, since
// that position decides how much a step has to walk or move. The last three inputs pass the caps
// on text, number and name.
void formulaInputs()
{
    using Evaluator = CSFunctionEvaluator;
    const std::size_t cap = Evaluator::kMaxExpressionBytes;
    const std::size_t run = Evaluator::kMaxRunLength;
    const std::string target = "FormulaFuzz";
    write(target, "nesting.txt", nested("(", "x", ")", cap));
    write(target, "flat-sum.txt", fill("x", "+x", "", cap));
    // Every operator last in the compiled list: each rewrite step walks the whole list.
    write(target, "right-nested.txt", nested("x+(", "x", ")", cap));
    // Operators that never apply before many that do: each step walks past all of them.
    const std::string stuck = fill("", "(+)", "", cap / 3);
    // The stuck part takes a third of the cap and the rest is sized from what it really used, so
    // the two together stay within the cap.
    write(target, "stuck-first.txt", stuck + fill("x", "*x", "", cap - stuck.size()));
    // Results with every digit of their "%f" text.
    write(target, "huge-values.txt", fill("(9^300)", "+(9^300)", "", cap));
    write(target, "lookups.txt", fill("findDB(FixtureHeroInfo,hp,id)", "+findDB(FixtureHeroInfo,hp,id)", "", cap));
    // One chain, x=y=x=x and so on, so an assignment's right side is itself an assignment nearly
    // all the way.
    write(target, "assignments.txt", fill("x=y", "=x", "", cap));
    // A reduction at the front of the list at every step, each moving the whole tail, for the
    // longest list the fuzz target checks against the rewrite and for the longest list at all.
    write(target, "front-reductions.txt", fill("", "!x", "", 1024));
    write(target, "front-reductions-at-cap.txt", fill("", "!x", "", cap));
    // Both numbers are exactly as long as a run may be, and the past-number input below has one
    // digit more.
    write(target, "long-number.txt", std::string(run, '9') + "^" + std::string(run, '9'));
    write(target, "long-name.txt", std::string(run, 'n') + "+x");
    write(target, "past-size.txt", padded("x", cap + 1));
    write(target, "past-number.txt", std::string(run + 1, '9'));
    write(target, "past-name.txt", std::string(run + 1, 'n'));
}

} // namespace

// Needs exactly one argument, the output folder, and returns 2 with a usage line otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Has to come before the calls below. They share nothing but this folder and write distinct
    // files, so their order does not matter.
    g_root = argv[1];
    skeletonInputs();
    textureAtlasInputs();
    recordInputs();
    replyInputs();
    plistInputs();
    settingsInputs();
    conditionInputs();
    tmxInputs();
    physicsInputs();
    layoutInputs();
    triggerInputs();
    formulaInputs();
    return 0;
}
