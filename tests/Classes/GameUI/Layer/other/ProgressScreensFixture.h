#pragma once

#include "support/game/ScreenKit.h"

#include <string>

namespace engine {
class Label;
}

namespace testsupport {

// The screen kit for the honor and achievement screens: sound effects on (the music off), the
// reward pop-up's glow skeleton loaded, and readers of what the screens show.
class ProgressScreensFixture : public ScreenKit {
protected:
    void SetUp() override;
    void TearDown() override;

    // The text of the label at `path`.
    std::string text(const std::string& path);
    // The names of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    // The screen of class T standing on the running scene, or null.
    template <typename T> T* shown() const
    {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // The gold the GetDialogs shown since the records were cleared displayed ("+n" each).
    std::vector<std::string> goldShown();
};

} // namespace testsupport
