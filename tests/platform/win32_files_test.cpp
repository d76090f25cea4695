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

// Writing a new file and putting it over another, as Windows does: a new file
// is never opened over an existing one, a read-only file or a folder is never
// replaced, and paths that are too long or name no place here are refused.
TEST_F(FileCallsTest, NewFilesAndReplacementsFollowWindows) {
    const std::string fresh = (dir / "~ox.mesh").string();
    HANDLE h = CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(h, "new", 3, &written, nullptr));
    EXPECT_EQ(written, 3u);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

    fs::permissions(file, fs::perms::owner_read);
    EXPECT_FALSE(MoveFileExA(fresh.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    fs::permissions(file, fs::perms::owner_all);
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(MoveFileExA(fresh.c_str(), (dir / "folder").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(MoveFileExA(fresh.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");

    const std::string tooLong = (dir / std::string(MAX_PATH, 'x')).string();
    EXPECT_EQ(CreateFileA(tooLong.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
    for (const char* nowhere : {"C:\\out\\a.mesh", "\\\\server\\share\\a.mesh"})
        EXPECT_EQ(CreateFileA(nowhere, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE)
            << nowhere;
    EXPECT_EQ(GetDriveTypeA("C:\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveTypeA("\\\\server\\share\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveTypeA("/"), DRIVE_FIXED);
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, "\\\\server\\share", nullptr), ERROR_BAD_PATHNAME);
}

// The fault switch: what a full disk, a failing close and a locked target do.
TEST_F(FileCallsTest, TheFaultSwitchMakesWritesFail) {
    using Win32StandIn::FileFault;
    const std::string temporary = (dir / "~ox.mesh").string();
    auto create = [&] {
        return CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    Win32StandIn::SetFileFault(FileFault::CannotCreate, ".mesh");
    EXPECT_EQ(create(), INVALID_HANDLE_VALUE);

    Win32StandIn::SetFileFault(FileFault::DiskFull, ".mesh");
    HANDLE h = create();
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(h, "data", 4, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(written, 2u);
    Win32StandIn::SetFileFault(FileFault::CloseFails, ".mesh");
    EXPECT_FALSE(CloseHandle(h));

    Win32StandIn::SetFileFault(FileFault::CannotReplace, "box.mesh");
    EXPECT_FALSE(MoveFileExA(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING));
    Win32StandIn::SetFileFault(FileFault::None);
    EXPECT_TRUE(MoveFileExA(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING));
}
