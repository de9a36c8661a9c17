/*
 * Ignores both arguments and returns at once, so callers need no platform check.
 */
#include "Util/DebugUtil.h"

void DebugUtil::showMessageBox(const std::string& text, const std::string& title) {}
