#include "GameUI/Base/MultiColorLabel.h"

#include <algorithm>
#include <cstdlib>

namespace {

uint8_t colourComponent(const std::string& text)
{
    // strtoll saturates instead of overflowing; the double modulo keeps negative values in range.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<uint8_t>(((value % 256) + 256) % 256);
}

// Length in bytes of the UTF-8 character that starts with `leadByte` (1 to 6).
size_t utf8CharLength(unsigned char leadByte)
{
    if (leadByte < 0xC0) return 1;
    if (leadByte < 0xE0) return 2;
    if (leadByte < 0xF0) return 3;
    if (leadByte < 0xF8) return 4;
    if (leadByte < 0xFC) return 5;
    return 6;
}

} // namespace

void MultiColorLabel::splitString(const std::string& text, const std::string& separator, std::vector<std::string>& out)
{
    if (separator.empty()) return;
    size_t start = 0;
    while (start <= text.size()) {
        size_t found = text.find(separator, start);
        if (found == std::string::npos) found = text.size();
        if (found > start) out.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

int MultiColorLabel::utf8StringToChar(const std::string& text, std::vector<std::string>& out)
{
    size_t position = 0;
    while (position < text.size()) {
        const size_t wanted = utf8CharLength(static_cast<unsigned char>(text[position]));
        const size_t length = std::min(wanted, text.size() - position);
        out.push_back(text.substr(position, length));
        position += length;
    }
    return static_cast<int>(out.size());
}

engine::Color3B MultiColorLabel::stringColorToColor3B(const std::string& text)
{
    std::vector<std::string> components;
    splitString(text, ",", components);
    if (components.size() < 3) return engine::Color3B::WHITE;
    return engine::Color3B(colourComponent(components[0]), colourComponent(components[1]),
                           colourComponent(components[2]));
}
