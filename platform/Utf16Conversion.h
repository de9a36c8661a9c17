#pragma once

#include <string>

namespace platform {

// Java strings are UTF-16. The JNI "UTF" calls use modified UTF-8 (NUL as two bytes, characters
// beyond U+FFFF as two three-byte surrogates), which standard UTF-8 text such as an emoji breaks,
// so the boundary converts between standard UTF-8 and UTF-16 itself. Malformed input (a bad or
// truncated sequence, an overlong form, an encoded surrogate, a lone surrogate) becomes U+FFFD;
// nothing is read past the end.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

} // namespace platform
