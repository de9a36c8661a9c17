#pragma once

namespace engine {

// Bits per channel and buffer requested for the GL surface. Headless: recorded, not applied.
struct GLContextAttrs {
    int redBits = 5;
    int greenBits = 6;
    int blueBits = 5;
    int alphaBits = 0;
    int depthBits = 16;
    int stencilBits = 0;
};

} // namespace engine
