/*
 * Captures small scenes and nodes to PNG files, reads them back through libpng and checks single
 * pixels. Sprites and colour layers are painted as plain boxes and labels as glyphs, so the
 * expected pixels follow from positions and sizes. One design unit is one pixel in the screen
 * captures. Image rows count from the top while design y counts from the bottom, so in a scene 32
 * high design row y is image row 31 - y. Failures report through the same callback as successes,
 * with an empty path.
 */
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/ScreenCapture.h"
#include "engine/widgets/BoxRasterizer.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextPainter.h"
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
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. If the read fails,
    // the decoder gets no usable bytes and the result has ok false, which callers can assert on.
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
    // It covers the whole scene, so if invisible nodes were painted the cleared pixel checked
    // below would be white.
    engine::Sprite* hidden = engine::Sprite::create("white.png", engine::Rect(0, 0, 64, 32));
    hidden->setVisible(false);
    scene->addChild(hidden);
    // Half-transparent blue over the red box's right half.
    LayerColor* glass = LayerColor::create(Color4B(0, 0, 255, 128), 10, 10);
    glass->setPosition(10, 0);
    scene->addChild(glass);

    int calls = 0;
    std::string written;
    // The lambda refers to locals of the test. That works because the callback runs before
    // captureScreen returns, which the count right after the call confirms.
    ScreenCapture::captureScreen(
        [&](bool ok, const std::string& path) {
            ++calls;
            EXPECT_TRUE(ok);
            written = path;
        },
        "MyCurScene.png");
    ASSERT_EQ(calls, 1);
    // The given name is relative, and the callback gets the full path inside the writable folder.
    EXPECT_EQ(written, dir.path() + "MyCurScene.png");

    const DecodedPng image = readBack(written);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 64u);
    EXPECT_EQ(image.height, 32u);
    // Rows count from the top: design y 0..9 is rows 22..31.
    EXPECT_EQ(image.pixel(5, 31), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(image.pixel(5, 21), (Pixel{0, 0, 0, 255})); // the cleared screen
    // Blue at alpha 128 over red leaves 255 × 127 / 255 = 127 of the red and adds 128 of blue. The
    // glass was added later, so it is painted on top.
    EXPECT_EQ(image.pixel(15, 31), (Pixel{127, 0, 128, 255}));
    EXPECT_EQ(image.pixel(40, 16), (Pixel{255, 255, 255, 255})); // the sprite, anchored at its middle
    // The sprite spans 40 - 5 to 40 + 5, so column 46 is just outside it.
    EXPECT_EQ(image.pixel(46, 16), (Pixel{0, 0, 0, 255}));
}

TEST_F(ScreenCaptureTest, ScrollViewsAndClippingNodesCutTheirChildren)
{
    engine::Scene* scene = runScene(64, 32);
    engine::ScrollView* view = engine::ScrollView::create(Size(10, 10));
    view->setPosition(0, 20);
    scene->addChild(view);
    // The child is larger than the view in both directions, so whatever shows outside 0..10 ×
    // 20..30 was not cut.
    view->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 30, 30));

    engine::ClippingNode* clip = engine::ClippingNode::create(engine::Sprite::create("m.png", engine::Rect(0, 0, 4, 4)));
    // The 4 × 4 stencil is anchored at its middle, so it covers 0..4 inside the clipping node and
    // 40..44 on the screen.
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
    EXPECT_EQ(image.pixel(15, 5), (Pixel{0, 0, 0, 255}));   // design (15, 26): cut off
    EXPECT_EQ(image.pixel(41, 30), (Pixel{0, 0, 255, 255})); // design (41, 1): inside the stencil
    // Design (50, 1) lies within the blue layer, which spans 40..60, but outside the stencil.
    EXPECT_EQ(image.pixel(50, 30), (Pixel{0, 0, 0, 255}));

    clip->setInverted(true); // an inverted clip is not a box: nothing is cut
    // The same file name is written again, so the read below sees the new capture.
    ScreenCapture::captureScreen([&](bool succeeded, const std::string&) { ok = succeeded; }, "clip.png");
    EXPECT_EQ(readBack("clip.png").pixel(50, 30), (Pixel{0, 0, 255, 255}));
}

