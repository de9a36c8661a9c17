#pragma once

#include <string>

// The assertion line a screen writes when its layout binds a member of the wrong kind: the
// screen's source file in its build-tree form ("jni/../../Classes/..."), the function and the
// line, in the format "%s function:%s line:%d", to the Android log at error priority.
class CCBAssertLog {
public:
    CCBAssertLog() = delete;

    static void wrongKind(const char* sourceFile, const char* function, int line);
    // "jni/../../Classes/<path below Classes>" for a source path; only the part from "Classes/"
    // on is kept, so no machine folder shows.
    static std::string sourceText(const std::string& sourceFile);
};
