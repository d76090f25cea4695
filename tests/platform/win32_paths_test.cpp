#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "windows.h"

namespace {

struct Split {
    std::string drive, dir, fname, ext;
};

// The buffers are sized by the _MAX_* limits, so every case given here must fit. A nonzero return
// fails the test, but the outputs are still returned so the mismatch shows.
Split split(const char* path) {
    char d[_MAX_DRIVE], dir[_MAX_DIR], f[_MAX_FNAME], e[_MAX_EXT];
    EXPECT_EQ(_splitpath_s(path, d, sizeof d, dir, sizeof dir, f, sizeof f, e, sizeof e), 0);
    return {d, dir, f, e};
}

// A null result from _fullpath becomes the text "<null>", because constructing std::string from a
// null pointer is undefined. This turns a failed resolution into an ordinary mismatch.
std::string full(const char* path) {
    char buf[_MAX_PATH];
    const char* r = _fullpath(buf, path, sizeof buf);
    return r ? r : "<null>";
}

}  // namespace

TEST(SplitPathTest, SplitsBothSeparatorStyles) {
    // The extension starts at the last dot of the final name only. "box.mesh.xml" gives fname
    // "box.mesh" and ext ".xml", while the dot in "dir.d/" stays in the directory. A trailing dot
    // is kept as ext ".", and the directory runs through the last separator of either kind.
    struct Case {
        const char* path;
        Split expected;
    } cases[] = {
        {"C:\\dir\\box.mesh.xml", {"C:", "\\dir\\", "box.mesh", ".xml"}},
        {"/tmp/out/Level.SCENE", {"", "/tmp/out/", "Level", ".SCENE"}},
        {"meshes\\sub/x", {"", "meshes\\sub/", "x", ""}},
        {"name.", {"", "", "name", "."}},
        {"dir.d/file", {"", "dir.d/", "file", ""}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        Split s = split(c.path);
        EXPECT_EQ(s.drive, c.expected.drive) << c.path;
        EXPECT_EQ(s.dir, c.expected.dir) << c.path;
        EXPECT_EQ(s.fname, c.expected.fname) << c.path;
        EXPECT_EQ(s.ext, c.expected.ext) << c.path;
    }
}

TEST(SplitPathTest, APartThatDoesNotFitEmptiesEveryOutput) {
    // dir holds 4 bytes, too few for "/long/dir/" (10 characters plus the terminator), so the call
    // fails. Every output starts as "x" to show that the failure writes empty strings rather than
    // leaving old or partial content.
    char d[_MAX_DRIVE] = "x", dir[4] = "x", f[_MAX_FNAME] = "x", e[_MAX_EXT] = "x";
    EXPECT_NE(_splitpath_s("/long/dir/file.txt", d, sizeof d, dir, sizeof dir, f, sizeof f, e, sizeof e), 0);
    EXPECT_STREQ(dir, "");
    EXPECT_STREQ(f, "");
}

TEST(MakePathTest, AddedSeparatorFollowsTheDirectory) {
    char buf[_MAX_PATH];
    // _makepath adds ':' after a drive. It adds a separator after a directory only when the
    // directory lacks one, using the kind the directory already uses. It adds '.' before an
    // extension only when missing, and skips null or empty parts.
    _makepath(buf, "C", "\\dir", "box", "mesh");
    EXPECT_STREQ(buf, "C:\\dir\\box.mesh");
    _makepath(buf, nullptr, "/tmp/out", "box", ".mesh");
    EXPECT_STREQ(buf, "/tmp/out/box.mesh");
    _makepath(buf, "", "meshes/", "box", nullptr);
    EXPECT_STREQ(buf, "meshes/box");
}

TEST(FullPathTest, NormalisesAndResolvesAgainstTheCurrentDirectory) {
    // A drive-letter path keeps backslashes, while a rooted path is written with '/' even where
    // the input had a trailing backslash. "." parts vanish, ".." removes the name before it,
    // doubled separators collapse, and ".." at the root stays at the root.
    EXPECT_EQ(full("C:\\out\\.\\a\\..\\Level.scene"), "C:\\out\\Level.scene");
    EXPECT_EQ(full("/tmp//out/./x/../meshes\\"), "/tmp/out/meshes/");
    EXPECT_EQ(full("/.."), "/");
    std::string cwd = std::filesystem::current_path().string();
    // A relative path resolves against the process's current directory, and its trailing backslash
    // comes back as '/'.
    EXPECT_EQ(full("exportlogs\\"), cwd + "/exportlogs/");
    char tiny[4];
    // "/tmp/out" plus its terminator needs 9 bytes, more than the 4 given, so the call returns
    // null rather than a cut path.
    EXPECT_EQ(_fullpath(tiny, "/tmp/out", sizeof tiny), nullptr);
    // With a null buffer _fullpath allocates the result itself, and the caller must release it
    // with std::free.
    char* allocated = _fullpath(nullptr, "/a/b", 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "/a/b");
    std::free(allocated);
}

TEST(CreateDirectoryTest, CreatesMissingParentsWithEitherSeparator) {
    // The process id keeps concurrent runs apart, and the first remove_all clears anything a
    // previous run left behind.
    auto root = std::filesystem::temp_directory_path() / ("tavrel-mkdir-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    // Mixed separators and a trailing backslash: every missing level is created. A second call
    // reports ERROR_ALREADY_EXISTS, and a relative path is refused with ERROR_BAD_PATHNAME.
    std::string target = root.string() + "\\meshes/deep\\";
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, target.c_str(), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_directory(root / "meshes" / "deep"));
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, target.c_str(), nullptr), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, "relative\\dir", nullptr), ERROR_BAD_PATHNAME);
    std::filesystem::remove_all(root);
}