TEST_F(ScreenCaptureTest, NodeCaptureIsItsContentSizeTimesItsScale)
{
    engine::Scene* scene = runScene(64, 32);
    engine::Node* card = engine::Node::create();
    card->setContentSize(Size(20, 10));
    card->setScale(2.0f);
    // The position must not shift the picture: the image starts at the card's own lower left
    // corner, as the pixel at column 0 of the bottom row shows.
    card->setPosition(30, 5);
    card->addChild(LayerColor::create(Color4B(10, 20, 30, 255), 10, 10));
    engine::Label* label = engine::Label::createWithSystemFont("a", "", 10);
    label->setPosition(15, 5);
    card->addChild(label);
    scene->addChild(card);

    std::string path;
    // A failure leaves the path empty, so the assertion below covers both a failed capture and a
    // callback that did not run.
    ScreenCapture::captureNode(card, "card.png", [&](bool ok, const std::string& out) { path = ok ? out : ""; });
    ASSERT_FALSE(path.empty());
    const DecodedPng image = readBack(path);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 40u);
    EXPECT_EQ(image.height, 20u);
    // The 10 × 10 layer becomes 20 × 20 by the scale. This pixel and the next are opposite corners
    // of it, so the whole scaled box is filled.
    EXPECT_EQ(image.pixel(0, 19), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(image.pixel(19, 0), (Pixel{10, 20, 30, 255}));
    // Column 21 lies between the layer and the label. A node capture leaves such places
    // transparent, while a screen capture makes them opaque black.
    EXPECT_EQ(image.pixel(21, 10), (Pixel{0, 0, 0, 0}));
    // The label "a" is 5 × 10 around (15, 5): its glyph lies in 25..35 × 0..20 of the image.
    const Pixel clear{0, 0, 0, 0};
    EXPECT_GT(image.countOtherThan(clear, 25, 0, 35, 20), 0);
    EXPECT_EQ(image.countOtherThan(clear, 35, 0, 40, 20), 0);
}

TEST_F(ScreenCaptureTest, LabelsShowTheirTextInsideTheirBoxes)
{
    engine::Scene* scene = runScene(120, 40);
    scene->addChild(LayerColor::create(Color4B(0, 0, 80, 255), 120, 40));
    // "Hello" at 20: 42 × 20 around (60, 20), so rows 10..30 and columns 39..81 of the image.
    engine::Label* label = engine::Label::createWithSystemFont("Hello", "", 20);
    label->setPosition(60, 20);
    scene->addChild(label);

    ScreenCapture::captureScreen([](bool, const std::string&) {}, "text.png");
    const DecodedPng image = readBack("text.png");
    ASSERT_TRUE(image.ok);
    const Pixel background{0, 0, 80, 255};
    const int box = 42 * 20;
    // Ink is whatever differs from the background, so the softened edges of the glyphs count as
    // well.
    const int ink = image.countOtherThan(background, 39, 10, 81, 30);
    // Glyphs, not a filled box: some of the box is text, most of it is still the background.
    EXPECT_GT(ink, box / 20);
    // The box has 840 pixels, so the ink must lie between 42 and 420. The wide bounds keep the
    // test from depending on the exact glyph shapes, while a filled box would still fail.
    EXPECT_LT(ink, box / 2);
    // Four strips surround the label's box: left and right over the full height, then above and
    // below it. Together they prove that no glyph reaches outside.
    EXPECT_EQ(image.countOtherThan(background, 0, 0, 39, 40) + image.countOtherThan(background, 81, 0, 120, 40) +
                  image.countOtherThan(background, 39, 0, 81, 10) + image.countOtherThan(background, 39, 30, 81, 40),
              0);
    // The stems of "H" and "l" are fully covered: the label's white shows there.
    int white = 0;
    for (uint32_t y = 10; y < 30; ++y) {
        for (uint32_t x = 39; x < 81; ++x) white += image.pixel(x, y) == Pixel{255, 255, 255, 255} ? 1 : 0;
    }
    EXPECT_GT(white, 10);
}

