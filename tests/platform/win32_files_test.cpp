#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "windows.h"

namespace fs = std::filesystem;

namespace {

class FileCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tavrel_files_" + std::to_string(getpid()));
        fs::create_directories(dir);
        file = dir / "box.mesh";
        std::ofstream(file) << "data";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir, file;
};

std::string backslashed(const fs::path& p) {
    std::string s = p.string();
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

}  // namespace

TEST_F(FileCallsTest, AttributesTellFilesFromDirectoriesAndMissingPaths) {
    EXPECT_EQ(GetFileAttributesA(dir.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA(file.c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA(backslashed(file).c_str()), FILE_ATTRIBUTE_NORMAL);

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetFileAttributesA((dir / "IGameProp.xml").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesA("C:\\3dsmax\\plugcfg\\IGameProp.xml"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(""), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileCallsTest, AReadOnlyFileSaysSo) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write every file";
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(GetFileAttributesA(file.c_str()), FILE_ATTRIBUTE_READONLY);
}

TEST_F(FileCallsTest, DeleteRemovesAFileButNeverADirectory) {
    EXPECT_TRUE(DeleteFileA(backslashed(file).c_str()));
    EXPECT_FALSE(fs::exists(file));

    EXPECT_FALSE(DeleteFileA(file.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    EXPECT_FALSE(DeleteFileA(dir.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(dir));
}
