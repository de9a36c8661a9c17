#pragma once

#include "engine/base/EventTap.h"

#include <cstdio>
#include <string>

// Writes one JSON object per line: {"frame":N,"event":NAME, fields...}.
class JsonLineWriter {
public:
    explicit JsonLineWriter(std::FILE* out) : _out(out) {}

    void write(long frame, const std::string& event, const engine::EventFields& fields);
    // The same object as text, without the line end.
    static std::string format(long frame, const std::string& event, const engine::EventFields& fields);

private:
    std::FILE* _out;
};
