/*
 * Formats printf-style messages and sends each finished line to standard error and to one
 * process-wide sink. log and logTrace both build their text with formatVa and pass it to emit.
 * LogCapture takes the sink's place while it lives and puts the former one back when destroyed.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

bool quietStderr()
{
    // Read once, when the first line is emitted. Unset or exactly "0" keeps standard error on; an
    // empty value silences it.
    static const bool quiet = [] {
        const char* value = std::getenv("TOWER_QUIET_LOG");
        return value && std::strcmp(value, "0") != 0;
    }();
    return quiet;
}

std::string formatVa(const char* format, va_list args)
{
    // vsnprintf uses up its va_list, so the length is measured on a copy and args stays usable for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void emit(const std::string& line)
{
    if (!quietStderr()) std::fprintf(stderr, "%s\n", line.c_str());
    if (currentSink()) currentSink()(line);
}

} // namespace

void setLogSink(LogSink sink) { currentSink() = std::move(sink); }

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string line = formatVa(format, args);
    va_end(args);
    emit(line);
}

void logTrace(const char* file, const char* function, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = formatVa(format, args);
    va_end(args);
    emit("A:" + message + " ==>\nVelto2d: B:Note:(in " + file + " " + function + " " + std::to_string(line) + ")\n");
}

LogCapture::LogCapture() : _previous(currentSink())
{
    // The earlier sink gets nothing while this one is installed. Nested captures must end in
    // reverse order, or a sink pointing to a destroyed capture is restored.
    currentSink() = [this](const std::string& line) { _lines.push_back(line); };
}

LogCapture::~LogCapture() { currentSink() = std::move(_previous); }

bool LogCapture::contains(const std::string& text) const
{
    for (const std::string& line : _lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

} // namespace engine
