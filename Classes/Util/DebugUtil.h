#pragma once

#include <string>

// Debugging aids that have no effect in this build.
class DebugUtil {
public:
    DebugUtil() = delete;

    // Shows nothing: there is no message box on this platform.
    static void showMessageBox(const std::string& text, const std::string& title);
};
