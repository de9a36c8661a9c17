/*
 * Checks the file layer against two real temporary folders, one standing for the packaged assets
 * and one for the writable side. The fixture's tests share a single FileUtils instance, so its
 * state is reset around each test and both roots are set anew. Most tests place their files with
 * plain streams, which keeps lookup and reading apart from the class's own writer, then set search
 * paths and compare the paths or bytes that come back. Refusals and failures are also counted as
 * log lines. The path-safety table needs neither roots nor instance and runs on its own.
 */
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using engine::FileUtils;

// Goes around FileUtils on purpose. It creates no parent folders and reports no failed open, so
// the target folder must already exist.
void writeRaw(const std::string& path, const std::string& text)
{
    // Binary mode keeps "\n" as one byte on every platform. The stream closes on return, so the
    // file is complete before the caller looks for it.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A packaged asset root and a writable folder side by side, as the host sets them up.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The instance outlives each test, so search paths and switches from an earlier one would
        // otherwise still apply.
        files()->resetForTest();
        ::mkdir((assets.path() + "res").c_str(), 0755);
        ::mkdir((assets.path() + "ResourcesAES").c_str(), 0755);
        // Search paths stay empty here, so a test that sets none finds just what lies at the asset
        // root.
        files()->setAssetRoot(assets.path());
        files()->setWritablePath(writable.path());
    }
    // gtest destroys the fixture after this call, so the shared instance lets go of both roots
    // while the TempDir members still exist.
    void TearDown() override { files()->resetForTest(); }

    static FileUtils* files() { return FileUtils::getInstance(); }

    // Names are appended straight to path(), so it has to end with a slash; expected paths are
    // compared character by character.
    testsupport::TempDir assets;
    testsupport::TempDir writable;
};

TEST_F(FileUtilsTest, RootsEndWithSlash)
{
    // A missing final slash is added, while one that is already there, as in the asset root below,
    // is not doubled.
    files()->setWritablePath("/tmp/some/dir");
    EXPECT_EQ(files()->getWritablePath(), "/tmp/some/dir/");
    files()->setAssetRoot("/a/b/");
    EXPECT_EQ(files()->getAssetRoot(), "/a/b/");
}

TEST_F(FileUtilsTest, SettingsFileIsFoundAtTheRootBeforeSearchPathsAreSet)
{
    // With an empty search path list the lookup still tries the asset root, which is how settings
    // can be read before any paths are known.
    writeRaw(assets.path() + "property_game.properties", "useEncImage=0\n");
    EXPECT_EQ(files()->fullPathForFilename("property_game.properties"), assets.path() + "property_game.properties");
    EXPECT_EQ(files()->getStringFromFile("property_game.properties"), "useEncImage=0\n");
}

TEST_F(FileUtilsTest, LaunchSearchPathsReachResAndKeepTheirOrder)
{
    writeRaw(assets.path() + "res/a.txt", "packaged");
    // One absolute and one relative entry: the relative one is resolved under the asset root, as
    // the second list below shows.
    files()->setSearchPaths({files()->getWritablePath() + "ResourcesAES", "ResourcesAES"});
    files()->addSearchPath("res");
    files()->addSearchPath("res"); // already present: ignored

    // The list is handed back as it was given, without added slashes or roots.
    const std::vector<std::string> expected = {writable.path() + "ResourcesAES", "ResourcesAES", "res"};
    EXPECT_EQ(files()->getSearchPaths(), expected);
    // Resolved entries gain a root and a final slash. ResourcesAES was never made in the writable
    // folder, yet it stays listed, so an entry does not have to exist.
    const std::vector<std::string> resolved = {writable.path() + "ResourcesAES/", assets.path() + "ResourcesAES/",
                                               assets.path() + "res/"};
    EXPECT_EQ(files()->getResolvedSearchPaths(), resolved);
    // The first two folders hold no a.txt, so the third entry answers.
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), assets.path() + "res/a.txt");
    EXPECT_EQ(files()->fullPathForFilename("missing.txt"), "");
}

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins)
{
    // Each copy contains the name of its own place, so the text read back tells which one won.
    writeRaw(assets.path() + "res/a.txt", "res");
    writeRaw(assets.path() + "ResourcesAES/a.txt", "aes");
    writeRaw(assets.path() + "a.txt", "root");
    files()->setSearchPaths({"ResourcesAES", "res"});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "aes");
    // The same name was looked up just before, so an answer remembered across the change of paths
    // would still give "aes".
    files()->setSearchPaths({"res", "ResourcesAES"});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "res");
    ::mkdir((assets.path() + "patch").c_str(), 0755);
    writeRaw(assets.path() + "patch/a.txt", "patch");
    // The true argument puts the new entry in front of res and ResourcesAES instead of at the end.
    files()->addSearchPath("patch", true);
    EXPECT_EQ(files()->getSearchPaths().front(), "patch");
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "patch");
    // This replaces the whole list, patch included. The only entry left leads nowhere, so the
    // search falls through to the asset root.
    files()->setSearchPaths({"nowhere"});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "root");
}

