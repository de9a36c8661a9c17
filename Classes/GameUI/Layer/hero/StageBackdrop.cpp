/*
 * Swaps the pictures behind a hero stage, either by a timed cross-fade or at once for a row of
 * three sprites. It keeps no state of its own: a running fade lives in the temporary sprite and
 * its actions.
 */
#include "GameUI/Layer/hero/StageBackdrop.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"

#include <cstdio>
#include <string>

namespace {

constexpr float kFadeSeconds = 0.5f;
const engine::Vec2 kFadeIn(0.0f, -590.0f);

std::string formatted(const char* format, int value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return buffer;
}

} // namespace

void StageBackdrop::fadeTo(engine::Scale9Sprite* backdrop, int kind)
{
    if (!backdrop) return;
    // Kind 4 gives "home_moshibeijing_4.png"; kind 5 starts the second series at
    // "home_juesebeijing_1.png".
    const std::string frame =
        kind <= 4 ? formatted("home_moshibeijing_%d.png", kind) : formatted("home_juesebeijing_%d.png", kind - 4);
    engine::Scale9Sprite* fresh = engine::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!fresh) return; // the frame cache logged the missing frame
    const engine::Size size = backdrop->getPreferredSize();
    fresh->setOpacity(0);
    fresh->setPreferredSize(size);
    fresh->setCapInsets(engine::Rect::ZERO);
    fresh->setPosition(kFadeIn);
    backdrop->addChild(fresh);
    // Runs after fadeTo has returned, so frame name and size are captured by value. The size is
    // set again after the frame so that the backdrop keeps the size it had before.
    auto takeOver = [frame, size](engine::Node* node) {
        auto* parent = dynamic_cast<engine::Scale9Sprite*>(node->getParent());
        if (!parent) return;
        parent->setSpriteFrame(frame);
        parent->setPreferredSize(size);
    };
    // The removal must come last, because takeOver finds the backdrop through the copy's parent.
    fresh->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 255), engine::CallFunc::create(takeOver),
                                              engine::RemoveSelf::create()));
}

void StageBackdrop::setRow(engine::Sprite* a, engine::Sprite* b, engine::Sprite* c, const char* format, int value)
{
    // The format needs two integer places, first value, then position. A null sprite is skipped
    // and the others keep their numbers.
    engine::Sprite* row[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        if (!row[i]) continue;
        char file[96];
        std::snprintf(file, sizeof(file), format, value, i + 1);
        row[i]->setTexture(file);
    }
}
