#pragma once

#include <string>

namespace testsupport {

// The bytes of a gzip stream of `text` (default level); empty when zlib refuses.
std::string gzipBytes(const std::string& text);

} // namespace testsupport