TEST_F(FileUtilsTest, PackagedLookupNeverAnswersTheWritableCopy)
{
    ::mkdir((writable.path() + "ResourcesAES").c_str(), 0755);
    writeRaw(assets.path() + "res/Quarrand.db", "packaged");
    writeRaw(writable.path() + "ResourcesAES/Quarrand.db", "downloaded");
    writeRaw(writable.path() + "Quarrand.db", "player copy");
    // The general lookup stops at the first entry. The packaged one passes over both writable
    // entries, finds nothing in the packaged ResourcesAES and ends at res.
    files()->setSearchPaths({writable.path(), writable.path() + "ResourcesAES", "ResourcesAES", "res"});

    EXPECT_EQ(files()->fullPathForFilename("Quarrand.db"), writable.path() + "Quarrand.db");
    EXPECT_EQ(files()->fullPathForPackagedFilename("Quarrand.db"), assets.path() + "res/Quarrand.db");
    // A full path to a file that exists is still answered with nothing, because it lies on the
    // writable side.
    EXPECT_EQ(files()->fullPathForPackagedFilename(writable.path() + "Quarrand.db"), "");
    // A writable folder inside the asset root is still kept apart from it.
    files()->setSearchPaths({"res"});
    // The same res folder now counts as writable, so the file that was packaged a moment ago is
    // found by the general lookup alone.
    files()->setWritablePath(assets.path() + "res");
    EXPECT_EQ(files()->fullPathForFilename("Quarrand.db"), assets.path() + "res/Quarrand.db");
    EXPECT_EQ(files()->fullPathForPackagedFilename("Quarrand.db"), "");
}

TEST_F(FileUtilsTest, ReadsTellMissingFromEmpty)
{
    writeRaw(assets.path() + "empty.txt", "");
    // The old content shows that reading an empty file succeeds by clearing the text, not by
    // leaving it alone.
    std::string text = "old";
    EXPECT_TRUE(files()->getStringFromFile("empty.txt", text));
    EXPECT_EQ(text, "");
    // Created after the successful read, and counted before the next call, so the single line
    // belongs to the absent file.
    engine::LogCapture capture;
    EXPECT_FALSE(files()->getStringFromFile("absent.txt", text));
    EXPECT_EQ(capture.lines().size(), 1u);
    // This form returns just the bytes, so a missing file looks like an empty one; the bool form
    // above tells them apart.
    EXPECT_TRUE(files()->getDataFromFile("absent.txt").empty());
    EXPECT_FALSE(files()->isFileExist("res")); // a folder is not a file
}

