#pragma once

#include <string>

// The toasts of the hero screens and cells beyond PromptDialog::showInfoText, each a PromptDialog shown as "PromptDialog" (nothing
// when it cannot be made).
class RoleToast {
public:
    RoleToast() = delete;

    static void showText(const std::string& text);
    static void showLongInfoText(const std::string& infoKey);
};
