// Layout files from outside: nesting without end, documents past the size and depth caps, and
// files that embed sub-layouts many times over.
#include "LayoutTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

// A layout whose root holds `children`, a comma-separated list of node objects.
std::string layoutWith(const std::string& children)
{
    return R"({"rootClass": "Screen", "root": {"type": "layer", "children": [)" + children + "]}}";
}

// `count` copies of `node`, comma-separated.
std::string nodes(const std::string& node, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + node;
    return list;
}

// A root with `levels` plain nodes nested one in the other below it.
std::string chain(int levels)
{
    std::string open;
    std::string close;
    for (int i = 0; i < levels; ++i) {
        open += std::string(i ? "," : "") + R"("children": [{"type": "node")";
        close += "}]";
    }
    return R"({"rootClass": "Screen", "root": {"type": "layer")" + (levels ? "," + open : "") + close + "}}";
}

class LayoutLimitsTest : public layouttest::LayoutTest {
protected:
    Node* read(const std::string& text)
    {
        NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
        library->registerNodeLoader("Screen", LayerLoader::loader());
        LayoutReader* reader = LayoutReader::create(library);
        reader->setCCBRootPath("ui_CH/");
        return reader->readNodeGraphFromString(text, nullptr, Size(720, 1280), "limits");
    }
    void TearDown() override
    {
        AutoreleasePool::getInstance()->drain();
        LayoutTest::TearDown();
    }
};

TEST_F(LayoutLimitsTest, ATextNestedWithoutEndIsRefusedWithoutExhaustingTheStack)
{
    // A parser that recursed per level ran out of stack on this long before the size cap.
    LogCapture log;
    EXPECT_EQ(read(std::string(LayoutDocument::kMaxTextBytes, '[')), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LayoutLimitsTest, NestingIsReadUpToTheDepthCapAndRefusedPastIt)
{
    // The root object and each nested node take two levels; the root's children list opens at 2.
    const int deepest = (LayoutDocument::kMaxJsonDepth - 1) / 2;
    EXPECT_NE(read(chain(deepest)), nullptr);

    LogCapture log;
    EXPECT_EQ(read(chain(deepest + 1)), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("nested deeper than"));
    std::string value = "1";
    for (int i = 0; i < LayoutDocument::kMaxJsonDepth; ++i) value = "[" + value + "]";
    EXPECT_EQ(read(layoutWith(R"({"type": "node", "customProperties": {"deep": )" + value + "}}")), nullptr);
}

TEST_F(LayoutLimitsTest, ATextPastTheSizeCapIsNotParsed)
{
    const std::string text = layoutWith(R"({"type": "node"})");
    EXPECT_NE(read(text + std::string(LayoutDocument::kMaxTextBytes - text.size(), ' ')), nullptr);
    LogCapture log;
    EXPECT_EQ(read(text + std::string(LayoutDocument::kMaxTextBytes, ' ')), nullptr);
    EXPECT_TRUE(log.contains("larger than"));
    writeAsset("ui_CH/ccb/Big.ccbi", text + std::string(LayoutDocument::kMaxTextBytes, ' '));
    log.clear();
    EXPECT_EQ(read(layoutWith(R"({"type": "file", "file": "ccb/Big.ccbi"})")), nullptr);
    EXPECT_TRUE(log.contains("more than the"));
}

TEST_F(LayoutLimitsTest, OneReadMakesAtMostTheNodeCapSubLayoutsIncluded)
{
    // The root and kMaxNodes - 1 children: exactly the cap.
    EXPECT_NE(read(layoutWith(nodes(R"({"type": "node"})", LayoutReader::kMaxNodes - 1))), nullptr);
    LogCapture log;
    EXPECT_EQ(read(layoutWith(nodes(R"({"type": "node"})", LayoutReader::kMaxNodes))), nullptr);
    EXPECT_TRUE(log.contains("more than 4096 nodes"));

    // Files that embed the next one 20 times over, four deep: 20^4 nodes unless counted together.
    for (int level = 0; level < 4; ++level) {
        const std::string next = level == 3 ? R"({"type": "node"})"
                                            : R"({"type": "file", "file": "ccb/L)" + std::to_string(level + 1) + R"(.ccbi"})";
        writeAsset("ui_CH/ccb/L" + std::to_string(level) + ".ccbi", layoutWith(nodes(next, 20)));
    }
    log.clear();
    EXPECT_EQ(read(layoutWith(R"({"type": "file", "file": "ccb/L0.ccbi"})")), nullptr);
    EXPECT_TRUE(log.contains("more than 4096 nodes"));
}

} // namespace
