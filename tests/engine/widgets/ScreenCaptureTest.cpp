#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/ScreenCapture.h"
#include "engine/widgets/ScrollView.h"
#include "PngTestReader.h"
#include "WidgetTestSupport.h"

using engine::Color4B;
using engine::LayerColor;
using engine::ScreenCapture;
using engine::Size;
using engine::Vec2;
using widgettest::DecodedPng;

namespace {
using Pixel = std::vector<uint8_t>;

class ScreenCaptureTest : public widgettest::WidgetTest {
protected:
    DecodedPng readBack(const std::string& path)
    {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(engine::FileUtils::getInstance()->getDataFromFile(path, bytes));
        return widgettest::decodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
};
} // namespace

TEST_F(ScreenCaptureTest, WritesTheBoxesOfTheRunningSceneAndCallsBack)
{
    engine::Scene* scene = runScene(64, 32);
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 20, 10));
    engine::Sprite* sprite = engine::Sprite::create("white.png", engine::Rect(0, 0, 10, 10));
    sprite->setPosition(40, 16);
    scene->addChild(sprite);
    engine::Sprite* hidden = engine::Sprite::create("white.png", engine::Rect(0, 0, 64, 32));
    hidden->setVisible(false);
    scene->addChild(hidden);
    // Half-transparent blue over the red box's right half.
    LayerColor* glass = LayerColor::create(Color4B(0, 0, 255, 128), 10, 10);
    glass->setPosition(10, 0);
    scene->addChild(glass);

    int calls = 0;
    std::string written;
    ScreenCapture::captureScreen(
        [&](bool ok, const std::string& path) {
            ++calls;
            EXPECT_TRUE(ok);
            written = path;
        },
        "MyCurScene.png");
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(written, dir.path() + "MyCurScene.png");

    const DecodedPng image = readBack(written);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 64u);
    EXPECT_EQ(image.height, 32u);
    // Rows count from the top: design y 0..9 is rows 22..31.
    EXPECT_EQ(image.pixel(5, 31), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(image.pixel(5, 21), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(image.pixel(15, 31), (Pixel{127, 0, 128, 255}));
    EXPECT_EQ(image.pixel(40, 16), (Pixel{255, 255, 255, 255})); // the sprite, anchored at its middle
    EXPECT_EQ(image.pixel(46, 16), (Pixel{0, 0, 0, 0}));
}

TEST_F(ScreenCaptureTest, ScrollViewsAndClippingNodesCutTheirChildren)
{
    engine::Scene* scene = runScene(64, 32);
    engine::ScrollView* view = engine::ScrollView::create(Size(10, 10));
    view->setPosition(0, 20);
    scene->addChild(view);
    view->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 30, 30));

    engine::ClippingNode* clip = engine::ClippingNode::create(engine::Sprite::create("m.png", engine::Rect(0, 0, 4, 4)));
    clip->getStencil()->setPosition(2, 2);
    clip->setPosition(40, 0);
    clip->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 20, 20));
    scene->addChild(clip);

    bool ok = false;
    ScreenCapture::captureScreen([&](bool succeeded, const std::string&) { ok = succeeded; }, "clip.png");
    ASSERT_TRUE(ok);
    const DecodedPng image = readBack("clip.png");
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.pixel(5, 5), (Pixel{0, 255, 0, 255}));  // design (5, 26): inside the view
    EXPECT_EQ(image.pixel(15, 5), (Pixel{0, 0, 0, 0}));     // design (15, 26): cut off
    EXPECT_EQ(image.pixel(41, 30), (Pixel{0, 0, 255, 255})); // design (41, 1): inside the stencil
    EXPECT_EQ(image.pixel(50, 30), (Pixel{0, 0, 0, 0}));

    clip->setInverted(true); // an inverted clip is not a box: nothing is cut
    ScreenCapture::captureScreen([&](bool succeeded, const std::string&) { ok = succeeded; }, "clip.png");
    EXPECT_EQ(readBack("clip.png").pixel(50, 30), (Pixel{0, 0, 255, 255}));
}

TEST_F(ScreenCaptureTest, NodeCaptureIsItsContentSizeTimesItsScale)
{
    engine::Scene* scene = runScene(64, 32);
    engine::Node* card = engine::Node::create();
    card->setContentSize(Size(20, 10));
    card->setScale(2.0f);
    card->setPosition(30, 5);
    card->addChild(LayerColor::create(Color4B(10, 20, 30, 255), 10, 10));
    engine::Label* label = engine::Label::createWithSystemFont("a", "", 10);
    label->setPosition(15, 5);
    card->addChild(label);
    scene->addChild(card);

    std::string path;
    ScreenCapture::captureNode(card, "card.png", [&](bool ok, const std::string& out) { path = ok ? out : ""; });
    ASSERT_FALSE(path.empty());
    const DecodedPng image = readBack(path);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 40u);
    EXPECT_EQ(image.height, 20u);
    EXPECT_EQ(image.pixel(0, 19), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(image.pixel(19, 0), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(image.pixel(21, 10), (Pixel{0, 0, 0, 0}));
    // The label "a" is 5 × 10 around (15, 5): 25..35 × 0..20 in the image.
    EXPECT_EQ(image.pixel(30, 10), (Pixel{255, 255, 255, 255}));
}

TEST_F(ScreenCaptureTest, FailuresCallBackWithoutAFile)
{
    struct Case {
        const char* name;
        bool withScene;
        bool withWritable;
    };
    const Case cases[] = {
        {"no_scene.png", false, true},
        {"no_folder.png", true, false},
        {"../escape.png", true, true},
    };
    for (const Case& c : cases) {
        if (c.withScene && !engine::Director::getInstance()->getRunningScene()) runScene(16, 16);
        engine::FileUtils::getInstance()->setWritablePath(c.withWritable ? dir.path() : "");
        engine::LogCapture capture;
        int calls = 0;
        ScreenCapture::captureScreen(
            [&](bool ok, const std::string& path) {
                ++calls;
                EXPECT_FALSE(ok) << c.name;
                EXPECT_EQ(path, "") << c.name;
            },
            c.name);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(capture.lines().size(), 1u) << c.name;
    }
    engine::LogCapture capture;
    bool ok = true;
    ScreenCapture::captureNode(engine::Node::create(), "empty.png", [&](bool succeeded, const std::string&) { ok = succeeded; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(capture.lines().size(), 1u);
}
