#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes the tile data of a TMX layer into global tile ids (flip flags included). Every failure
// returns false and says why in `why` (the caller logs it).
class TMXTileDataDecoder {
public:
    // `encoding` "" (one <tile gid> element each, read by the caller), "csv" or "base64";
    // `compression` "" , "zlib" or "gzip" (base64 only). Exactly `count` ids must come out.
    static bool decode(const std::string& text, const std::string& encoding, const std::string& compression,
                       std::size_t count, std::vector<uint32_t>& gids, std::string& why);
    // Standard base64; blanks and line breaks are skipped, anything else outside the alphabet fails.
    static bool decodeBase64(const std::string& text, std::vector<unsigned char>& out);
    // A zlib or gzip stream (told apart by its header), inflated whole; false as soon as it would
    // come to more than `maxBytes`.
    static bool inflate(const std::vector<unsigned char>& in, std::vector<unsigned char>& out,
                        std::size_t maxBytes = SIZE_MAX);
    // Comma-separated unsigned decimal numbers, blanks and line breaks allowed.
    static bool decodeCsv(const std::string& text, std::vector<uint32_t>& out);
};

} // namespace engine
