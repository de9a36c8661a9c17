#pragma once

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

// The backgrounds behind a hero stage (the home hub's and the in-run hero screen's): the backdrop
// that cross-fades to another picture and the rows of three background pictures.
class StageBackdrop {
public:
    StageBackdrop() = delete;

    // "home_moshibeijing_%d.png" of `kind` up to 4, else "home_juesebeijing_%d.png" of kind − 4:
    // a copy at opacity 0 fades in over `backdrop` in 0.5 s, then the backdrop takes the picture.
    static void fadeTo(engine::Scale9Sprite* backdrop, int kind);
    // Each sprite of the row takes the file `format` of `value` and its place 1 to 3.
    static void setRow(engine::Sprite* a, engine::Sprite* b, engine::Sprite* c, const char* format, int value);
};
