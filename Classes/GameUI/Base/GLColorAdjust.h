#pragma once

namespace engine {
class Sprite;
}

// Puts a sprite on the hue/saturation/lightness shader and sets its shifts.
class GLColorAdjust {
public:
    GLColorAdjust() = delete;

    static constexpr const char* kProgramName = "colorAdjustHSL";
    static constexpr const char* kFragmentFile = "shader/colorAdjustHSL.fsh";

    // Blends (770, 771) and draws with the program "colorAdjustHSL" (made once from the fragment
    // file and the position-texture-colour vertex shader, then cached). Without the file: one log
    // line, false, and the sprite keeps its program.
    static bool addGLColorAdjust(engine::Sprite* sprite);
    // Sets the uniforms "u_dH", "u_dS" and "u_dL".
    static void setDSL(engine::Sprite* sprite, float dH, float dS, float dL);
};
