/*
 * Tests the module-resource registry and the Windows calls that read from it.
 * RegisterModuleResources ties a module handle to a file name and a resource set of string table,
 * count and optional version resource, and UnregisterModuleResources withdraws it. LoadStringA,
 * GetModuleFileNameA, GetFileVersionInfoSizeA/GetFileVersionInfoA and VerQueryValueA then look
 * resources up by handle or file. VersionBlockTest builds a block with BuildVersionBlock for each
 * test and queries it by path, including after damaging it. The running program's own handle and
 * file name are checked against /proc/self/exe.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "module_resources.h"
#include "windows.h"

using namespace Win32StandIn;

namespace {

// Handles of modules that only the registry knows: tests register resources
// under them.
HMODULE fakeModule(int n) { return reinterpret_cast<HMODULE>(0x10000 * n); }

// Ids 101 and 127 carry text, while id 200 is empty, which LoadStringA must report exactly like a
// missing id.
const StringResource kStrings[] = {
    {101, "Tavrel Scene Exporter Plugin"},
    {127, "Version %s"},
    {200, ""},
};

class ModuleResourcesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The tests use only handles 1 to 3. Unregistering them in TearDown, which runs even after
        // a failed ASSERT, keeps one test's registrations out of the next.
        for (int n = 1; n <= 3; ++n) UnregisterModuleResources(fakeModule(n));
    }
};

// readlink does not terminate its output, so the string is built from the returned count; on
// failure the result is empty.
std::string programFile() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

TEST_F(ModuleResourcesTest, LoadStringFindsTheTextByModuleAndId) {
    RegisterModuleResources(fakeModule(1), "", {kStrings, 3, nullptr});
    char buffer[513];
    // The return counts the characters copied without the terminator: the id-101 text is 28
    // characters long.
    EXPECT_EQ(LoadStringA(fakeModule(1), 101, buffer, sizeof buffer), 28);
    EXPECT_STREQ(buffer, "Tavrel Scene Exporter Plugin");
    EXPECT_EQ(LoadStringA(fakeModule(1), 127, buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "Version %s");
}

TEST_F(ModuleResourcesTest, AMissingStringAnEmptyTableOrAnUnknownModuleGiveAnEmptyText) {
    RegisterModuleResources(fakeModule(1), "", {kStrings, 3, nullptr});
    RegisterModuleResources(fakeModule(2), "", {nullptr, 0, nullptr});
    struct Case {
        HMODULE module;
        UINT id;
    };
    const Case cases[] = {
        {fakeModule(1), 102},  // no such id
        {fakeModule(1), 200},  // an empty string
        {fakeModule(2), 101},  // an empty table
        {fakeModule(3), 101},  // never registered
        {nullptr, 101},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // Filling with 'x' shows that every failing lookup still writes an empty string into the
        // buffer, not just returns 0.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadStringA(c.module, c.id, buffer, sizeof buffer), 0) << c.id;
        EXPECT_STREQ(buffer, "") << c.id;
    }
}

TEST_F(ModuleResourcesTest, LoadStringCutsTheTextToTheBufferAndAlwaysTerminates) {
    RegisterModuleResources(fakeModule(1), "", {kStrings, 3, nullptr});
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Size 7 leaves room for six characters and the terminator, so the text is cut to its first
    // six.
    EXPECT_EQ(LoadStringA(fakeModule(1), 101, buffer, 7), 6);
    EXPECT_STREQ(buffer, "Tavrel");
    EXPECT_EQ(buffer[7], 'x');  // nothing past the size given

    // A one-byte buffer holds only the terminator, giving 0 and an empty string. A size of 0 or a
    // null buffer also gives 0.
    EXPECT_EQ(LoadStringA(fakeModule(1), 101, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadStringA(fakeModule(1), 101, buffer, 0), 0);
    EXPECT_EQ(LoadStringA(fakeModule(1), 101, nullptr, 100), 0);
}

TEST_F(ModuleResourcesTest, UnregisteringAModuleWithdrawsItsStrings) {
    RegisterModuleResources(fakeModule(1), "", {kStrings, 3, nullptr});
    UnregisterModuleResources(fakeModule(1));
    char buffer[64];
    EXPECT_EQ(LoadStringA(fakeModule(1), 101, buffer, sizeof buffer), 0);
}

TEST_F(ModuleResourcesTest, TheProgramsHandleIsWhereItIsMappedAndNamesItsFile) {
    // A static object lies in the program's image, so the handle found from its address must equal
    // GetModuleHandleA(nullptr). A module name never registered gives null.
    static const int anchor = 0;
    HMODULE program = GetModuleHandleA(nullptr);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(ModuleHandleOf(&anchor), program);
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);

    std::string expected = programFile();
    char buffer[MAX_PATH * 4];
    // Without truncation the return is the path length without the terminator, both for the
    // program's handle and for null.
    EXPECT_EQ(GetModuleFileNameA(program, buffer, sizeof buffer), expected.size());
    EXPECT_EQ(buffer, expected);
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), expected.size());
    EXPECT_EQ(buffer, expected);
}

TEST_F(ModuleResourcesTest, ModuleFileNameIsCutToTheBufferAndUnknownHandlesHaveNone) {
    char buffer[6];
    // A 6-byte buffer receives five characters and a terminator. The return then equals the buffer
    // size and the last error is ERROR_INSUFFICIENT_BUFFER, which together mark the name as cut.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), sizeof buffer);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(buffer), programFile().substr(0, 5));

    // Handle 3 is not registered in this test, and a zero-size buffer can take nothing, so both
    // calls return 0.
    EXPECT_EQ(GetModuleFileNameA(fakeModule(3), buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
}

// Version blocks built from a resource and queried as the plug-in queries them.
class VersionBlockTest : public ::testing::Test {
protected:
    // Two translation pairs, each with its own string table. The first table also holds an empty
    // Comments value, which must be found as an empty text rather than as missing.
    VersionBlockTest() {
        resource.fixed.dwSignature = VS_FFI_SIGNATURE;
        resource.fixed.dwFileVersionMS = 0x00010004;
        resource.translations = {{0x0407, 1252}, {0x0409, 0x04B0}};
        resource.stringTables = {{0x0407, 1252, {{"CompanyName", "Firma"}, {"Comments", ""}}},
                                 {0x0409, 0x04B0, {{"CompanyName", "Company"}}}};
        block = BuildVersionBlock(resource);
    }

    std::string text(const char* path) {
        LPVOID value = nullptr;
        UINT length = 0;
        if (!VerQueryValueA(block.data(), path, &value, &length)) return "<none>";
        EXPECT_GE(length, 1u);
        return std::string(static_cast<const char*>(value), length - 1);
    }

    VersionResource resource;
    std::vector<BYTE> block;
};

TEST_F(VersionBlockTest, TheRootIsTheFixedRecordAndTheTableListsThePairs) {
    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    // 52 bytes is the size of VS_FIXEDFILEINFO, thirteen DWORDs.
    ASSERT_EQ(length, 52u);
    EXPECT_EQ(static_cast<const VS_FIXEDFILEINFO*>(value)->dwFileVersionMS, 0x00010004u);

    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    // The Translation value is the pairs laid out as WORDs in resource order: two pairs, four
    // WORDs, eight bytes.
    ASSERT_EQ(length, 8u);
    const WORD* words = static_cast<const WORD*>(value);
    EXPECT_EQ(words[0], 0x0407);
    EXPECT_EQ(words[1], 1252);
    EXPECT_EQ(words[2], 0x0409);
    EXPECT_EQ(words[3], 0x04B0);
}

TEST_F(VersionBlockTest, TextsAreFoundByTableAndNameIgnoringCase) {
    // A table is named by language and code page as eight hex digits: 0x0407 and 1252 (0x04E4)
    // give "040704E4". Path parts match regardless of case. A name absent from its table, a table
    // not listed, or a node without a value all fail.
    EXPECT_EQ(text("\\StringFileInfo\\040704E4\\CompanyName"), "Firma");
    EXPECT_EQ(text("\\StringFileInfo\\040904B0\\CompanyName"), "Company");
    EXPECT_EQ(text("\\stringfileinfo\\040904b0\\companyname"), "Company");
    EXPECT_EQ(text("\\StringFileInfo\\040704E4\\Comments"), "");
    EXPECT_EQ(text("\\StringFileInfo\\040904B0\\Comments"), "<none>");
    EXPECT_EQ(text("\\StringFileInfo\\080904B0\\CompanyName"), "<none>");
    EXPECT_EQ(text("\\StringFileInfo"), "<none>");  // a node without a value
}

TEST_F(VersionBlockTest, AnEmptyTranslationTableIsNotFound) {
    // With no pairs the query fails and clears both outputs, which start at 1 and 99 to show that
    // they are overwritten.
    resource.translations.clear();
    block = BuildVersionBlock(resource);
    LPVOID value = reinterpret_cast<LPVOID>(1);
    UINT length = 99;
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(length, 0u);
}

TEST_F(VersionBlockTest, ADamagedBlockFindsNothingAndReadsNothingOutsideIt) {
    // Two bytes of 0xFF anywhere must leave every query inside the block (the
    // sanitizer build sees any read outside it). The root's own length is the
    // block's size, which nothing can check, so the damage starts after it.
    const char* paths[] = {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904B0\\CompanyName"};
    // Each pass damages one pair of adjacent bytes in a fresh copy, so every offset is tested on
    // its own. A query may succeed or fail, but any value it returns must lie wholly within the
    // block.
    for (std::size_t at = 2; at + 1 < block.size(); ++at) {
        std::vector<BYTE> damaged = block;
        damaged[at] = 0xFF;
        damaged[at + 1] = 0xFF;
        for (const char* path : paths) {
            LPVOID value = nullptr;
            UINT length = 0;
            if (VerQueryValueA(damaged.data(), path, &value, &length)) {
                const BYTE* v = static_cast<const BYTE*>(value);
                EXPECT_GE(v, damaged.data());
                EXPECT_LE(v + length, damaged.data() + damaged.size()) << "at " << at << " " << path;
            }
        }
    }
    // A null block fails even when both outputs are null.
    EXPECT_FALSE(VerQueryValueA(nullptr, "\\", nullptr, nullptr));
}

TEST_F(ModuleResourcesTest, VersionCallsFindTheResourceByTheModulesFile) {
    VersionResource resource;
    resource.fixed.dwSignature = VS_FFI_SIGNATURE;
    resource.translations = {{0x0409, 0x04B0}};
    // A file of its own: the program's file carries the plug-in's resources.
    std::string file = ::testing::TempDir() + "fake_module.dll";
    // Opening with "w" creates the file empty; it only has to exist, because its resources come
    // from the registration under that name.
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    RegisterModuleResources(fakeModule(1), file, {nullptr, 0, &resource});

    DWORD handle = 7;
    // The handle output is set to 0, overwriting the 7. The size must exceed the 52-byte fixed
    // record, because the block also holds its node headers and the translation.
    DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    ASSERT_GT(size, 52u);
    std::vector<BYTE> block(size);
    // A buffer one byte short fails with ERROR_INSUFFICIENT_BUFFER, while the exact size succeeds.
    EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, size - 1, block.data()));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    ASSERT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));
    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    EXPECT_EQ(static_cast<const VS_FIXEDFILEINFO*>(value)->dwSignature, VS_FFI_SIGNATURE);

    // Once unregistered, the existing file has no resource and gives
    // ERROR_RESOURCE_TYPE_NOT_FOUND. After deletion the same call gives ERROR_FILE_NOT_FOUND, so
    // the error tells the two cases apart.
    UnregisterModuleResources(fakeModule(1));
    EXPECT_EQ(GetFileVersionInfoSizeA(file.c_str(), &handle), 0u);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    std::remove(file.c_str());
    EXPECT_EQ(GetFileVersionInfoSizeA(file.c_str(), &handle), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}
