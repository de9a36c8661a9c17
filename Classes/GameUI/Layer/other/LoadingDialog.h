#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMemberTable.h"

// The empty pop-up over "LoadingDialog.ccbi" that covers the screen, swallowing every tap, while
// the UI-side state service waits for the network. UiService shows it with tag 10086 and removes
// it by that tag.
class LoadingDialog : public CCBDialog, public CCBBindings<LoadingDialog> {
public:
    ENGINE_CREATE_FUNC(LoadingDialog)
    // Autoreleased; null when the layout cannot be read.
    static LoadingDialog* createInstance();
    static const CCBMemberTable<LoadingDialog>& ccbMembers();
    // Fills UiService's link to this pop-up (its network-wait helpers make it through the link).
    static void installUiServiceLink();

private:
    LoadingDialog() = default;
};
