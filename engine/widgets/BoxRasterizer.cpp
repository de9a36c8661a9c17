/*
 * Paints a node tree into one RGBA buffer, back to front. For each node paintNode gets its boxes,
 * narrows them by the clipping ancestors in world space, maps them to image space and passes them
 * to fill, which blends pixel by pixel. Labels go to the text painter instead when it is ready,
 * and fall back to boxes when it is not. Order matters beyond overlap: the ink of a text line is
 * chosen from the pixels already painted beneath it, so whatever lies behind a label must be in
 * the buffer first.
 */
#include "engine/widgets/BoxRasterizer.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Text that differs from its background by less than this in luminance is hard to read.
constexpr float kLegibleContrast = 64.0f;

// The weights add up to 1, so the result stays within 0 to 255 like the channels.
float luminance(uint8_t r, uint8_t g, uint8_t b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

// The text colour, or black or white (whichever stands out) when it would hardly show on a
// background of that luminance (-1: unknown, the colour stays).
Color3B legibleColor(const Color3B& text, float background)
{
    // White text (255) on a background of 230 differs by 25, less than 64, and turns black; grey
    // 128 on 120 turns white.
    if (background < 0.0f || std::fabs(luminance(text.r, text.g, text.b) - background) >= kLegibleContrast) return text;
    return background > 127.5f ? Color3B(0, 0, 0) : Color3B(255, 255, 255);
}

Rect intersect(const Rect& a, const Rect& b)
{
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that merely touch count as apart. Without this test the width or height below
    // could come out negative.
    if (maxX <= minX || maxY <= minY) return Rect::ZERO;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The boxes a node paints, in its own content space; empty for nodes that draw nothing.
std::vector<Rect> contentBoxes(Node* node)
{
    const Size& size = node->getContentSize();
    const Rect whole(0.0f, 0.0f, size.width, size.height);
    if (auto* label = dynamic_cast<Label*>(node)) {
        std::vector<Rect> lines;
        for (int i = 0; i < label->getStringNumLines(); ++i) lines.push_back(label->getLineRect(i));
        return lines;
    }
    if (auto* timer = dynamic_cast<ProgressTimer*>(node)) {
        if (timer->getType() == ProgressTimer::Type::BAR) return {timer->getBarRect()};
        // A timer of another type is not cut to its progress: 1 and 99 percent both paint the
        // whole box, and 0 paints nothing.
        return timer->getPercentage() > 0.0f ? std::vector<Rect>{whole} : std::vector<Rect>{};
    }
    if (dynamic_cast<Sprite*>(node) || dynamic_cast<Scale9Sprite*>(node) || dynamic_cast<LayerColor*>(node)) {
        return {whole};
    }
    return node->getDrawnBoxes();
}
} // namespace

// The size is computed in size_t, because in 32 bits an image of 32768 by 32768 would wrap to 0
// bytes.
BoxRasterizer::BoxRasterizer(uint32_t width, uint32_t height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4, 0)
{
}

void BoxRasterizer::paintTree(Node* root, const AffineTransform& toImage)
{
    if (!root) return;
    std::vector<Node*> order;
    root->collectDrawOrder(order);
    for (Node* node : order) paintNode(node, toImage);
}

// Walks from the parent up to the root, so a scroll view or clipping node does not clip itself,
// and nested clips shrink to their common part.
bool BoxRasterizer::clipOf(const Node* node, Rect& clip, bool& clipped)
{
    clipped = false;
    for (const Node* ancestor = node->getParent(); ancestor; ancestor = ancestor->getParent()) {
        Rect box;
        if (const auto* view = dynamic_cast<const ScrollView*>(ancestor)) {
            if (!view->isClippingToBounds()) continue;
            box = view->getViewRect();
        } else if (const auto* clipper = dynamic_cast<const ClippingNode*>(ancestor)) {
            if (clipper->isInverted() || !clipper->getStencil()) continue;
            box = clipper->getStencilWorldBox();
        } else {
            continue;
        }
        // The first box is taken as it is; intersecting it with the still empty clip would hide
        // everything.
        clip = clipped ? intersect(clip, box) : box;
        clipped = true;
        if (clip.size == Size::ZERO) return false;
    }
    return true;
}

void BoxRasterizer::paintNode(Node* node, const AffineTransform& toImage)
{
    const std::vector<Rect> boxes = contentBoxes(node);
    // Tested before the clip so that nodes that paint nothing skip the walk up their ancestors.
    if (boxes.empty()) return;
    Rect clip;
    bool clipped = false;
    if (!clipOf(node, clip, clipped)) return;
    const AffineTransform toWorld = node->getNodeToWorldTransform();
    const Color3B color = node->getDisplayedColor();
    uint8_t alpha = node->getDisplayedOpacity();
    if (auto* label = dynamic_cast<Label*>(node)) {
        const Color4B& text = label->getTextColor();
        // Both opacities count: 128 and 128 give 128 * 128 / 255 = 64.
        alpha = static_cast<uint8_t>(alpha * text.a / 255);
        // On false the label is painted by the loop below, with the combined alpha.
        if (paintLabelText(label, toImage, clipped ? &clip : nullptr, alpha)) return;
    }
    for (const Rect& box : boxes) {
        Rect world = toWorld.apply(box);
        // The clip is in world space, so the cut has to come before the mapping to the image.
        if (clipped) world = intersect(world, clip);
        if (world.size == Size::ZERO) continue;
        fill(toImage.apply(world), color.r, color.g, color.b, alpha);
    }
}

bool BoxRasterizer::paintLabelText(Label* label, const AffineTransform& toImage, const Rect* worldClip, uint8_t alpha)
{
    if (!_textPainter || !_textPainter->isReady()) return false;
    // True, although nothing is drawn: the label is dealt with and needs no fallback boxes.
    if (alpha == 0) return true;
    const AffineTransform toWorld = label->getNodeToWorldTransform();
    const Color3B color = label->getDisplayedColor();
    const Rect clip = worldClip ? toImage.apply(*worldClip)
                                : Rect(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height));
    const std::vector<std::string>& lines = label->getLines();
    for (int i = 0; i < label->getStringNumLines(); ++i) {
        const Rect box = toImage.apply(toWorld.apply(label->getLineRect(i)));
        // Measured for each line over its visible part, before that line is drawn, so lines of one
        // label can get different inks when the background changes between them.
        const Color3B ink = legibleColor(color, averageLuminance(intersect(box, clip)));
        _textPainter->drawLine(*this, lines[static_cast<size_t>(i)], box, clip, ink.r, ink.g, ink.b, alpha);
    }
    return true;
}

