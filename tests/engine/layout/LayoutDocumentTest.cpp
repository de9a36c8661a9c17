/*
 * Checks the layout parser from both sides: one rich text that must be read correctly, and a table
 * of faulty texts that must each be refused with a telling message. LayoutDocument::parse reports
 * success through its return value and fills either the document or the error text passed in. The
 * good document is then examined through its fields and lookup methods. The faulty ones run as a
 * parameterised test, where each row carries its own name, input and expected part of the message.
 */
#include "engine/layout/LayoutDocument.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::LayoutDocument;

// Indexes and pointers are guarded by ASSERT checks on sizes and null before most uses, so a
// parser that drops an element fails the test instead of reading out of bounds.
TEST(LayoutDocumentTest, ReadsTreeTimelinesAndBindings)
{
    // Two edges are included on purpose: the last opacity key lies at 1.04, exactly the duration
    // of tl1, and tl2 has a duration of 0. Both must be accepted.
    const char* text = R"({
      "rootClass": "HomeDialog",
      "timelines": [
        {"name": "tl1", "duration": 1.04, "autoPlay": true, "next": "tl2",
         "callbacks": [{"time": 0.5, "name": "cb1"}, {"time": 1.0, "name": "cb2", "target": "owner"}]},
        {"name": "tl2", "duration": 0}
      ],
      "root": {
        "type": "layer",
        "properties": {"size": [100, 50], "tag": 1},
        "children": [
          {"type": "sprite", "member": "m_icon", "properties": {"frame": "a.png", "scale": [1, 2]},
           "keyframes": {"tl1": {"opacity": [{"time": 0, "value": 0}, {"time": 1.04, "value": 255}],
                                 "visible": [{"time": 0.2, "value": false}]}}},
          {"type": "file", "file": "ccb/Cell.ccbi", "member": "m_cell", "memberTarget": "owner"}
        ]
      }
    })";
    LayoutDocument doc;
    std::string error;
    ASSERT_TRUE(LayoutDocument::parse(text, doc, error)) << error;
    EXPECT_EQ(doc.rootClass, "HomeDialog");
    // The root object gives no "class" of its own, so it takes the name from rootClass.
    EXPECT_EQ(doc.root.className, "HomeDialog");
    ASSERT_EQ(doc.timelines.size(), 2u);
    // A document without an auto-play timeline would give null here, and the next line
    // dereferences the result.
    ASSERT_NE(doc.autoPlayTimeline(), nullptr);
    EXPECT_EQ(doc.autoPlayTimeline()->name, "tl1");
    // The link is held as the name of the next timeline, so following it takes another
    // findTimeline call.
    EXPECT_EQ(doc.findTimeline("tl1")->next, "tl2");
    ASSERT_EQ(doc.timelines[0].callbacks.size(), 2u);
    EXPECT_FLOAT_EQ(doc.timelines[0].callbacks[0].time, 0.5f);
    // The first callback names no target; this one names "owner", which must come out as the enum
    // value.
    EXPECT_EQ(doc.timelines[0].callbacks[1].target, engine::LayoutTarget::Owner);
    ASSERT_EQ(doc.root.children.size(), 2u);
    const auto& icon = doc.root.children[0];
    EXPECT_EQ(icon.member, "m_icon");
    // The parser records where each node stood in the text. The error table expects the same
    // notation, as in "root.children[0]: unknown node type".
    EXPECT_EQ(icon.path, "root.children[0]");
    // Keyframes are stored by timeline name and then by property name. at() throws on a missing
    // key, so a lost track fails the test rather than passing as an empty one.
    const auto& opacity = icon.keyframes.at("tl1").at("opacity");
    ASSERT_EQ(opacity.size(), 2u);
    // Opacity can pass through the values between 0 and 255, so its keys are not instant.
    // Visibility is a bool with nothing in between, so its key is.
    EXPECT_FALSE(opacity[0].instant);
    EXPECT_TRUE(icon.keyframes.at("tl1").at("visible")[0].instant);
    EXPECT_EQ(doc.root.children[1].memberTarget, engine::LayoutTarget::Owner);
    // Only nodes of type "file" count as sub-layouts; the sprite's a.png is not listed.
    EXPECT_EQ(doc.subLayoutFiles(), std::vector<std::string>{"ccb/Cell.ccbi"});
}

