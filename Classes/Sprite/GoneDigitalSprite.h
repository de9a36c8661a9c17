#pragma once

#include "Sprite/SpriteBase.h"

namespace engine {
class LabelAtlas;
}

// A floating damage number: the number in the character map "other/hurtLabel2.png", growing,
// rising, shrinking and fading away within a second, then leaving its parent. Nothing in the game
// shows one.
class GoneDigitalSprite : public SpriteBase {
public:
    // The kinds of number.
    enum GoneType : int {
        GONE_WHITE = 0,
        GONE_YELLOW = 1,
    };
    static constexpr const char* kCharMap = "other/hurtLabel2.png";

    // An autoreleased number, or null when init fails.
    static GoneDigitalSprite* create(int number, int type);

    // Shows `number`: white grows to 1.5 in 0.3 s, yellow to 2.8 in 0.2 s and back to 1.8 in 0.1 s;
    // then both rise 50 to 79 units in 0.2 s, wait 0.2 s, shrink and fade out in 0.3 s and leave
    // their parent. Another type only shows the number.
    bool init(int number, int type);
    // Removes the sprite from its parent.
    void actionEnd1();

    int getType() const { return type; }
    void setType(int value) { type = value; }
    // The number label (the sprite's child), or null before the first init.
    engine::LabelAtlas* getLabel() const { return label; }

protected:
    GoneDigitalSprite() = default;

private:
    using engine::Layer::init;

    int type = GONE_WHITE;
    engine::LabelAtlas* label = nullptr;
};
