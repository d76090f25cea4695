#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ConfinedFolder.h"
#include "FolderContents.h"
#include "processthreadsapi.h"
#include "winbase.h"
#include "windows.h"

namespace fs = std::filesystem;

namespace {

// Works in a folder of its own, the only place the file calls may change.
class FileCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder.Path();
        file = dir / "box.mesh";
        std::ofstream(file) << "data";
    }

    testsupport::ConfinedFolder folder;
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

namespace {

std::string contentsOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::perms permissionsOf(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::mask; }

}  // namespace

// ReplaceFileA puts the new file in the old one's place as Windows does: the
// old file's permissions stay, a link at the name is replaced and never
// followed, and when it fails both files keep their names and bytes.
TEST_F(FileCallsTest, ReplacingAFileKeepsItsPermissionsAndNeverFollowsALink) {
    const fs::path outside = dir / "outside.txt";
    struct Case {
        const char* situation;
        std::function<void()> prepare;  // makes what is at `file` (box.mesh)
        bool replaced;
        DWORD error;
        fs::perms perms;  // of the file at the name afterwards
    };
    using P = fs::perms;
    const auto modeOf = [&](P perms) { return [&, perms] { fs::permissions(file, perms); }; };
    const Case cases[] = {
        {"a file of mode 600", modeOf(P::owner_read | P::owner_write), true, 0, P::owner_read | P::owner_write},
        {"a file of mode 750", modeOf(P::owner_all | P::group_read | P::group_exec), true, 0,
         P::owner_all | P::group_read | P::group_exec},
        {"a file of mode 604", modeOf(P::owner_read | P::owner_write | P::others_read), true, 0,
         P::owner_read | P::owner_write | P::others_read},
        {"a read-only file", modeOf(P::owner_read | P::group_read), false, ERROR_ACCESS_DENIED,
         P::owner_read | P::group_read},
        {"nothing", [&] { fs::remove(file); }, false, ERROR_FILE_NOT_FOUND, P::none},
        {"a folder", [&] { fs::remove(file), fs::create_directory(file); }, false, ERROR_ACCESS_DENIED, P::none},
        {"a link to a file elsewhere", [&] { fs::remove(file), fs::create_symlink(outside, file); }, true, 0, P::none},
        {"a link to nothing", [&] { fs::remove(file), fs::remove(outside), fs::create_symlink(outside, file); }, true,
         0, P::none},
    };
    const fs::path replacement = dir / "~new.mesh";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        TearDown();
        SetUp();
        std::ofstream(outside) << "elsewhere";
        std::ofstream(replacement) << "new";
        fs::permissions(replacement, P::owner_read | P::owner_write | P::group_read | P::others_read);
        c.prepare();
        const bool outsideBefore = fs::exists(outside);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(bool(ReplaceFileA(file.c_str(), replacement.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr,
                                    nullptr)),
                  c.replaced);
        if (!c.replaced) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        EXPECT_EQ(fs::exists(replacement), !c.replaced);
        if (c.replaced) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            EXPECT_EQ(contentsOf(file), "new");
            if (c.perms != P::none) {
                EXPECT_EQ(permissionsOf(file), c.perms);
            }
        } else if (fs::is_regular_file(file)) {
            EXPECT_EQ(contentsOf(file), "data");
            EXPECT_EQ(permissionsOf(file), c.perms);
        }
        EXPECT_EQ(fs::exists(outside), outsideBefore);
        if (outsideBefore) {
            EXPECT_EQ(contentsOf(outside), "elsewhere");
        }
        std::error_code ignored;
        fs::permissions(file, P::owner_all, ignored);
    }
}

