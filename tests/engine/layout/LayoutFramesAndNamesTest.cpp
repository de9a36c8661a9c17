/*
 * Checks what reading a layout leaves on the finished nodes and in the frame cache. Texts go
 * through a real reader and loader library, so parsing, loading of frame lists and creation of
 * nodes are tested together. Finished nodes are fetched by the tag given in the text. The rules
 * for the frame list itself are tested on the parser alone.
 */
#include "LayoutTestSupport.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using layouttest::RecordingLoader;

// A sheet with a single frame of 40 by 30, the size the sprite must show later.
const char* const kSheet = R"(<plist><dict><key>frames</key><dict>
  <key>home_icon.png</key><dict><key>textureRect</key><string>{{0,0},{40,30}}</string>
    <key>spriteSize</key><string>{40,30}</string><key>spriteOffset</key><string>{0,0}</string>
    <key>spriteSourceSize</key><string>{40,30}</string><key>textureRotated</key><false/></dict>
</dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>)";

class LayoutFramesAndNamesTest : public layouttest::LayoutTest {
protected:
    // Registers a loader for "Screen", the rootClass used by the texts here, before the reader is
    // created with the library.
    Node* read(const std::string& text)
    {
        NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
        library->registerNodeLoader("Screen", RecordingLoader::loader());
        LayoutReader* reader = LayoutReader::create(library);
        reader->setCCBRootPath("ui_CH/");
        return reader->readNodeGraphFromString(text, nullptr, Size(720, 1280), "test");
    }
};

TEST_F(LayoutFramesAndNamesTest, FrameListsAreReadBeforeTheNodesThatUseThem)
{
    writeAsset("ui_CH/home.plist", kSheet);
    LogCapture log;
    // The missing list stands first, so the sprite gets its frame only if reading goes on to the
    // second one.
    Node* root = read(R"({"rootClass": "Screen", "spriteFrames": ["ui_CH/missing.plist", "ui_CH/home.plist"],
        "root": {"type": "layer", "children": [{"type": "sprite", "properties": {"frame": "home_icon.png", "tag": 1}}]}})");
    ASSERT_NE(root, nullptr) << "a missing list does not stop the read";
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("ui_CH/home.plist"));
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(1));
    ASSERT_NE(sprite, nullptr);
    // The text gives the sprite no size, so 40 by 30 can only come from the frame.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30)) << "the frame was found when the sprite was made";
    ASSERT_EQ(log.lines().size(), 1u) << "only the missing list is logged";
    EXPECT_TRUE(log.contains("ui_CH/missing.plist"));
}

TEST_F(LayoutFramesAndNamesTest, FrameListsMustBePlainRelativeTexts)
{
    struct Case {
        const char* list;
        const char* error;
    };
    // The last case has a good entry before the bad one and expects index 1, so the message must
    // point at the entry at fault and not merely at the list.
    for (const Case& c : {Case{"\"a.plist\"", "spriteFrames: must be a list"},
                          Case{"[3]", "spriteFrames[0]: must be a non-empty text"},
                          Case{"[\"\"]", "spriteFrames[0]: must be a non-empty text"},
                          Case{"[\"ok.plist\", \"../up.plist\"]", "spriteFrames[1]: must be a plain relative path"}}) {
        LayoutDocument doc;
        std::string error;
        const std::string text =
            std::string(R"({"rootClass": "Screen", "root": {"type": "layer"}, "spriteFrames": )") + c.list + "}";
        EXPECT_FALSE(LayoutDocument::parse(text, doc, error)) << c.list;
        // The whole message is compared here, so any change of wording has to be made in the cases
        // too.
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(LayoutFramesAndNamesTest, NodesKeepTheirMemberAndHandlerNames)
{
    Node* root = read(R"({"rootClass": "Screen", "root": {"type": "layer", "children": [
        {"type": "button", "member": "startControl", "properties": {"tag": 1},
         "selector": {"name": "onStart", "events": ["touchUpInside"]}},
        {"type": "button", "properties": {"tag": 2}, "selector": {"name": "onNothing", "events": ["touchUpInside"]}},
        {"type": "node", "member": "roleNode", "properties": {"tag": 3, "name": "stage"}},
        {"type": "node", "properties": {"tag": 4}}]}})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildByTag(1)->getLayoutMember(), "startControl");
    EXPECT_EQ(root->getChildByTag(1)->getLayoutSelector(), "onStart");
    EXPECT_EQ(root->getChildByTag(2)->getLayoutSelector(), "onNothing") << "kept even when nothing resolves it";
    EXPECT_EQ(root->getChildByTag(3)->getLayoutMember(), "roleNode");
    // The member name and the name property are separate: this node holds "roleNode" as one and
    // "stage" as the other.
    EXPECT_EQ(root->getChildByTag(3)->getName(), "stage");
    // A node that states neither gives empty texts.
    EXPECT_EQ(root->getChildByTag(4)->getLayoutMember(), "");
    EXPECT_EQ(root->getChildByTag(4)->getLayoutSelector(), "");
}

} // namespace
