#pragma once

#include "engine/base/Size.h"

#include <string>
#include <vector>

namespace engine {

// Reads the pixel size of a PNG image from its header, so that a headless sprite of an existing
// picture gets the picture's size. Nothing else of the image is decoded.
class PngHeader {
public:
    // True and the size when the bytes start with a PNG signature and an IHDR chunk.
    static bool readSize(const std::vector<unsigned char>& bytes, Size& out);
    // The file is looked up through FileUtils; false without a log line when it is missing (a
    // headless sprite may name pictures that are not shipped) or not a PNG.
    static bool readFileSize(const std::string& name, Size& out);
};

} // namespace engine
