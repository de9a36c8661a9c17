#pragma once

#include <cstddef>
#include <string>

// Base64 of RFC 4648 with "=" padding. Every function takes its input by pointer or reference
// (not kept) and returns a new string the caller owns. Decoding stops at the first "=" or at
// the first character outside the alphabet; a lone trailing character (six bits) is dropped.

// URL-safe alphabet (section 5: "-" and "_").
std::string base64_encode(const unsigned char* bytes, size_t length);
std::string base64_decode(const std::string& text);

// Standard alphabet (section 4: "+" and "/").
std::string orluSaveData(const unsigned char* bytes, size_t length);
std::string orluParseData(const std::string& text);
