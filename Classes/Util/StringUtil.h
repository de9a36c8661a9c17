#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Text helpers. Inputs are borrowed for the call; every returned string belongs to the caller.
class StringUtil {
public:
    StringUtil() = delete;

    // The most bytes `ungzip` will produce; a stream that inflates to more, or a plain reply
    // longer than that, is refused. Replies are read as JSON afterwards, which takes many times
    // their size in memory.
    static constexpr size_t kMaxInflatedBytes = 512u * 1024u;

    // Appends to `out` (not cleared) the non-empty pieces of `text` between occurrences of
    // `separator`; an empty separator appends nothing.
    static void splitString(const std::string& text, const std::string& separator, std::vector<std::string>& out);

    // Removes leading and trailing spaces (spaces only) in place.
    static void trim(std::string& text);

    // A server reply as text: data starting with "{" is returned unchanged; anything else is
    // inflated as a gzip or zlib stream, cut at its first zero byte. Corrupt or truncated data,
    // plain data longer than kMaxInflatedBytes or a stream that inflates past it gives "" and a
    // log line.
    static std::string ungzip(const char* data, size_t length);

    // Gzip-compresses the bytes (default level) and returns them in URL-safe base64.
    // Gives "" and a log line when zlib fails.
    static std::string gzcompress(const char* data, size_t length);

    // `text` with every character (UTF-8) equal to `from` replaced by `to`.
    static std::string wrapString(const std::string& text, const std::string& from, const std::string& to);

    // `value` in units of ten thousand (of a hundred million above 99999999), four characters of
    // its "%f" form (three when the fourth is the point), the point replaced by `unit`.
    // The first two arguments are not used.
    static std::string getSubString(const std::string& unusedText, int unusedLength, int64_t value,
                                    const std::string& unit);
};
