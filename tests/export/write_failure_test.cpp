// The cause a failed write is named with, after the file's path in the
// export's warning: the limit that the path, or a name in it, passes, each
// with its own length; else the system's words; else that no cause is left
// to see, never the system's words for success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <tinyxml.h>

#include "FreshWorkingFolder.h"
#include "PluginEntry.h"
#include "ReplacingFile.h"
#include "WriteFailure.h"
#include "errhandlingapi.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

const std::string kNoCause = "the write failed, and no cause of it is left to see";

std::string PathCause(int length) {
    return "its path is " + std::to_string(length) + " characters long, and a path may have at most 259";
}

std::string NameCause(int length) {
    return "a name in its path is " + std::to_string(length) +
           " characters long, and a file or folder name may have at most 255";
}

class WriteFailureTest : public ::testing::Test {
protected:
    void SetUp() override { DllMain(GetModuleHandleA(nullptr), DLL_PROCESS_ATTACH, nullptr); }
};

// Absolute paths, so that their full length is their own: each limit met
// exactly, and passed by one, by the path and by a name anywhere in it,
// between separators of either kind.
TEST_F(WriteFailureTest, EachLimitIsNamedWithItsOwnLengthAndOnlyWhenPassed) {
    const std::string name255(255, 'n'), name256(256, 'n');
    struct Case {
        const char* what;
        std::string path;
        DWORD error;
        std::string cause;
    };
    const Case cases[] = {
        {"a path of 259 characters, the limit, with a name of 255", "/ab/" + name255, ERROR_ACCESS_DENIED,
         "Access is denied."},
        {"a path of 260 characters", "/abc/" + name255, ERROR_ACCESS_DENIED, PathCause(260)},
        {"a name of 256 characters in a path of 259", "/a/" + name256, ERROR_ACCESS_DENIED, NameCause(256)},
        {"a name of 256 characters in a path of 257", "/" + name256, ERROR_DISK_FULL, NameCause(256)},
        {"a name of 256 characters that is a folder's", "/" + name256 + "/x", ERROR_ACCESS_DENIED, NameCause(256)},
        {"a name of 256 characters after a backslash", "/a\\" + name256, ERROR_ACCESS_DENIED, NameCause(256)},
        {"a name of 256 characters in a path of 260", "/ab/" + name256, ERROR_ACCESS_DENIED, PathCause(260)},
        {"a name of 255 characters after a backslash", "/ab\\" + name255, ERROR_DISK_FULL,
         "There is not enough space on the disk."},
        {"a short path the system gives no error for", "/out/level.scene", ERROR_SUCCESS, kNoCause},
        {"a short path with an error the system has no words for", "/out/level.scene", 0x2BAD, kNoCause},
        {"a name of 255 characters the system gives no error for", "/ab/" + name255, ERROR_SUCCESS, kNoCause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tavrel::WriteFailureCause(c.path.c_str(), c.error).str(), c.cause);
        // As the checked writers leave the error for the file that failed.
        SetLastError(c.error);
        const Tavrel::UnwrittenFile file = Tavrel::FailedWrite(c.path.c_str());
        EXPECT_EQ(file.path.str(), c.path);
        EXPECT_EQ(file.cause.str(), c.cause);
    }
}

// Lets this process open no further file until it ends, as when every file
// descriptor is in use.
class NoFurtherFiles {
public:
    NoFurtherFiles() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        // The lowest descriptor free: every one below it is open.
        const int free = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (free >= 0) close(free);
        rlimit limit = saved_;
        limit.rlim_cur = rlim_t(free);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoFurtherFiles() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A document whose temporary cannot be opened, as every file descriptor is
// in use, is named with the system's words for that: whatever error an
// earlier call left stands not for it, and the earlier file is kept.
TEST_F(WriteFailureTest, ADocumentWhoseTemporaryCannotBeOpenedIsNamedWithTheSystemsWords) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own checks open files, which this test leaves none of";
#endif
    const testsupport::FreshWorkingFolder folder{"tavrel_write_failure_"};
    const std::string target = (folder.Path() / "Level.scene").string();
    std::ofstream(target, std::ios::binary) << "earlier";
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlElement("scene"));
    SetLastError(ERROR_ACCESS_DENIED);
    bool saved = true;
    {
        NoFurtherFiles limit;
        saved = Tavrel::SaveXmlDocument(document, target.c_str());
    }
    const Tavrel::UnwrittenFile file = Tavrel::FailedWrite(target.c_str());
    EXPECT_FALSE(saved);
    // The system's own words, never its words for success, nor the earlier
    // error left by another call.
    EXPECT_EQ(file.cause.str(), "The system cannot open the file.");
    EXPECT_EQ(ReadFile(target), "earlier");
    // Printed where the process can open files, the same document is written.
    EXPECT_TRUE(Tavrel::SaveXmlDocument(document, target.c_str()));
    EXPECT_NE(ReadFile(target).find("<scene />"), std::string::npos) << ReadFile(target);
}

}  // namespace
