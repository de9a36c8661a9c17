#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Priorities of the Android log, with their platform values.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

struct AndroidLogLine {
    LogPriority priority;
    std::string tag;
    std::string text;
};

// Stand-in for the Android log: one line per call to standard error and to the installed sink.
void androidLogWrite(LogPriority priority, const char* tag, const char* text);
void androidLogPrint(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

using AndroidLogSink = std::function<void(const AndroidLogLine&)>;
void setAndroidLogSink(AndroidLogSink sink);

// Collects Android log lines while alive; restores the previous sink afterwards.
class AndroidLogCapture {
public:
    AndroidLogCapture();
    ~AndroidLogCapture();
    AndroidLogCapture(const AndroidLogCapture&) = delete;
    AndroidLogCapture& operator=(const AndroidLogCapture&) = delete;

    const std::vector<AndroidLogLine>& lines() const { return _lines; }

private:
    std::vector<AndroidLogLine> _lines;
    AndroidLogSink _previous;
};

} // namespace platform