TEST_F(FileUtilsTest, ACappedReadTakesAFileUpToTheCapAndLeavesALargerOneUnread)
{
    writeRaw(assets.path() + "ten.txt", "0123456789");
    std::string text = "old";
    // The cap is inclusive: 10 bytes pass with a cap of 10 and fail with 9.
    EXPECT_TRUE(files()->getStringFromFile("ten.txt", text, 10));
    EXPECT_EQ(text, "0123456789");

    // Set back so that the check after the refused read can prove the caller's text was not
    // touched.
    text = "old";
    engine::LogCapture capture;
    EXPECT_FALSE(files()->getStringFromFile("ten.txt", text, 9));
    EXPECT_EQ(text, "old");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("10 bytes, more than the 9"));
    capture.clear();
    EXPECT_FALSE(files()->getStringFromFile("absent.txt", text, 9));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(FileUtilsTest, BytesSurviveAWriteAndReadBack)
{
    // Zero bytes would cut a C string short, and 10 and 13 would suffer in text mode, so this mix
    // shows up either fault.
    const std::vector<unsigned char> bytes = {0, 1, 2, 255, 0, 10, 13};
    // A relative name is written under the writable folder. Reading needs the full path, since no
    // search path covers that folder.
    ASSERT_TRUE(files()->writeDataToFile(bytes, "blob.bin"));
    EXPECT_EQ(files()->getDataFromFile(writable.path() + "blob.bin"), bytes);
    ASSERT_TRUE(files()->writeStringToFile("second", writable.path() + "blob.bin"));
    EXPECT_EQ(files()->getStringFromFile(writable.path() + "blob.bin"), "second");
}

TEST_F(FileUtilsTest, FailedWritesLeaveNothingBehind)
{
    writeRaw(writable.path() + "keep.txt", "kept");
    engine::LogCapture capture;
    // Writing does not create missing parent folders; createDirectory has to come first.
    EXPECT_FALSE(files()->writeStringToFile("x", writable.path() + "no/such/dir/f.txt"));
    EXPECT_FALSE(files()->writeStringToFile("x", writable.path())); // a folder
    EXPECT_FALSE(files()->writeStringToFile("x", "../escape.txt"));
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(files()->getStringFromFile(writable.path() + "keep.txt"), "kept");

    // Without a writable path a relative name has no folder to belong to, so the write must fail.
    files()->setWritablePath("");
    EXPECT_FALSE(files()->writeStringToFile("x", "relative.txt"));
}

TEST_F(FileUtilsTest, WriteReplacesContentWithoutTemporaryLeftovers)
{
    // The longer text goes first: overwriting in place without truncating would leave "shorth
    // longer first content".
    ASSERT_TRUE(files()->writeStringToFile("a much longer first content", "f.txt"));
    ASSERT_TRUE(files()->writeStringToFile("short", "f.txt"));
    EXPECT_EQ(files()->getStringFromFile(writable.path() + "f.txt"), "short");
    int entries = 0;
    // Counts whatever lies in the folder, so a temporary under any name would raise the total
    // above 1.
    for (const auto& entry : std::filesystem::directory_iterator(writable.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, AWriteRemovesTheTemporariesAKilledWriteOfTheSameTargetLeft)
{
    // Only the first name should go. The second ends in four characters instead of six, and the
    // third belongs to g.txt.
    writeRaw(writable.path() + "f.txt.tmp-Ab12Cd", "torn");
    writeRaw(writable.path() + "f.txt.tmp-keep", "not a temporary name");
    writeRaw(writable.path() + "g.txt.tmp-Ab12Cd", "another target's");
    ASSERT_TRUE(files()->writeStringToFile("whole", "f.txt"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writable.path())) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"f.txt", "f.txt.tmp-keep", "g.txt.tmp-Ab12Cd"}));
    EXPECT_EQ(files()->getStringFromFile(writable.path() + "f.txt"), "whole");
}

