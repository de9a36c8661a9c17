#pragma once

#include "GameUI/Layer/other/PlaceholderDialog.h"

// The home screen until it is built: the placeholder "HomeDialog" that the battle layer puts over
// the paused battle. Its one way, "onStart", starts the run and removes it once play has started.
// It reports itself to the host's event stream as the home screen would ("screen_added" when it
// enters, parent "GameLayer"; "screen_removed" when it leaves).
//
// Made by create() (autoreleased); its parent holds it.
class PlaceholderHomeDialog : public PlaceholderDialog {
public:
    static PlaceholderHomeDialog* create();

    bool init() override;
    void onEnter() override;

private:
    PlaceholderHomeDialog() = default;
};
