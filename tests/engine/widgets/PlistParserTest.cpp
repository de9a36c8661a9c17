/*
 * Feeds property lists to the parser as text and as files and checks the value tree or the refusal
 * that comes back. Success is checked by type as well as by content. Failures return false and log
 * a single line, which the tests count with a log capture cleared between cases. Limits on text
 * size and on nesting are tested from both sides where possible, so that a refusal can be traced
 * to the limit meant.
 */
#include "engine/widgets/PlistParser.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::PlistParser;
using engine::Value;

TEST(PlistParserTest, ReadsNestedDictionariesArraysAndScalars)
{
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>name</key><string>spark</string>
  <key>count</key><integer>-12</integer>
  <key>duration</key><real>1.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><string>v</string></dict></array>
  <key>empty</key><string></string>
</dict></plist>)";
    Value root;
    ASSERT_TRUE(PlistParser::parseText(xml, root));
    const engine::ValueMap& map = root.asValueMap();
    EXPECT_EQ(map.at("name").asString(), "spark");
    EXPECT_EQ(map.at("count").asInt(), -12);
    // The type is checked beside the value, because a conversion in the getter could hide an
    // element stored as another type.
    EXPECT_EQ(map.at("duration").getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(map.at("duration").asDouble(), 1.5);
    EXPECT_TRUE(map.at("on").asBool());
    EXPECT_EQ(map.at("off").getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(map.at("off").asBool());
    const engine::ValueVector& list = map.at("list").asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_EQ(list[2].asValueMap().at("k").asString(), "v");
    // An empty string element still makes an entry in the map instead of being dropped.
    EXPECT_EQ(map.at("empty").asString(), "");
}

TEST(PlistParserTest, BadTextAndMissingFilesFailWithOneLine)
{
    engine::LogCapture capture;
    Value out;
    // Here the XML itself is broken, as the tags are not closed. The next case is well-formed but
    // holds no value inside the plist element.
    EXPECT_FALSE(PlistParser::parseText("<plist><dict>", out));
    EXPECT_EQ(capture.lines().size(), 1u);

    // Captured lines add up, so they are cleared before the next case to count its one line alone.
    capture.clear();
    EXPECT_FALSE(PlistParser::parseText("<plist></plist>", out));
    EXPECT_EQ(capture.lines().size(), 1u);

    capture.clear();
    EXPECT_FALSE(PlistParser::parseFile("no/such.plist", out));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(PlistParserTest, ReadsAFileThroughTheFileService)
{
    testsupport::TempDir dir;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The file service is shared by the whole process. It is reset before the test to drop
    // settings left by others, and again at the end so that the temporary folder does not stay its
    // root.
    files->resetForTest();
    files->setAssetRoot(dir.path());
    ASSERT_TRUE(files->writeStringToFile("<plist><dict><key>a</key><integer>7</integer></dict></plist>",
                                         dir.path() + "p.plist"));
    Value out;
    // The bare name is resolved against the asset root set above, while the file was written by
    // its full path.
    EXPECT_TRUE(PlistParser::parseFile("p.plist", out));
    EXPECT_EQ(out.asValueMap().at("a").asInt(), 7);
    files->resetForTest();
}

TEST(PlistParserTest, TextsPastTheSizeCapAndNestingPastTheReadersDepthAreRefused)
{
    const std::string plist = "<plist><array><true/></array></plist>";
    Value out;
    // The padding brings the text to exactly kMaxTextBytes, which is still accepted. Spaces after
    // the root element are legal XML, so size is the one thing the padding changes.
    EXPECT_TRUE(PlistParser::parseText(plist + std::string(PlistParser::kMaxTextBytes - plist.size(), ' '), out));
    EXPECT_EQ(out.asValueVector().size(), 1u);

    engine::LogCapture capture;
    // The same valid list with more padding lies plist.size() bytes past the cap. The logged words
    // confirm that size was the reason.
    EXPECT_FALSE(PlistParser::parseText(plist + std::string(PlistParser::kMaxTextBytes, ' '), out));
    EXPECT_TRUE(capture.contains("larger than"));

    // The XML reader refuses deep nesting, which bounds the recursion of the value reader.
    std::string deep;
    while (deep.size() + 7 <= PlistParser::kMaxTextBytes) deep += "<array>";
    // An opening tag is 7 bytes long, and the loop stops before the cap would be passed. The
    // refusal below therefore cannot come from the size check.
    capture.clear();
    EXPECT_FALSE(PlistParser::parseText(deep, out));
    EXPECT_EQ(capture.lines().size(), 1u);

    testsupport::TempDir dir;
    {
        // The inner block closes the stream and so writes out its buffer before the parser opens
        // the file.
        std::ofstream file(dir.path() + "big.plist", std::ios::binary);
        file << plist << std::string(PlistParser::kMaxTextBytes, ' ');
    }
    capture.clear();
    EXPECT_FALSE(PlistParser::parseFile(dir.path() + "big.plist", out));
    EXPECT_EQ(capture.lines().size(), 1u);
}
