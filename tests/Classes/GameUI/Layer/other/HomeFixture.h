#pragma once

#include "support/game/ScreenKit.h"

#include <string>

class HomeDialog;

namespace testsupport {

// The screen kit with sound effects on, the hub's skeletons loaded ("yindao", "chuansongmen",
// the shell casing "danke_ui"; the hero in use's screen armature comes with the hub's own loading) and the hub opened as the battle layer adds it:
// a child of the scene at z-order 9999, named "HomeDialog".
class HomeFixture : public ScreenKit {
protected:
    void SetUp() override;
    void TearDown() override;

    // Made and entered over the battle's mode and level (from the settings unless a test set them),
    // with the frames run up to the entry timeline's callback; borrowed, asserted.
    HomeDialog* openHome();
    // Runs the entry timeline to its end, so that the entry flow runs.
    void finishEntry();
    // A change of the sample tables before anything opens them.
    void changeInfo(const std::string& sql);
    void changePlayer(const std::string& sql);
    // The screen shown under that name (or the node of that name) below the scene, or null.
    engine::Node* shown(const std::string& name) const;

    HomeDialog* home = nullptr;
};

} // namespace testsupport
