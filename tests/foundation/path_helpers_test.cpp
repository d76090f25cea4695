/*
 * Tests the path helpers. On text alone, they split paths into name, title, extension and
 * directory with either separator, lower-case an extension, add a trailing separator and resolve
 * paths against a base. Through the file system, they decide whether two paths reach the same file
 * and whether a path names a folder. The last test builds a private temporary folder holding
 * files, a symbolic link and a hard link, and removes it both before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "path_helpers.h"

using namespace Tavrel;

TEST(PathHelpersTest, FileNamePartsWithEitherSeparator) {
    struct Case {
        const char* path;
        const char* name;
        const char* title;
        const char* extension;
        const char* withoutExtension;
        const char* directory;
    } cases[] = {
        {"C:\\dir\\box.mesh.xml", "box.mesh.xml", "box.mesh", ".xml", "C:\\dir\\box.mesh", "C:\\dir\\"},
        {"/tmp/out/box.mesh.xml", "box.mesh.xml", "box.mesh", ".xml", "/tmp/out/box.mesh", "/tmp/out/"},
        {"meshes\\sub/Level", "Level", "Level", "", "meshes\\sub/Level", "meshes\\sub/"},
        {"box.mesh", "box.mesh", "box", ".mesh", "box", ""},
        {"dir.v2/file", "file", "file", "", "dir.v2/file", "dir.v2/"},
    };
    // The title drops only the last extension (box.mesh.xml gives box.mesh). A dot in a folder
    // name such as dir.v2 gives no extension, and a path that mixes separators splits at the last
    // one of either kind.
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        // The offset is where the name begins: "box.mesh" gives 0, and "C:\\dir\\box.mesh.xml"
        // gives 20 - 12 = 8.
        EXPECT_EQ(GetFileNameOffset(c.path), CStr(c.path).Length() - CStr(c.name).Length()) << c.path;
        EXPECT_EQ(GetFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(GetFileExtension(c.path, true), c.extension) << c.path;
        // The form without the dot is the form with the dot minus its first character.
        EXPECT_EQ(GetFileExtension(c.path, false), CStr(c.extension).Substr(1, 99)) << c.path;
        EXPECT_EQ(RemoveFileExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(GetDirectory(c.path), c.directory) << c.path;
    }
}

// A path the host's 260-character buffers cannot hold is split in full: cut
// or emptied it would name another place (a file "t" in the working folder).
TEST(PathHelpersTest, APathLongerThanTheHostsLimitIsNeitherCutNorEmptied) {
    // 300 characters of folder name alone pass the 260-character limit.
    const std::string directory = "/tmp/" + std::string(300, 'd') + "/";
    const CStr path = (directory + "box.mesh.xml").c_str();
    EXPECT_EQ(GetFileName(path), "box.mesh.xml");
    EXPECT_EQ(GetFileTitle(path), "box.mesh");
    EXPECT_EQ(GetFileExtension(path, false), "xml");
    EXPECT_EQ(RemoveFileExtension(path), CStr((directory + "box.mesh").c_str()));
    EXPECT_EQ(GetDirectory(path), CStr(directory.c_str()));
}

TEST(PathHelpersTest, LowerCaseFileExtensionKeepsTheRestOfThePath) {
    for (auto [path, expected] : {std::pair{"C:\\Scenes\\Level.SCENE", "C:\\Scenes\\Level.scene"},
                                  std::pair{"/tmp/Scenes/Level.SCENE", "/tmp/Scenes/Level.scene"},
                                  std::pair{"Level.Scene", "Level.scene"}, std::pair{"LEVEL", "LEVEL"}}) {
        CStr text(path);
        LowerCaseFileExtension(text);
        // Only the text after the last dot is lowered, and "LEVEL" has no dot, so it stays as it
        // is.
        EXPECT_EQ(text, expected) << path;
    }
}

TEST(PathHelpersTest, AddedSeparatorFollowsThePath) {
    for (auto [path, expected] : {std::pair{"meshes/", "meshes/"}, std::pair{"a\\b\\", "a\\b\\"},
                                  std::pair{"C:\\out", "C:\\out\\"}, std::pair{"/tmp/out", "/tmp/out/"},
                                  std::pair{"out", "out/"}, std::pair{"", "/"}}) {
        CStr text(path);
        EnsureTrailingSlash(text);
        // The added separator follows the path: a backslash after "C:\\out", and a slash when the
        // path has only slashes or no separator at all, so even "" becomes "/".
        EXPECT_EQ(text, expected) << path;
    }
}

TEST(PathHelpersTest, MakeAbsolutePathPutsRelativePathsUnderTheBase) {
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* path;
        const char* base;
        std::string expected;
    } cases[] = {
        {"D:\\out", "C:\\base\\", "D:\\out"},
        {"\\meshes", "C:\\base\\", "C:\\base\\meshes"},
        {"meshes\\sub/", "C:\\base", "C:\\base\\meshes\\sub\\"},
        {"meshes", "/tmp/base", "/tmp/base/meshes"},
        {"/meshes", "/tmp/base/", "/tmp/base/meshes"},
        {"../x", "/tmp/base/", "/tmp/x"},
        {"\\/", "/tmp/base/", "/tmp/base/"},
        {"x", "", cwd + "/x"},
    };
    // A drive path is kept. A path starting with one separator goes under the base, not to a root,
    // and the result takes the base's separator ("meshes\\sub/" under "C:\\base" ends up all
    // backslashes). ".." is resolved ("../x" gives "/tmp/x"), and an empty base means the working
    // directory.
    for (const Case& c : cases) EXPECT_EQ(MakeAbsolutePath(c.path, c.base), CStr(c.expected)) << c.path;
}

// Two paths are the same file when they reach the same file, however spelt
// and through links; paths to nothing compare as Windows compares names.
TEST(PathHelpersTest, IsSameFileComparesFilesNotTexts) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent runs apart, and remove_all first clears anything left by an
    // earlier run.
    const fs::path dir = fs::temp_directory_path() / ("tavrel_same_file_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "scene.json") << "scene";
    // other.json has the same contents as scene.json, so a match has to come from the file itself
    // and not from its contents.
    std::ofstream(dir / "other.json") << "scene";
    fs::create_symlink(dir / "scene.json", dir / "link.json");
    fs::create_hard_link(dir / "scene.json", dir / "hard.json");
    const std::string d = dir.string();
    struct Case {
        std::string first, second;
        bool same;
    };
    const Case cases[] = {
        {d + "/scene.json", d + "/scene.json", true},
        {d + "/scene.json", d + "/sub/../scene.json", true},
        {d + "/scene.json", d + "\\scene.json", true},
        {d + "/scene.json", d + "/link.json", true},
        {d + "/scene.json", d + "/hard.json", true},
        {d + "/scene.json", d + "/other.json", false},
        // One there, one not: never the same.
        {d + "/scene.json", d + "/Scene.json", false},
        {d + "/scene.json", d + "/sub/scene.json", false},
        // Neither there: the full paths, either separator, any case.
        {d + "/new.scene", d + "/sub/..\\NEW.scene", true},
        {d + "/new.scene", d + "/new.scene.bindings", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " and " + c.second);
        EXPECT_EQ(Tavrel::IsSameFile(CStr(c.first.c_str()), CStr(c.second.c_str())), c.same);
        // Each pair is also checked in reverse, because the answer must not depend on the order.
        EXPECT_EQ(Tavrel::IsSameFile(CStr(c.second.c_str()), CStr(c.first.c_str())), c.same);
    }
    // A folder that exists counts, and so does any path ending in a separator, whether or not it
    // exists.
    EXPECT_TRUE(Tavrel::NamesFolder(CStr((d + "/sub").c_str())));
    EXPECT_TRUE(Tavrel::NamesFolder(CStr((d + "/none/").c_str())));
    EXPECT_TRUE(Tavrel::NamesFolder(CStr((d + "\\none\\").c_str())));
    EXPECT_FALSE(Tavrel::NamesFolder(CStr((d + "/scene.json").c_str())));
    // An absent path without a trailing separator is not taken as a folder.
    EXPECT_FALSE(Tavrel::NamesFolder(CStr((d + "/none").c_str())));
    for (const char* dots : {"/.", "/..", "\\.", "/none/.", "/none/..", "/none\\.."})
        EXPECT_TRUE(Tavrel::NamesFolder(CStr((d + dots).c_str()))) << dots;
    // Three dots before a name form a file name, not a "." or ".." part.
    EXPECT_FALSE(Tavrel::NamesFolder(CStr((d + "/none/...scene").c_str())));
    fs::remove_all(dir);
}
