/*
 * Parses the packaged layout files and then builds each one with the reader. The first pass checks
 * root class names and embedded files and gathers the node classes of all layouts; the second
 * registers a default loader for each class and reads the files. The passes are separate because a
 * layout may embed another whose classes must be registered already. A log line other than an
 * unresolved handler or callback counts as a failure.
 */
#include "LayoutTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace engine;

// Relative to the sample asset root and used for direct disk access. The reader gets "ui_CH/"
// without "res/", since SetUp adds "res" as a search path.
const std::string kLayoutFolder = "res/ui_CH/";

std::string readWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every node class of a tree with the type whose loader makes it.
void collectClasses(const LayoutNodeInfo& node, std::map<std::string, std::string>& out)
{
    // A class found more than once keeps the type seen last.
    if (!node.className.empty()) out[node.className] = node.type;
    for (const LayoutNodeInfo& child : node.children)
        collectClasses(child, out);
}

// Layout files named otherwise than the root class they declare (their screens read them by name).
const std::map<std::string, std::string>& filesNamedOtherwise()
{
    static const std::map<std::string, std::string> table = {
        {"HomeDialog_A", "HomeDialog"},        {"HomeDialog_X", "HomeDialog"},
        {"SettingsDialog_A", "SettingsDialog"}, {"AdditionalDialog_X", "AdditionalDialog"},
        {"FreeLevelupDialog", "FreeDialog"},   {"GameLayer_X", "GameLayer"},
        {"Explain_HeroDialog", "ExplainDialog"},
        {"Level_ExplainDialog", "ExplainDialog"}, {"ReachDialog_X", "ReachDialog"},
        {"ZongziduihuanDialog", "ZongziDialog"},
    };
    return table;
}

// Falls back to the file's own name: "HomeDialog_A" gives "HomeDialog" from the table, while a
// name that is not in it comes back unchanged.
std::string declaredClassOf(const std::string& fileStem)
{
    auto it = filesNamedOtherwise().find(fileStem);
    return it == filesNamedOtherwise().end() ? fileStem : it->second;
}

// Swaps the fixture's temporary asset folder for the real samples and lists their layout files.
class SampleLayoutsTest : public layouttest::LayoutTest {
protected:
    void SetUp() override
    {
        // Has to come first, because it sets the asset root that the next line replaces.
        LayoutTest::SetUp();
        FileUtils::getInstance()->setAssetRoot(testsupport::sampleAssetsRoot());
        FileUtils::getInstance()->addSearchPath("res");
        for (const auto& entry :
             std::filesystem::directory_iterator(testsupport::sampleAssetsRoot() + kLayoutFolder + "ccb")) {
            if (entry.path().extension() == ".ccbi") files.push_back(entry.path());
        }
        // Directory iteration has no defined order; sorting makes failures appear in the same
        // order on each run.
        std::sort(files.begin(), files.end());
    }

    std::vector<std::filesystem::path> files;
};

// Every packaged layout is a valid document whose sub-layouts exist, and builds with the built-in
// loaders standing in for its screen classes.
TEST_F(SampleLayoutsTest, EveryPackagedLayoutIsValidAndBuilds)
{
    // With no files both loops would pass without checking anything.
    ASSERT_FALSE(files.empty());
    std::map<std::string, std::string> classes;
    for (const auto& path : files) {
        LayoutDocument doc;
        std::string error;
        ASSERT_TRUE(LayoutDocument::parse(readWhole(path), doc, error)) << path.filename() << ": " << error;
        EXPECT_EQ(doc.rootClass, declaredClassOf(path.stem().string()))
            << "a layout is named after its root class unless the table names it otherwise";
        collectClasses(doc.root, classes);
        for (const std::string& sub : doc.subLayoutFiles()) {
            EXPECT_TRUE(std::filesystem::exists(testsupport::sampleAssetsRoot() + kLayoutFolder + sub))
                << path.filename() << " embeds missing " << sub;
        }
    }
    NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
    // The screen classes have no loaders here, so each name borrows the default loader of its node
    // type, for example the one for `layer`.
    for (const auto& [name, type] : classes)
        library->registerNodeLoader(name, library->getNodeLoader(type));
    for (const auto& path : files) {
        // A new capture for each file ties the logged lines to the file being read.
        LogCapture log;
        LayoutReader* reader = LayoutReader::create(library);
        reader->setCCBRootPath("ui_CH/");
        Node* root = reader->readNodeGraphFromFile("ui_CH/ccb/" + path.filename().string());
        EXPECT_NE(root, nullptr) << path.filename();
        for (const std::string& line : log.lines()) {
            // The stand-ins resolve no handler or callback; anything else is a fault of the file.
            bool unresolved =
                line.find(": no handler \"") != std::string::npos || line.find(": no callback \"") != std::string::npos;
            if (!unresolved) ADD_FAILURE() << path.filename() << " logged: " << line;
        }
    }
    AutoreleasePool::getInstance()->drain();
}

} // namespace
