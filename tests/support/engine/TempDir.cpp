/*
 * Makes a uniquely named folder with mkdtemp, which replaces the six X characters of the pattern
 * in place, and deletes it with its content again, ignoring removal errors.
 */
#include "support/engine/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tower-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    _path = pattern + "/";
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string sampleAssetsRoot() { return std::string(TOWER_TEST_ASSETS) + "/"; }

} // namespace testsupport
