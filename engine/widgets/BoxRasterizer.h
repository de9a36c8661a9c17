#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Label;
class Node;
class TextPainter;

// Paints a node tree as boxes into an RGBA image, the headless stand-in for drawing: every visible
// drawable node (sprite, nine-slice sprite, colour layer, progress timer, label) fills the
// axis-aligned box of its content in its displayed colour and opacity, blended over what is below,
// in drawing order; other node kinds paint the boxes they name (Node::getDrawnBoxes). A label fills the box of each of its lines, or, with a text painter that has a
// font, has each line's text drawn into that box. Children of a scroll view are cut to its clipping
// rectangle, those of a clipping node to its stencil's box (not when inverted). A line of text that
// would hardly stand out from what lies beneath it (white on a white box: textures are not drawn,
// so sprites are boxes in their colour) is drawn in black or white instead, whichever shows.
//
// Pixel rows run top to bottom; image point (x, y) with y up is pixel (x, height − 1 − y).
class BoxRasterizer {
public:
    // An image of that size, transparent black.
    BoxRasterizer(uint32_t width, uint32_t height);

    // Labels' texts go through the painter (not owned; it must outlive the painting); null or a
    // painter without a font: labels are boxes.
    void setTextPainter(TextPainter* painter) { _textPainter = painter; }

    // Paints the tree; toImage maps world space to image space.
    void paintTree(Node* root, const AffineTransform& toImage);
    // Fills an image-space rectangle, blending the colour over the pixels.
    void fill(const Rect& imageRect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Blends the colour over one pixel (x, y with y up); nothing outside the image.
    void blendPixel(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // Mean luminance (0 to 255) of the pixels in an image-space rectangle, each weighted by its
    // opacity; -1 where nothing opaque lies there.
    float averageLuminance(const Rect& imageRect) const;

    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    uint32_t getWidth() const { return _width; }
    uint32_t getHeight() const { return _height; }

private:
    void paintNode(Node* node, const AffineTransform& toImage);
    // The label's lines as text; false when there is no painter with a font.
    bool paintLabelText(Label* label, const AffineTransform& toImage, const Rect* worldClip, uint8_t alpha);
    // The world-space rectangle the node is clipped to by its ancestors; false when fully clipped.
    static bool clipOf(const Node* node, Rect& clip, bool& clipped);

    uint32_t _width;
    uint32_t _height;
    std::vector<uint8_t> _pixels;
    TextPainter* _textPainter = nullptr;
};

} // namespace engine
