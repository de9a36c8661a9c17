/*
 * Extracts an image's dimensions from the fixed start of a PNG file; readFileSize loads the bytes
 * and readSize checks and decodes them.
 */
#include "engine/widgets/PngHeader.h"

#include "engine/files/FileUtils.h"

#include <cstring>

namespace engine {

namespace {
uint32_t bigEndian32(const unsigned char* p)
{
    // Widened before shifting, so a high first byte cannot overflow a signed int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
} // namespace

bool PngHeader::readSize(const std::vector<unsigned char>& bytes, Size& out)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach to the end of the height: signature at 0, chunk length at 8, chunk type at
    // 12, width at 16, height at 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    out = Size(static_cast<float>(bigEndian32(bytes.data() + 16)), static_cast<float>(bigEndian32(bytes.data() + 20)));
    return true;
}

bool PngHeader::readFileSize(const std::string& name, Size& out)
{
    FileUtils* files = FileUtils::getInstance();
    if (name.empty() || !files->isFileExist(name)) return false;
    std::vector<unsigned char> bytes;
    return files->getDataFromFile(name, bytes) && readSize(bytes, out);
}

} // namespace engine
