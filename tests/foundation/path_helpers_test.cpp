#include <gtest/gtest.h>

#include <filesystem>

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
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetFileNameOffset(c.path), CStr(c.path).Length() - CStr(c.name).Length()) << c.path;
        EXPECT_EQ(GetFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(GetFileExtension(c.path, true), c.extension) << c.path;
        EXPECT_EQ(GetFileExtension(c.path, false), CStr(c.extension).Substr(1, 99)) << c.path;
        EXPECT_EQ(RemoveFileExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(GetDirectory(c.path), c.directory) << c.path;
    }
}

// A path the host's 260-character buffers cannot hold is split in full: cut
// or emptied it would name another place (a file "t" in the working folder).
TEST(PathHelpersTest, APathLongerThanTheHostsLimitIsNeitherCutNorEmptied) {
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
        EXPECT_EQ(text, expected) << path;
    }
}

TEST(PathHelpersTest, AddedSeparatorFollowsThePath) {
    for (auto [path, expected] : {std::pair{"meshes/", "meshes/"}, std::pair{"a\\b\\", "a\\b\\"},
                                  std::pair{"C:\\out", "C:\\out\\"}, std::pair{"/tmp/out", "/tmp/out/"},
                                  std::pair{"out", "out/"}, std::pair{"", "/"}}) {
        CStr text(path);
        EnsureTrailingSlash(text);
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
    for (const Case& c : cases) EXPECT_EQ(MakeAbsolutePath(c.path, c.base), CStr(c.expected)) << c.path;
}
