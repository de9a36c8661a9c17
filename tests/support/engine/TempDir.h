#pragma once

#include <string>

namespace testsupport {

// A fresh, empty folder under the system's temporary directory, removed with its content when
// the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, ending with "/".
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// The packaged sample assets staged by the build, ending with "/".
std::string sampleAssetsRoot();

} // namespace testsupport
