/*
 * Finds, reads and writes files through POSIX calls. Reads by name go through lookUp, which tries
 * the search paths in order and then the asset root. Writes, removals and folder creation go
 * through targetPath, which puts a relative path under the writable directory. Both take an
 * absolute path as it stands and refuse a relative one that isSafeRelativePath rejects. The
 * folders are shared settings without a lock, to be set before relative names are used.
 */
#include "engine/files/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The trailing slash lets callers join paths by plain concatenation. An empty dir stays empty,
// meaning not set, instead of turning into the root folder.
std::string withTrailingSlash(const std::string& dir)
{
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Works on the text alone, so the path need not exist and links are not resolved: /a/./b/../c
// becomes /a/c.
std::string lexicalNormal(const std::string& path)
{
    return fs::path(path).lexically_normal().string();
}

bool writeAll(int fd, const unsigned char* data, size_t size)
{
    // write may take fewer bytes than asked. If 4 of 10 are taken, the next call starts at offset
    // 4 with 6 left. A call interrupted by a signal is repeated, and a size of 0 succeeds without
    // any call.
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// A whole-file write goes first to the target's name, this mark and this many characters mkstemp
// fills in.
constexpr char kTemporaryMark[] = ".tmp-";
constexpr char kTemporaryFill[] = "XXXXXX";

// A process killed between creating its temporary file and renaming it leaves the temporary behind;
// the next write of the same target removes such leftovers (one process writes a target at a time).
void removeTemporaryLeftovers(const std::string& target)
{
    const fs::path targetPath(target);
    const std::string prefix = targetPath.filename().string() + kTemporaryMark;
    std::error_code error;
    fs::directory_iterator entries(targetPath.parent_path(), error);
    // A folder that cannot be listed is not an error here; if it is missing, mkstemp fails next
    // and the write reports it.
    if (error) return;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // sizeof counts the closing zero, hence the minus 1. For save.dat the prefix has 13
        // characters, so only names of 19 that start with save.dat.tmp- match; a longer name such
        // as save.dat.tmp-1234567 is left alone.
        if (name.size() != prefix.size() + sizeof(kTemporaryFill) - 1 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!isRegularFile(entry.path().string())) continue;
        if (::unlink(entry.path().c_str()) != 0) {
            ENGINE_TRACE("FileUtils: cannot remove the leftover \"%s\": %s", entry.path().c_str(), std::strerror(errno));
        }
    }
}

bool readAll(const std::string& path, std::vector<unsigned char>& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<unsigned char> data;
    unsigned char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        // Zero bytes read means the end of the file.
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    // The output is replaced only after a complete read, so on failure the caller keeps the old
    // contents.
    if (ok) out.swap(data);
    return ok;
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    // Allocated once and never deleted, so it stays usable for destructors that run at program
    // exit.
    static FileUtils* utils = new FileUtils();
    return utils;
}

void FileUtils::setAssetRoot(const std::string& dir)
{
    _assetRoot = withTrailingSlash(dir);
}

void FileUtils::setWritablePath(const std::string& dir)
{
    _writablePath = withTrailingSlash(dir);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    // Adding the paths one by one through addSearchPath drops repeats; the first occurrence keeps
    // its place.
    _searchPaths.clear();
    for (const std::string& path : paths)
        addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    // A path already listed keeps its place even when front is set. The text is compared as given,
    // so img and img/ count as two entries.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), path) != _searchPaths.end()) return;
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), path);
    } else {
        _searchPaths.push_back(path);
    }
}

std::string FileUtils::resolveSearchPath(const std::string& entry) const
{
    if (isAbsolutePath(entry)) return withTrailingSlash(entry);
    // Without an asset root a relative entry has no folder; the empty result makes
    // getResolvedSearchPaths leave it out.
    if (_assetRoot.empty()) return {};
    return withTrailingSlash(_assetRoot + entry);
}

std::vector<std::string> FileUtils::getResolvedSearchPaths() const
{
    std::vector<std::string> resolved;
    for (const std::string& entry : _searchPaths) {
        std::string folder = resolveSearchPath(entry);
        if (!folder.empty()) resolved.push_back(std::move(folder));
    }
    return resolved;
}