// Folders are listed with Windows' wildcards; names compare exactly.
// A handle opened only to ask tells the file itself: any path to one file,
// through a link too, gives the same volume and index.
TEST_F(FileCallsTest, FileInformationNamesTheFileWhateverPathReachesIt) {
    fs::create_directories(dir / "sub");
    fs::create_symlink(file, dir / "link.mesh");
    std::ofstream(dir / "other.mesh") << "data";
    auto identity = [](const std::string& path, DWORD flags = 0) {
        BY_HANDLE_FILE_INFORMATION info{};
        HANDLE handle = CreateFileA(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, flags, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return std::string("none");
        EXPECT_TRUE(GetFileInformationByHandle(handle, &info));
        EXPECT_TRUE(CloseHandle(handle));
        return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
               std::to_string(info.nFileIndexLow) + (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? "/" : "");
    };
    const std::string own = identity(file.string());
    EXPECT_NE(own, "none");
    EXPECT_EQ(identity(backslashed(dir / "sub" / ".." / "box.mesh")), own);
    EXPECT_EQ(identity((dir / "link.mesh").string()), own);
    EXPECT_NE(identity((dir / "other.mesh").string()), own);
    EXPECT_EQ(identity((dir / "none.mesh").string()), "none");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A folder opens only as Windows lets one open.
    EXPECT_EQ(identity((dir / "sub").string()), "none");
    EXPECT_EQ(identity((dir / "sub").string(), FILE_FLAG_BACKUP_SEMANTICS).back(), '/');
}

// A handle opened only to ask tells what stands at the path, links
// followed, without opening it as such: asking of a pipe that no one writes
// to returns at once.
TEST_F(FileCallsTest, FileTypeTellsAFileFromADeviceAndAPipe) {
    fs::create_directories(dir / "sub");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", dir / "null.mesh");
    const auto type = [](const fs::path& path) {
        HANDLE handle = CreateFileA(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return DWORD(0xFFFF);
        const DWORD found = GetFileType(handle);
        EXPECT_TRUE(CloseHandle(handle));
        return found;
    };
    EXPECT_EQ(type(file), FILE_TYPE_DISK);
    EXPECT_EQ(type(dir / "sub"), FILE_TYPE_DISK);
    EXPECT_EQ(type(dir / "pipe"), FILE_TYPE_PIPE);
    EXPECT_EQ(type("/dev/null"), FILE_TYPE_CHAR);
    EXPECT_EQ(type(dir / "null.mesh"), FILE_TYPE_CHAR);
    EXPECT_EQ(type(dir / "sub" / "NUL.mesh"), FILE_TYPE_CHAR);
    EXPECT_EQ(type(dir / "none.mesh"), DWORD(0xFFFF));
    EXPECT_EQ(GetFileType(INVALID_HANDLE_VALUE), FILE_TYPE_UNKNOWN);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(FileCallsTest, FindingFilesMatchesTheWildcards) {
    for (const char* name : {"a.mesh", "ab.mesh", "b.mesh", "A.MESH", "a.mesh.xml"}) std::ofstream(dir / name) << "x";
    fs::create_directory(dir / "a_folder.mesh");
    const auto find = [&](const std::string& pattern) {
        std::set<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((dir.string() + "\\" + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            names.insert(std::string(found.cFileName) +
                         (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? "/" : ""));
        } while (FindNextFileA(search, &found));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(search));
        return names;
    };
    EXPECT_EQ(find("a*.mesh"), (std::set<std::string>{"a.mesh", "ab.mesh", "a_folder.mesh/"}));
    EXPECT_EQ(find("?.mesh"), (std::set<std::string>{"a.mesh", "b.mesh"}));
    EXPECT_EQ(find("a.mesh"), (std::set<std::string>{"a.mesh"}));
    EXPECT_EQ(find("*.xml"), (std::set<std::string>{"a.mesh.xml"}));
    EXPECT_TRUE(find("none*").empty());
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    WIN32_FIND_DATAA found;
    EXPECT_EQ(FindFirstFileA((dir / "no_folder" / "*").c_str(), &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// A process is running until it ends; one that is gone opens no more.
TEST_F(FileCallsTest, AProcessTellsWhetherItStillRuns) {
    HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
    ASSERT_NE(self, nullptr);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(self, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(CloseHandle(self));

    const pid_t child = fork();
    if (child == 0) _exit(3);
    // Ended but not yet waited for: it still opens and tells its exit code.
    for (int tries = 0; tries < 500; ++tries) {
        HANDLE ended = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(child));
        ASSERT_NE(ended, nullptr);
        EXPECT_TRUE(GetExitCodeProcess(ended, &code));
        CloseHandle(ended);
        if (code != STILL_ACTIVE) break;
        usleep(10000);
    }
    EXPECT_EQ(code, 3u);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(child)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Two separators of either kind start a network or device path, which names
// no place here: nothing is created or written at the root.
TEST_F(FileCallsTest, NetworkAndDevicePathsWithEitherSlashNameNoPlace) {
    for (const char* path : {"\\\\server\\share\\a.mesh", "//server/share/a.mesh", "\\/server\\share\\a.mesh",
                             "/\\server/share/a.mesh", "\\\\.\\COM1", "//./COM1", "\\\\?\\C:\\a.mesh",
                             "//?/C:/a.mesh"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
        EXPECT_EQ(GetDriveTypeA(path), DRIVE_NO_ROOT_DIR);
        EXPECT_EQ(SHCreateDirectoryExA(nullptr, path, nullptr), ERROR_BAD_PATHNAME);
    }
    EXPECT_FALSE(fs::exists("/server"));
}

// A device name is the device in any folder: it takes what is written and
// keeps nothing, reads as empty, and no file of that name is ever made,
// moved there, replaced or deleted. Names that only begin like one are files.
TEST_F(FileCallsTest, ADeviceNameIsTheDeviceInAnyFolder) {
    for (const char* name : {"NUL", "nul.mesh", "Com1 .txt", "LPT9.x.y", "con", "CONOUT$", "aux.mesh.xml"}) {
        SCOPED_TRACE(name);
        const std::string device = backslashed(dir / name);
        for (int time = 0; time < 2; ++time) {
            HANDLE h = CreateFileA(device.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            DWORD written = 0;
            EXPECT_TRUE(WriteFile(h, "lost", 4, &written, nullptr));
            EXPECT_EQ(written, 4u);
            EXPECT_TRUE(CloseHandle(h));
        }
        HANDLE h = CreateFileA(device.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        LARGE_INTEGER size;
        size.QuadPart = 1;
        EXPECT_TRUE(GetFileSizeEx(h, &size));
        EXPECT_EQ(size.QuadPart, 0);
        char buffer[8];
        DWORD read = 1;
        EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
        EXPECT_EQ(read, 0u);
        EXPECT_TRUE(CloseHandle(h));

        EXPECT_FALSE(MoveFileExA(file.c_str(), device.c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(ReplaceFileA(device.c_str(), file.c_str(), nullptr, 0, nullptr, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(DeleteFileA(device.c_str()));
        EXPECT_EQ(SHCreateDirectoryExA(nullptr, (device + "\\sub").c_str(), nullptr), ERROR_BAD_PATHNAME);
        EXPECT_TRUE(fs::exists(file));
    }
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"box.mesh"});

    for (const char* name : {"COM10", "console.mesh", "nul-box", "LPT"}) {
        SCOPED_TRACE(name);
        HANDLE h = CreateFileA((dir / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(CloseHandle(h));
        EXPECT_TRUE(fs::is_regular_file(dir / name));
    }
}

// A file is read whole through the same path rules as it is written.
TEST_F(FileCallsTest, AFileIsReadWithEitherSlash) {
    HANDLE h = CreateFileA(backslashed(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    EXPECT_TRUE(GetFileSizeEx(h, &size));
    EXPECT_EQ(size.QuadPart, 4);
    char buffer[8] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "data");
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(CloseHandle(h));

    for (const fs::path& nothing : {dir / "missing.mesh", dir})
        EXPECT_EQ(CreateFileA(nothing.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE)
            << nothing;
    for (const char* nowhere : {"C:\\out\\box.mesh", "\\\\server\\share\\box.mesh"})
        EXPECT_EQ(CreateFileA(nowhere, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE)
            << nowhere;
}

// Confined to the test's folder, the file calls change nothing outside it,
// by any path that leads there, and still read from anywhere.
TEST_F(FileCallsTest, ConfinedFileCallsChangeNothingOutsideTheirFolder) {
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside");
    fs::create_directories(outside);
    std::ofstream(outside / "kept.mesh") << "kept";
    const std::string escapes[] = {(outside / "new.mesh").string(), "../" + outside.filename().string() + "/new.mesh",
                                   "sub/../../" + outside.filename().string() + "\\new.mesh",
                                   backslashed(outside / "new.mesh")};
    for (const std::string& path : escapes) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(MoveFileExA(file.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(SHCreateDirectoryExA(nullptr, (outside / "sub").c_str(), nullptr), ERROR_ACCESS_DENIED);
    }
    EXPECT_FALSE(DeleteFileA((outside / "kept.mesh").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReplaceFileA((outside / "kept.mesh").c_str(), file.c_str(), nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(GetFileAttributesA((outside / "kept.mesh").c_str()), FILE_ATTRIBUTE_NORMAL);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(outside)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"kept.mesh"});
    EXPECT_TRUE(fs::exists(file));
    fs::remove_all(outside);

    EXPECT_EQ(SHCreateDirectoryExA(nullptr, (dir / "a" / "b").c_str(), nullptr), ERROR_SUCCESS);
    HANDLE h = CreateFileA("a/b/inside.mesh", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / "inside.mesh"));
}

// As Windows, the file calls resolve "." and ".." by name before any folder
// is looked at, so a path through a folder that is not there reaches the
// folder it names; either slash separates.
TEST_F(FileCallsTest, DotsAreResolvedByNameThroughFoldersThatAreNotThere) {
    const std::string made[] = {"missing/../made.mesh", "missing\\..\\made.mesh", "./a/./b/../../made.mesh",
                                "missing/deeper/../../sub/../made.mesh"};
    for (const std::string& path : made) {
        SCOPED_TRACE(path);
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
        EXPECT_TRUE(CloseHandle(h));
        EXPECT_EQ(GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_NORMAL);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((path.substr(0, path.size() - 9) + "made.*").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        EXPECT_STREQ(found.cFileName, "made.mesh");
        EXPECT_TRUE(FindClose(search));
        EXPECT_TRUE(MoveFileExA(path.c_str(), "gone/../moved.mesh", MOVEFILE_REPLACE_EXISTING));
        EXPECT_TRUE(DeleteFileA("x/y/../../moved.mesh"));
        EXPECT_EQ(SHCreateDirectoryExA(nullptr, (dir.string() + "/missing/../exp2\\c\\..").c_str(), nullptr),
                  ERROR_SUCCESS);
        EXPECT_TRUE(fs::is_directory(dir / "exp2"));
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"box.mesh", "exp2"}));
        fs::remove(dir / "exp2");
    }
}

// Without long-path support a path is too long by its full form: a short
// relative path in a deep working folder is measured with that folder, up
// to 259 characters; a folder that is made, up to 247.
TEST_F(FileCallsTest, APathIsMeasuredWholeAgainstTheLimit) {
    const fs::path deep = dir / std::string(200 - dir.string().size(), 'd');
    fs::create_directories(deep);
    fs::current_path(deep);
    struct Case {
        std::size_t length;  // of the full path
        bool fits;
    };
    for (const Case& c : {Case{258, true}, Case{259, true}, Case{260, false}, Case{261, false}}) {
        SCOPED_TRACE(c.length);
        const std::string name(c.length - deep.string().size() - 1, 'n');
        HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.fits);
        if (h != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(h));
        } else {
            EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
        }
        EXPECT_EQ(fs::exists(deep / name), c.fits);
        // The same path spelt longer, through "..", is the same length.
        const std::string roundabout = "x/../" + name;
        EXPECT_EQ(GetFileAttributesA(roundabout.c_str()) != INVALID_FILE_ATTRIBUTES, c.fits);
    }
    for (const Case& c : {Case{246, true}, Case{247, true}, Case{248, false}}) {
        SCOPED_TRACE(c.length);
        const fs::path folder = deep / std::string(c.length - deep.string().size() - 1, 'f');
        EXPECT_EQ(SHCreateDirectoryExA(nullptr, (folder.string() + "/").c_str(), nullptr) == ERROR_SUCCESS, c.fits);
        EXPECT_EQ(fs::is_directory(folder), c.fits);
    }
    fs::current_path(dir);
}

// A name with a character Windows takes in no name is refused by every file
// and directory call, with nothing made; the blanks and dots that end a
// path's last name are dropped, so that name reaches the file without them,
// and a folder name in the middle of a path keeps them, so the folder made
// without them is not the one the path goes through.
TEST_F(FileCallsTest, NamesArePassedOnAsWindowsPassesThem) {
    const auto before = testsupport::FolderContents(dir);
    for (const char* name : {"a?b", "a|b", "<a>", "a*", "\"a\"", "con:x", "a:b.mesh"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
        EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
        EXPECT_EQ(SHCreateDirectoryExA(nullptr, (path + "/sub").c_str(), nullptr), ERROR_INVALID_NAME);
    }
    EXPECT_EQ(testsupport::FolderContents(dir), before);

    EXPECT_EQ(GetFileAttributesA((file.string() + ". .").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, (dir / "made. ").c_str(), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_directory(dir / "made"));
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, (dir / "new " / "sub").c_str(), nullptr), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(fs::exists(dir / "new "));
    EXPECT_FALSE(fs::exists(dir / "new"));
}
