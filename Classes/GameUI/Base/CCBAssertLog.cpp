/*
 * Writes the wrong-kind assertion line to the Android log, after sourceText has reduced the source
 * path to a fixed form; null strings are logged as empty text.
 */
#include "GameUI/Base/CCBAssertLog.h"

#include "platform/AndroidLog.h"

namespace {
const char* const kAssertTag = "Velto2d assert";
}

void CCBAssertLog::wrongKind(const char* sourceFile, const char* function, int line)
{
    std::string file = sourceText(sourceFile ? sourceFile : "");
    platform::androidLogPrint(platform::LogPriority::Error, kAssertTag, "%s function:%s line:%d", file.c_str(),
                              function ? function : "", line);
}

std::string CCBAssertLog::sourceText(const std::string& sourceFile)
{
    const std::string prefix = "jni/../../";
    if (sourceFile.rfind("Classes/", 0) == 0) return prefix + sourceFile;
    // The last match counts: "/a/Classes/b/Classes/C.cpp" becomes "jni/../../Classes/C.cpp".
    std::size_t at = sourceFile.rfind("/Classes/");
    if (at != std::string::npos) return prefix + sourceFile.substr(at + 1);
    std::size_t slash = sourceFile.find_last_of('/');
    // With no Classes folder in the path, only the file name is kept.
    return prefix + "Classes/" + (slash == std::string::npos ? sourceFile : sourceFile.substr(slash + 1));
}