// The full path of a device is the device's own path, as Windows gives it,
// for the device name in any folder, case, with extensions or a blank before
// them; names that only begin like a device are files.
TEST(FullPathTest, ADeviceNameGivesTheDevicePath) {
    // COM and LPT take one digit, so "COM10" and bare "LPT" are files. A device name used as a
    // folder ("NUL/box.mesh") or run into other characters ("nul-box", "_NUL") is a file too. A
    // drive prefix as in "C:NUL" is dropped from the device path.
    struct Case {
        const char* path;
        const char* device;  // null: a file
    } cases[] = {
        {"NUL", "NUL"},
        {"out\\nul.mesh", "nul"},
        {"C:\\out\\Con.scene", "Con"},
        {"/tmp/COM1.x.y", "COM1"},
        {"lpt9 .txt", "lpt9"},
        {"aux:", "aux"},
        {"prn", "prn"},
        {"CONOUT$", "CONOUT$"},
        {"com\xB9.mesh", "com\xB9"},
        {"COM0", "COM0"},
        {"C:NUL", "NUL"},
        {"COM10", nullptr},
        {"console.mesh", nullptr},
        {"nul-box.mesh", nullptr},
        {"LPT", nullptr},
        {"_NUL.mesh", nullptr},
        {"NUL/box.mesh", nullptr},
        {"out/", nullptr},
    };
    for (const Case& c : cases) {
        const std::string result = full(c.path);
        if (c.device)
            EXPECT_EQ(result, std::string("\\\\.\\") + c.device) << c.path;
        else
            EXPECT_NE(result.substr(0, 4), "\\\\.\\") << c.path;
    }
}

// Windows drops the blanks and dots that end a path's last name, before any
// file system sees it: "out/ " is the folder "out". A name in the middle of
// a path keeps them, and "." and ".." stay what they are.
TEST(FullPathTest, BlanksAndDotsThatEndTheLastNameAreDropped) {
    // "..." is an ordinary name, not "." or "..", so its dots are all trimmed and the path ends at
    // the folder. "/tmp/out/.." instead steps up to "/tmp" with no trailing separator.
    const struct {
        const char* path;
        const char* full;
    } cases[] = {
        {"/tmp/out/ ", "/tmp/out/"},
        {"/tmp/out/level.scene.", "/tmp/out/level.scene"},
        {"/tmp/out/level.scene . .", "/tmp/out/level.scene"},
        {"/tmp/out/...", "/tmp/out/"},
        {"/tmp/out /level.scene", "/tmp/out /level.scene"},
        {"/tmp/out./", "/tmp/out./"},
        {"/tmp/out/..", "/tmp"},
        {"C:\\out\\level. ", "C:\\out\\level"},
    };
    for (const auto& c : cases) EXPECT_EQ(full(c.path), c.full) << c.path;
}
