#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// File access of the engine: the packaged assets (read-only) and the writable folder.
//
// Roots (both host settings, both stored ending with "/"):
// - the packaged asset root (setAssetRoot): the application's packaged files. Layout of the sample
//   game: the settings file "property_game.properties" sits at the root itself, so it is found by
//   its bare name before the game sets its search paths; everything else sits under "res/"
//   ("res/ui_CH/ccb/...", "res/armature/...", "res/map/...", "res/soundeffect/...", the packaged
//   databases), which the game reaches by appending "res" to its search paths at launch. The game
//   also puts writable + "ResourcesAES" and "ResourcesAES" in front; either may not exist.
// - the writable directory (setWritablePath): player databases and anything the game writes.
//
// Search paths: entries are kept as given (getSearchPaths returns them unchanged). A relative
// entry resolves against the packaged asset root at lookup time; an absolute entry is used as
// given; with no asset root set, relative entries stand for nothing. A name is looked up in each
// search path in order, then at the asset root itself.
//
// Packaged files and the writable folder are kept apart:
// - fullPathForFilename considers every search path, including those inside the writable folder
//   (writable + "ResourcesAES" holds downloaded resources that override packaged ones);
// - fullPathForPackagedFilename never answers a path inside the writable directory: candidates
//   under it (search paths inside it, or the asset root itself when it lies inside it) are
//   skipped. Use it when a packaged file is copied into the writable folder (a database on first
//   run), so the copy is never read back as its own source.
//
// Names: an absolute name (starting with "/") is used as given. A relative name must be a plain
// relative path (isSafeRelativePath: no ".." component, no backslash, no NUL); otherwise the
// lookup fails with one log line. Reads take a name and look it up; writes, copies' targets,
// removals and new folders take an absolute path, or a relative one that is placed under the
// writable directory. Every failure logs one ENGINE_TRACE line and returns ""/false/empty; a plain
// miss of fullPathForFilename or isFileExist is an answer, not a failure, and logs nothing.
//
// Paths that come from data (table rows, server replies) go through resolveDataPath or
// writablePathForDataName, which also refuse absolute paths, so such a path never leaves the
// asset or writable roots.
//
// Engine thread only.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Host settings. The given folder gets a trailing "/" when it lacks one; "" unsets it.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return _assetRoot; }
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return _writablePath; }

    // Search paths, as given. addSearchPath ignores an entry that is already present.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // The folders the entries stand for, in order, each ending with "/" (relative entries are
    // left out while no asset root is set).
    std::vector<std::string> getResolvedSearchPaths() const;

    // The full path of the first regular file of that name (see above), or "" when none.
    std::string fullPathForFilename(const std::string& name) const;
    // As fullPathForFilename, but never a path inside the writable directory.
    std::string fullPathForPackagedFilename(const std::string& name) const;

    bool isFileExist(const std::string& name) const;
    // Whether a folder exists at an absolute path (or writable + a relative one).
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);

    // Whole-file reads of a name looked up as above. The bool forms tell a missing or unreadable
    // file (false, one log line) from an empty one; the other forms answer ""/empty for both.
    bool getStringFromFile(const std::string& name, std::string& out) const;
    std::string getStringFromFile(const std::string& name) const;
    // As the bool form, for readers with a size cap: a file larger than `maxBytes` is not read
    // (false, one log line).
    bool getStringFromFile(const std::string& name, std::string& out, std::size_t maxBytes) const;
    bool getDataFromFile(const std::string& name, std::vector<unsigned char>& out) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // Whole-file writes: the content goes to a temporary file in the target's folder, which is
    // then renamed over the target, so a failed write never leaves a half-written file behind.
    // The folder must exist. True only when every step succeeded. Temporaries of the same target
    // left by a process killed mid-write are removed first.
    bool writeStringToFile(const std::string& text, const std::string& path);
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path);
    bool writeDataToFile(const unsigned char* data, size_t size, const std::string& path);
    // Copies the file a name looks up to (an absolute source is used as given) to a target path,
    // with the same temporary-then-rename rule.
    bool copyFile(const std::string& from, const std::string& to);
    // Removes one regular file; false when there is none or it cannot be removed.
    bool removeFile(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path);

    // Data paths: true for a non-empty relative path without ".." components, backslashes or NUL.
    static bool isSafeRelativePath(const std::string& path);
    // A data path looked up like fullPathForFilename, or "" (one log line) when it is not safe.
    std::string resolveDataPath(const std::string& path) const;
    // The writable directory + a data path, or "" (one log line) when it is not safe or no
    // writable directory is set.
    std::string writablePathForDataName(const std::string& path) const;

    // The encrypted-resource switches (set at launch from the settings file); only recorded,
    // nothing is decoded.
    void setUseEncryptedImages(bool use) { _useEncryptedImages = use; }
    bool getUseEncryptedImages() const { return _useEncryptedImages; }
    void setUseEncryptedMaps(bool use) { _useEncryptedMaps = use; }
    bool getUseEncryptedMaps() const { return _useEncryptedMaps; }

    // Back to a fresh process: no roots, no search paths, both switches off.
    void resetForTest();

private:
    FileUtils() = default;
    std::string lookUp(const std::string& name, bool packagedOnly) const;
    std::string resolveSearchPath(const std::string& entry) const;
    bool isInsideWritable(const std::string& fullPath) const;
    // An absolute path as given, or writable + a safe relative one; "" otherwise.
    std::string targetPath(const std::string& path, const char* operation) const;

    std::string _assetRoot;
    std::string _writablePath;
    std::vector<std::string> _searchPaths;
    bool _useEncryptedImages = false;
    bool _useEncryptedMaps = false;
};

} // namespace engine
