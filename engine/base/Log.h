#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The engine's log: every line goes to standard error and to the installed sink, if any.
using LogSink = std::function<void(const std::string& line)>;

void setLogSink(LogSink sink);
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes a message in the trace format "A:<message> ==>\nVelto2d: B:Note:(in <file> <function> <line>)\n".
void logTrace(const char* file, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Collects every log line while alive (tests read failures through it); restores the old sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& text) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    LogSink _previous;
};

} // namespace engine

#define ENGINE_TRACE(...) ::engine::logTrace(__FILE__, __func__, __LINE__, __VA_ARGS__)