// The members point at string literals, which live as long as the program, so rows can be copied
// freely by gtest.
struct BadDocument {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits or underscores.
    const char* name;
    const char* text;
    const char* error; // a part of the expected error text
};

// Shows the row's name in failure output instead of the bytes of three pointers.
void PrintTo(const BadDocument& c, std::ostream* os)
{
    *os << c.name;
}

class LayoutDocumentErrorTest : public ::testing::TestWithParam<BadDocument> {};

// Checks the return value and the message only; what a failed parse leaves in the document is not
// tested.
TEST_P(LayoutDocumentErrorTest, RefusesWithPlace)
{
    LayoutDocument doc;
    std::string error;
    EXPECT_FALSE(LayoutDocument::parse(GetParam().text, doc, error));
    // Searching for a part leaves the rest of the message free to change, and the whole message is
    // printed when the part is not found.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Wraps one node in the smallest complete document, so that the node's own fault is the one
// reported. It relies on the joining of adjacent literals, so body must be a literal or several in
// a row. It adds no timelines: rows that need one spell out the whole document, and
// KeyframesUnknownTimeline uses the lack of any.
#define ROOT(body) "{\"rootClass\": \"X\", \"root\": " body "}"

// Each row breaks one rule in an otherwise valid document, often just past a limit: a colour part
// of 256 where 0..255 is allowed, or a callback at 1.5 in a timeline that lasts 1. In
// KeyframesOutOfOrder both times, 0.5 and 0.2, fit the duration, so only their order is wrong. A
// new row should keep to one fault, since the message found first is the one compared. The
// function at the end names each test after its row; without it gtest would number them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutDocumentErrorTest,
    ::testing::Values(
        BadDocument{"NotJson", "{\"rootClass\": ", "not JSON"},
        BadDocument{"NoRootClass", "{\"root\": {\"type\": \"layer\"}}", "missing \"rootClass\""},
        BadDocument{"NoRoot", "{\"rootClass\": \"X\"}", "missing \"root\""},
        BadDocument{"UnknownField", "{\"rootClass\": \"X\", \"root\": {\"type\": \"layer\"}, \"extra\": 1}",
                    "unknown field \"extra\""},
        BadDocument{"UnknownType", ROOT("{\"type\": \"layer\", \"children\": [{\"type\": \"widget\"}]}"),
                    "root.children[0]: unknown node type \"widget\""},
        BadDocument{"PropertyOfOtherType", ROOT("{\"type\": \"layer\", \"properties\": {\"text\": \"a\"}}"),
                    "a layer has no property \"text\""},
        BadDocument{"PointShape", ROOT("{\"type\": \"layer\", \"properties\": {\"position\": [1]}}"),
                    "property \"position\": expected [x, y]"},
        BadDocument{"NegativeSize", ROOT("{\"type\": \"layer\", \"properties\": {\"size\": [-1, 2]}}"),
                    "cannot be negative"},
        BadDocument{"OpacityRange", ROOT("{\"type\": \"layer\", \"properties\": {\"opacity\": 300}}"), "out of range"},
        BadDocument{"TagNotWhole", ROOT("{\"type\": \"layer\", \"properties\": {\"tag\": 1.5}}"), "whole number"},
        BadDocument{"ColourPart", ROOT("{\"type\": \"colorLayer\", \"properties\": {\"colour\": [0, 0, 256]}}"),
                    "0..255"},
        BadDocument{"Choice", ROOT("{\"type\": \"label\", \"properties\": {\"alignment\": \"middle\"}}"),
                    "expected one of"},
        BadDocument{"SelectorOnSprite",
                    ROOT("{\"type\": \"sprite\", \"selector\": {\"name\": \"onA\", \"events\": [\"touchUpInside\"]}}"),
                    "takes no selector"},
        BadDocument{"FileWithoutPath", ROOT("{\"type\": \"layer\", \"children\": [{\"type\": \"file\"}]}"),
                    "needs \"file\""},
        BadDocument{"FileEscapes",
                    ROOT("{\"type\": \"layer\", \"children\": [{\"type\": \"file\", \"file\": \"../x.ccbi\"}]}"),
                    "plain relative path"},
        BadDocument{"FileWithChildren",
                    ROOT("{\"type\": \"layer\", \"children\": [{\"type\": \"file\", \"file\": \"a.ccbi\", "
                         "\"children\": []}]}"),
                    "takes no children"},
        BadDocument{"RootIsFile", ROOT("{\"type\": \"file\", \"file\": \"a.ccbi\"}"), "root cannot be a sub-layout"},
        BadDocument{"RootClassDiffers", ROOT("{\"type\": \"layer\", \"class\": \"Y\"}"), "differs from"},
        BadDocument{"BadTarget", ROOT("{\"type\": \"layer\", \"member\": \"m\", \"memberTarget\": \"parent\"}"),
                    "root or owner"},
        BadDocument{
            "KeyframesUnknownTimeline",
            ROOT("{\"type\": \"layer\", \"keyframes\": {\"tl9\": {\"opacity\": [{\"time\": 0, \"value\": 1}]}}}"),
            "unknown timeline \"tl9\""},
        BadDocument{"KeyframeNotAnimatable",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"t\", \"duration\": 1}], \"root\": "
                    "{\"type\": \"layer\", \"keyframes\": {\"t\": {\"rotation\": [{\"time\": 0, \"value\": 1}]}}}}",
                    "cannot be animated"},
        BadDocument{"KeyframeAfterEnd",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"t\", \"duration\": 1}], \"root\": "
                    "{\"type\": \"layer\", \"keyframes\": {\"t\": {\"opacity\": [{\"time\": 2, \"value\": 1}]}}}}",
                    "time outside the timeline"},
        BadDocument{"KeyframesOutOfOrder",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"t\", \"duration\": 1}], \"root\": "
                    "{\"type\": \"layer\", \"keyframes\": {\"t\": {\"opacity\": [{\"time\": 0.5, \"value\": 1}, "
                    "{\"time\": 0.2, \"value\": 1}]}}}}",
                    "in time order"},
        BadDocument{"KeyframeValueShape",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"t\", \"duration\": 1}], \"root\": "
                    "{\"type\": \"layer\", \"keyframes\": {\"t\": {\"position\": [{\"time\": 0, \"value\": 1}]}}}}",
                    "expected [x, y]"},
        BadDocument{"TwoAutoPlays",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"a\", \"duration\": 1, \"autoPlay\": true}, "
                    "{\"name\": \"b\", \"duration\": 1, \"autoPlay\": true}], \"root\": {\"type\": \"layer\"}}",
                    "more than one auto-play"},
        BadDocument{"TimelineTwice",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"a\", \"duration\": 1}, "
                    "{\"name\": \"a\", \"duration\": 2}], \"root\": {\"type\": \"layer\"}}",
                    "named twice"},
        BadDocument{"ChainedToNothing",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"a\", \"duration\": 1, \"next\": \"b\"}], "
                    "\"root\": {\"type\": \"layer\"}}",
                    "chained timeline \"b\" does not exist"},
        BadDocument{"CallbackAfterEnd",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"a\", \"duration\": 1, "
                    "\"callbacks\": [{\"time\": 1.5, \"name\": \"cb\"}]}], \"root\": {\"type\": \"layer\"}}",
                    "time outside the timeline"},
        BadDocument{"NegativeDuration",
                    "{\"rootClass\": \"X\", \"timelines\": [{\"name\": \"a\", \"duration\": -1}], "
                    "\"root\": {\"type\": \"layer\"}}",
                    "cannot be negative"},
        BadDocument{"CustomPropertyObject", ROOT("{\"type\": \"layer\", \"customProperties\": {\"a\": [1]}}"),
                    "must be a bool, a number or a text"}),
    [](const ::testing::TestParamInfo<BadDocument>& param) { return std::string(param.param.name); });

} // namespace
