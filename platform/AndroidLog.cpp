/*
 * Writes each log line to standard error, unless silenced, and then to one process-wide sink.
 * androidLogPrint formats its text and hands it to androidLogWrite, while AndroidLogCapture swaps
 * its own sink in for as long as it lives.
 */
#include "platform/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

AndroidLogSink& currentSink()
{
    static AndroidLogSink sink;
    return sink;
}

char priorityLetter(LogPriority priority)
{
    switch (priority) {
    case LogPriority::Verbose: return 'V';
    case LogPriority::Debug: return 'D';
    case LogPriority::Info: return 'I';
    case LogPriority::Warn: return 'W';
    case LogPriority::Error: return 'E';
    case LogPriority::Fatal: return 'F';
    }
    return '?';
}

bool quietStderr()
{
    // Read again for each line: unset or exactly "0" prints, while "1" silences standard error but
    // not the sink.
    const char* value = std::getenv("TOWER_QUIET_LOG");
    return value && std::strcmp(value, "0") != 0;
}

} // namespace

void androidLogWrite(LogPriority priority, const char* tag, const char* text)
{
    // A null tag or text becomes "", since a std::string must not be built from a null pointer.
    AndroidLogLine line{priority, tag ? tag : "", text ? text : ""};
    if (!quietStderr()) std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), line.tag.c_str(), line.text.c_str());
    if (currentSink()) currentSink()(line);
}

void androidLogPrint(LogPriority priority, const char* tag, const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Text beyond 4095 characters is cut; the last byte holds the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    androidLogWrite(priority, tag, buffer);
}

void setAndroidLogSink(AndroidLogSink sink) { currentSink() = std::move(sink); }

AndroidLogCapture::AndroidLogCapture() : _previous(currentSink())
{
    currentSink() = [this](const AndroidLogLine& line) { _lines.push_back(line); };
}

// Nested captures must end in reverse order, because each puts back the sink it found.
AndroidLogCapture::~AndroidLogCapture() { currentSink() = std::move(_previous); }

} // namespace platform