// Sprites are boxes in their colour, so a label's own colour may vanish on the box behind it:
// such text is drawn in black or white, whichever shows; text that stands out keeps its colour.
TEST_F(ScreenCaptureTest, TextThatWouldNotShowOnItsBackgroundIsDrawnInBlackOrWhite)
{
    // In the first three pairs the text is too close to its background and is replaced, by black
    // on the light boxes and white on the dark one. In the last two it stands out and keeps its
    // colour.
    const struct {
        Color4B background;
        engine::Color3B text;
        Pixel ink;
    } cases[] = {
        {Color4B(255, 255, 255, 255), engine::Color3B(255, 255, 255), {0, 0, 0, 255}},
        {Color4B(240, 230, 200, 255), engine::Color3B(255, 255, 255), {0, 0, 0, 255}},
        {Color4B(10, 10, 30, 255), engine::Color3B(0, 0, 0), {255, 255, 255, 255}},
        {Color4B(255, 255, 255, 255), engine::Color3B(200, 0, 0), {200, 0, 0, 255}},
        {Color4B(0, 0, 80, 255), engine::Color3B(255, 255, 255), {255, 255, 255, 255}},
    };
    engine::Scene* scene = runScene(120, 40);
    for (const auto& c : cases) {
        // The cases share one scene, so the layer and label of the previous case have to go first.
        scene->removeAllChildren();
        scene->addChild(LayerColor::create(c.background, 120, 40));
        engine::Label* label = engine::Label::createWithSystemFont("Hello", "", 20);
        label->setPosition(60, 20);
        label->setColor(c.text);
        scene->addChild(label);
        ScreenCapture::captureScreen([](bool, const std::string&) {}, "contrast.png");
        const DecodedPng image = readBack("contrast.png");
        ASSERT_TRUE(image.ok);
        // The stems of "H" and "l" are fully covered by the ink.
        int inked = 0;
        for (uint32_t y = 10; y < 30; ++y) {
            // Counting exact matches leaves out the blended edge pixels and so tests the chosen
            // ink itself.
            for (uint32_t x = 39; x < 81; ++x) inked += image.pixel(x, y) == c.ink ? 1 : 0;
        }
        EXPECT_GT(inked, 10) << static_cast<int>(c.background.r) << " under " << static_cast<int>(c.text.r);
    }
}

TEST_F(ScreenCaptureTest, WithoutAFontLabelsStayBoxes)
{
    engine::Scene* scene = runScene(20, 10);
    engine::Label* label = engine::Label::createWithSystemFont("ab", "", 10);
    label->setPosition(10, 5); // 10 × 10 around (10, 5): columns 5..15
    label->setColor(engine::Color3B(0, 200, 0));
    scene->addChild(label);

    // Starts before the painter is made, since the missing font is logged during its construction.
    engine::LogCapture capture;
    engine::TextPainter missing("no-such-font.ttf");
    EXPECT_FALSE(missing.isReady());
    EXPECT_EQ(capture.lines().size(), 1u);
    // The rasterizer is driven directly here, so that the painter without a font can be handed to
    // it.
    engine::BoxRasterizer image(20, 10);
    image.setTextPainter(&missing);
    image.paintTree(scene, engine::AffineTransform::IDENTITY);
    // Pixels are stored row by row with 4 bytes each, so column 7 of row 5 starts at (5 × 20 + 7)
    // × 4 = 428. Column 7 is inside the box of 5..15, and column 16 is outside.
    const size_t inside = (5 * 20 + 7) * 4;
    const size_t outside = (5 * 20 + 16) * 4;
    EXPECT_EQ(std::vector<uint8_t>(image.getPixels().begin() + inside, image.getPixels().begin() + inside + 4),
              (Pixel{0, 200, 0, 255}));
    // Nothing was painted here, and an untouched pixel has alpha 0.
    EXPECT_EQ(image.getPixels()[outside + 3], 0);
}

TEST_F(ScreenCaptureTest, FailuresCallBackWithoutAFile)
{
    struct Case {
        const char* name;
        bool withScene;
        bool withWritable;
    };
    // The order matters: the first case needs that no scene is running yet, and the scene started
    // for the second stays for the third. The third name would leave the writable folder and is
    // refused, although scene and folder are both there.
    const Case cases[] = {
        {"no_scene.png", false, true},
        {"no_folder.png", true, false},
        {"../escape.png", true, true},
    };
    for (const Case& c : cases) {
        if (c.withScene && !engine::Director::getInstance()->getRunningScene()) runScene(16, 16);
        engine::FileUtils::getInstance()->setWritablePath(c.withWritable ? dir.path() : "");
        // Made anew in each round, so the count of one line belongs to that case alone.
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
    // Starts as true, so the check below also fails if the callback is never called.
    bool ok = true;
    // A new node has no content size, which leaves no pixels to capture.
    ScreenCapture::captureNode(engine::Node::create(), "empty.png", [&](bool succeeded, const std::string&) { ok = succeeded; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(capture.lines().size(), 1u);
}