bool FileUtils::isInsideWritable(const std::string& fullPath) const
{
    if (_writablePath.empty()) return false;
    // The closing slash matters: with the root /data/save/, the file /data/savegame/a does not
    // match. Both sides are normalised so that . and .. parts cannot distort the comparison of
    // prefixes.
    const std::string root = withTrailingSlash(lexicalNormal(_writablePath));
    const std::string candidate = lexicalNormal(fullPath);
    return candidate.compare(0, root.size(), root) == 0;
}

// An empty result means not found or refused. With packagedOnly, files under the writable
// directory are passed over, so a written file cannot stand in for a packaged one of the same
// name.
std::string FileUtils::lookUp(const std::string& name, bool packagedOnly) const
{
    if (name.empty()) return {};
    if (isAbsolutePath(name)) {
        if (packagedOnly && isInsideWritable(name)) return {};
        return isRegularFile(name) ? name : std::string();
    }
    if (!isSafeRelativePath(name)) {
        ENGINE_TRACE("FileUtils: refused file name \"%s\"", name.c_str());
        return {};
    }
    std::vector<std::string> folders = getResolvedSearchPaths();
    // The asset root comes last, as the fallback. With the root /app/ and the search path hd,
    // a.png is tried as /app/hd/a.png and then as /app/a.png, and the first regular file wins.
    if (!_assetRoot.empty()) folders.push_back(_assetRoot);
    for (const std::string& folder : folders) {
        const std::string candidate = folder + name;
        // Only this candidate is skipped, since a later folder may still hold a packaged file.
        if (packagedOnly && isInsideWritable(candidate)) continue;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    return lookUp(name, false);
}

std::string FileUtils::fullPathForPackagedFilename(const std::string& name) const
{
    return lookUp(name, true);
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    // A relative path is looked up under the writable directory, not in the search paths. A
    // refused one comes back empty, which isDirectory answers with false.
    const std::string target = isAbsolutePath(path) ? path : targetPath(path, "isDirectoryExist");
    return isDirectory(target);
}

bool FileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

bool FileUtils::getDataFromFile(const std::string& name, std::vector<unsigned char>& out) const
{
    const std::string full = fullPathForFilename(name);
    if (full.empty()) {
        ENGINE_TRACE("FileUtils: file not found \"%s\"", name.c_str());
        return false;
    }
    if (!readAll(full, out)) {
        ENGINE_TRACE("FileUtils: cannot read \"%s\": %s", full.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// An empty result can mean a missing file, a failed read or an empty file; the overload returning
// bool tells failure apart.
std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const
{
    std::vector<unsigned char> data;
    getDataFromFile(name, data);
    return data;
}

bool FileUtils::getStringFromFile(const std::string& name, std::string& out) const
{
    std::vector<unsigned char> data;
    if (!getDataFromFile(name, data)) return false;
    out.assign(data.begin(), data.end());
    return true;
}

bool FileUtils::getStringFromFile(const std::string& name, std::string& out, std::size_t maxBytes) const
{
    const std::string full = fullPathForFilename(name);
    struct stat info {};
    // The size is checked before any byte is read, and a file of exactly maxBytes is still
    // accepted. A missing file passes this test, so that the plain overload below reports it.
    if (!full.empty() && ::stat(full.c_str(), &info) == 0 && static_cast<std::size_t>(info.st_size) > maxBytes) {
        ENGINE_TRACE("FileUtils: \"%s\" not read: %lld bytes, more than the %zu its reader takes", full.c_str(),
                     static_cast<long long>(info.st_size), maxBytes);
        return false;
    }
    return getStringFromFile(name, out);
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::string text;
    getStringFromFile(name, text);
    return text;
}

// Says where a change would go, without checking that anything exists there. An empty result means
// the path was refused and already logged under the operation's name, so callers that change files
// must stop on it.
std::string FileUtils::targetPath(const std::string& path, const char* operation) const
{
    if (isAbsolutePath(path)) return path;
    if (!isSafeRelativePath(path)) {
        ENGINE_TRACE("FileUtils: %s refused path \"%s\"", operation, path.c_str());
        return {};
    }
    if (_writablePath.empty()) {
        ENGINE_TRACE("FileUtils: %s of \"%s\" without a writable directory", operation, path.c_str());
        return {};
    }
    return _writablePath + path;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path)
{
    return writeDataToFile(reinterpret_cast<const unsigned char*>(text.data()), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path)
{
    return writeDataToFile(data.data(), data.size(), path);
}

// The bytes go to a temporary file beside the target, which is then renamed over it, so a reader
// finds either the old contents or the complete new ones. Both names share a folder because rename
// does not work across file systems. The folder must already exist.
bool FileUtils::writeDataToFile(const unsigned char* data, size_t size, const std::string& path)
{
    const std::string target = targetPath(path, "write");
    if (target.empty()) return false;
    if (target.back() == '/' || isDirectory(target)) {
        ENGINE_TRACE("FileUtils: cannot write \"%s\": it is a folder", target.c_str());
        return false;
    }
    // Must come before mkstemp; afterwards it would match the new temporary file and delete that
    // too.
    removeTemporaryLeftovers(target);
    std::string temporary = target + kTemporaryMark + kTemporaryFill;
    // mkstemp writes the name it chose back into temporary, which the chmod, rename and unlink
    // below rely on.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        ENGINE_TRACE("FileUtils: cannot create a temporary file for \"%s\": %s", target.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data, size);
    // The calls stand to the left of ok so that they run even after a failure; otherwise the
    // descriptor would stay open. Syncing before the rename keeps the target's name from pointing
    // at data that has not reached the disk.
    ok = (::fsync(fd) == 0) && ok;
    ok = (::close(fd) == 0) && ok;
    (void)::chmod(temporary.c_str(), 0644); // mkstemp creates 0600; written files are ordinary files
    if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ENGINE_TRACE("FileUtils: cannot write \"%s\": %s", target.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
    }
    return ok;
}

bool FileUtils::copyFile(const std::string& from, const std::string& to)
{
    // The source is searched for like any read, while a relative destination lands in the writable
    // directory. The whole file is held in memory between the two.
    std::vector<unsigned char> data;
    if (!getDataFromFile(from, data)) return false;
    return writeDataToFile(data, to);
}

bool FileUtils::removeFile(const std::string& path)
{
    const std::string target = targetPath(path, "remove");
    if (target.empty()) return false;
    // Folders are refused here along with missing files, so only regular files reach unlink.
    if (!isRegularFile(target)) {
        ENGINE_TRACE("FileUtils: no file to remove at \"%s\"", target.c_str());
        return false;
    }
    if (::unlink(target.c_str()) != 0) {
        ENGINE_TRACE("FileUtils: cannot remove \"%s\": %s", target.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path)
{
    const std::string target = targetPath(path, "createDirectory");
    if (target.empty()) return false;
    std::error_code error;
    fs::create_directories(target, error);
    // Success is judged by the folder being there afterwards, so one that already existed counts
    // too. Missing parents are created along the way.
    if (!isDirectory(target)) {
        ENGINE_TRACE("FileUtils: cannot create folder \"%s\": %s", target.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::isSafeRelativePath(const std::string& path)
{
    if (path.empty() || path[0] == '/') return false;
    // A zero byte would end the name early in C calls such as stat, so the path checked and the
    // path opened would differ.
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Tests each part between slashes, the last one included. For a/b the parts start at 0 and 2,
    // and the next start, 4, is past the size of 3 and ends the loop. Only a whole part equal to
    // .. is refused: a/../b fails, a..b passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::resolveDataPath(const std::string& path) const
{
    // This test also refuses absolute paths, which fullPathForFilename alone would accept.
    if (!isSafeRelativePath(path)) {
        ENGINE_TRACE("FileUtils: refused data path \"%s\"", path.c_str());
        return {};
    }
    return fullPathForFilename(path);
}

std::string FileUtils::writablePathForDataName(const std::string& path) const
{
    // Tested here because targetPath would return an absolute path unchanged. The result names a
    // place to write, and the file need not exist.
    if (!isSafeRelativePath(path)) {
        ENGINE_TRACE("FileUtils: refused data path \"%s\"", path.c_str());
        return {};
    }
    return targetPath(path, "writablePathForDataName");
}

// Afterwards relative names resolve to nothing until the folders are set again.
void FileUtils::resetForTest()
{
    _assetRoot.clear();
    _writablePath.clear();
    _searchPaths.clear();
    _useEncryptedImages = false;
    _useEncryptedMaps = false;
}

} // namespace engine
