#pragma once

namespace engine {

// Names of the shader programs a drawable node may record (headless: nothing is compiled).
struct GLProgramName {
    // The standard textured program, the one a sprite starts with.
    static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    // The greyscale program used to grey out pictures.
    static constexpr const char* GRAYSCALE = "ShaderUIGrayScale";
};

} // namespace engine