TEST_F(FileUtilsTest, CopyRemoveAndCreateDirectory)
{
    writeRaw(assets.path() + "res/data.db", "db-bytes");
    files()->setSearchPaths({"res"});
    // The source is a full packaged path, while the relative target lands in the writable folder.
    ASSERT_TRUE(files()->copyFile(files()->fullPathForPackagedFilename("data.db"), "data.db"));
    EXPECT_EQ(files()->getStringFromFile(writable.path() + "data.db"), "db-bytes");
    ASSERT_TRUE(files()->copyFile("data.db", writable.path() + "data.db.backup")); // looked up via "res"
    EXPECT_TRUE(files()->isFileExist(writable.path() + "data.db.backup"));

    EXPECT_TRUE(files()->removeFile("data.db.backup"));
    EXPECT_FALSE(files()->isFileExist(writable.path() + "data.db.backup"));
    engine::LogCapture capture;
    EXPECT_FALSE(files()->removeFile("data.db.backup"));
    EXPECT_FALSE(files()->copyFile("absent.db", "x.db"));
    EXPECT_EQ(capture.lines().size(), 2u);

    // Makes all three levels in one call, under the writable folder.
    EXPECT_TRUE(files()->createDirectory("a/b/c"));
    EXPECT_TRUE(files()->isDirectoryExist(writable.path() + "a/b/c"));
    EXPECT_TRUE(files()->createDirectory("a/b/c")); // already there
    EXPECT_TRUE(files()->writeStringToFile("deep", "a/b/c/d.txt"));
}

// One row of the path table: a name and the verdict expected for it.
struct PathCase {
    const char* path;
    bool safe;
};

// Without this, gtest prints the raw bytes of the struct, pointer included. It must sit in the
// namespace of PathCase to be found.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << '"' << c.path << '"';
}

class SafeRelativePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SafeRelativePathTest, DataPathChecker)
{
    EXPECT_EQ(FileUtils::isSafeRelativePath(GetParam().path), GetParam().safe) << GetParam().path;
}

// Dots matter only when they fill a whole segment, so "..a/b.." passes. "a/.." is refused although
// it would end at the root itself, and so is the form with backslashes.
INSTANTIATE_TEST_SUITE_P(Cases, SafeRelativePathTest,
                         ::testing::Values(PathCase{"map/map_1_1.tmx", true}, PathCase{"a", true},
                                           PathCase{"a/./b", true}, PathCase{"..a/b..", true}, PathCase{"a...b", true},
                                           PathCase{"", false}, PathCase{"/etc/passwd", false}, PathCase{"..", false},
                                           PathCase{"../x", false}, PathCase{"a/../../x", false},
                                           PathCase{"a/..", false}, PathCase{"a\\..\\b", false}));

TEST_F(FileUtilsTest, DataPathsNeverLeaveTheRoots)
{
    writeRaw(assets.path() + "res/ok.txt", "ok");
    // This file really exists one level above res, so the empty answers below come from refusing
    // the name and not from a failed search.
    writeRaw(assets.path() + "secret.txt", "secret");
    files()->setSearchPaths({"res"});
    EXPECT_EQ(files()->resolveDataPath("ok.txt"), assets.path() + "res/ok.txt");
    EXPECT_EQ(files()->writablePathForDataName("x/y.txt"), writable.path() + "x/y.txt");

    engine::LogCapture capture;
    EXPECT_EQ(files()->resolveDataPath("../secret.txt"), "");
    EXPECT_EQ(files()->resolveDataPath(assets.path() + "secret.txt"), "");
    EXPECT_EQ(files()->writablePathForDataName("../../etc/passwd"), "");
    EXPECT_EQ(files()->fullPathForFilename("../secret.txt"), "");
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_TRUE(capture.contains("refused"));
}

TEST_F(FileUtilsTest, EncryptedSwitchesAreRecordedAndReset)
{
    // Both are switched on first, so that the false values after the reset cannot simply be the
    // starting state.
    files()->setUseEncryptedImages(true);
    files()->setUseEncryptedMaps(true);
    EXPECT_TRUE(files()->getUseEncryptedImages());
    EXPECT_TRUE(files()->getUseEncryptedMaps());
    files()->resetForTest();
    EXPECT_FALSE(files()->getUseEncryptedImages());
    EXPECT_FALSE(files()->getUseEncryptedMaps());
    EXPECT_TRUE(files()->getSearchPaths().empty());
    EXPECT_EQ(files()->getWritablePath(), "");
}

} // namespace