float BoxRasterizer::averageLuminance(const Rect& imageRect) const
{
    // Clamps while still in float, since converting a negative or too large float to an unsigned
    // integer is undefined.
    const auto first = [](float at, uint32_t size) {
        return static_cast<uint32_t>(std::min(static_cast<float>(size), std::max(0.0f, std::floor(at))));
    };
    const uint32_t x0 = first(imageRect.getMinX(), _width);
    // Rounding up takes in pixels that are partly covered: 2.3 to 4.1 reads columns 2, 3 and 4.
    const uint32_t x1 = first(std::ceil(imageRect.getMaxX()), _width);
    const uint32_t y0 = first(imageRect.getMinY(), _height);
    const uint32_t y1 = first(std::ceil(imageRect.getMaxY()), _height);
    double weighted = 0.0;
    double opacity = 0.0;
    for (uint32_t y = y0; y < y1; ++y) {
        // Row 0 of the buffer is the top while y counts from the bottom: at height 10, y = 0 is
        // row 9.
        const uint8_t* p = _pixels.data() + (static_cast<size_t>(_height - 1 - y) * _width + x0) * 4;
        for (uint32_t x = x0; x < x1; ++x, p += 4) {
            // Opaque white beside black of alpha 85 averages 255 * 255 / 340, about 191, so faint
            // pixels count for less.
            weighted += luminance(p[0], p[1], p[2]) * p[3];
            opacity += p[3];
        }
    }
    return opacity > 0.0 ? static_cast<float>(weighted / opacity) : -1.0f;
}

void BoxRasterizer::blendPixel(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (a == 0 || x >= _width || y >= _height) return;
    uint8_t* p = _pixels.data() + (static_cast<size_t>(_height - 1 - y) * _width + x) * 4;
    // Straight-alpha "source over".
    const unsigned sa = a;
    const unsigned da = p[3];
    // What the source leaves uncovered is filled by the old pixel: alpha 128 over 255 gives 128 +
    // 127 = 255.
    const unsigned outA = sa + da * (255 - sa) / 255;
    const uint8_t source[3] = {r, g, b};
    for (int c = 0; c < 3; ++c) {
        // Colours are weighted by their alpha and divided by the resulting alpha afterwards, as
        // the buffer keeps them unmultiplied. Red 200 at alpha 128 over opaque red 100 gives
        // (25600 + 12700) / 255 = 150.
        const unsigned blended = (source[c] * sa + p[c] * da * (255 - sa) / 255);
        p[c] = static_cast<uint8_t>(outA ? blended / outA : 0);
    }
    p[3] = static_cast<uint8_t>(outA);
}

void BoxRasterizer::fill(const Rect& imageRect, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (a == 0) return;
    // A pixel is covered when its centre lies inside the rectangle.
    const long x0 = std::max(0L, std::lround(std::ceil(imageRect.getMinX() - 0.5f)));
    // The low edge is included and the high edge is not: 0.5 to 2.5 covers pixels 0 and 1. Two
    // boxes sharing an edge therefore never blend the same pixel twice there.
    const long x1 = std::min(static_cast<long>(_width), std::lround(std::ceil(imageRect.getMaxX() - 0.5f)));
    const long y0 = std::max(0L, std::lround(std::ceil(imageRect.getMinY() - 0.5f)));
    const long y1 = std::min(static_cast<long>(_height), std::lround(std::ceil(imageRect.getMaxY() - 0.5f)));
    for (long y = y0; y < y1; ++y) {
        for (long x = x0; x < x1; ++x) blendPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), r, g, b, a);
    }
}

} // namespace engine
