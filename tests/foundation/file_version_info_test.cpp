/*
 * Covers reading a version resource. FormatVersion rewrites a comma-separated version in place.
 * FindVersionTranslation searches a table of language and code-page word pairs.
 * FileVersionInfo.Load fills the fixed record and the string fields of one chosen translation. The
 * fixture writes an empty file, registers a resource against it for a fixed module handle, and
 * sets the user's default language, so each load sees a chosen set of translations.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "file_version_info.h"
#include "module_resources.h"

using namespace Tavrel;

// Missing or non-numeric parts read as 0, and at least three parts are written. A fourth part is
// kept only when it is above 1, so 1, 4, 0, 1 and 1, 4, 0, 0 both give 1.4.0.
TEST(FormatVersionTest, TurnsCommaSeparatedVersionsIntoDottedForm) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"1, 4, 0, 0", "1.4.0"},
        {"1, 4, 0, 1", "1.4.0"},
        {"1, 4, 0, 2", "1.4.0.2"},
        {"", "0.0.0"},
        {"1, 2, 3, 4, 5", "1.2.3.4"},  // at most four parts
        {" 2 ,5", "2.5.0"},
        {"1,,3,7", "1.0.3.7"},
        {"x, 4", "0.4.0"},
    };
    for (const Case& c : cases) {
        CStr version = c.text;
        FormatVersion(version);
        EXPECT_STREQ(version.data(), c.expected) << '"' << c.text << '"';
    }
}

TEST(FindVersionTranslationTest, FindsTheLanguageThenItsPrimaryLanguage) {
    // Words come in pairs, language then code page. A found entry packs the code page in the high
    // word and the language in the low word: 0x0409 with 0x04B0 gives 0x04B00409, and 0x0407 with
    // 1252 (0x04E4) gives 0x04E40407.
    const WORD table[] = {0x0407, 1252, 0x0409, 0x04B0, 0x0000, 0x04B0};
    struct Case {
        WORD language;
        bool matchPrimary;
        bool found;
        DWORD entry;
    };
    // With matchPrimary, only the low ten bits of each LANGID are compared. 0x0807 and 0x0407 both
    // give 0x007, while 0x0C0A gives 0x00A, which no entry has.
    const Case cases[] = {
        {0x0409, false, true, 0x04B00409},
        {0x0807, false, false, 0},
        {0x0807, true, true, 0x04E40407},  // same primary language as 0x0407
        {0x0000, true, true, 0x04B00000},
        {0x0C0A, true, false, 0},
    };
    for (const Case& c : cases) {
        DWORD entry = 0;
        EXPECT_EQ(FindVersionTranslation(c.language, sizeof table, table, entry, c.matchPrimary), c.found)
            << std::hex << c.language;
        if (c.found) {
            EXPECT_EQ(entry, c.entry) << std::hex << c.language;
        }
    }
    DWORD entry = 0;
    // The size is in bytes, and 0 or 3 bytes hold no whole four-byte entry. A null table gives
    // false even with a size of 8.
    EXPECT_FALSE(FindVersionTranslation(0x0409, 0, table, entry, true));
    EXPECT_FALSE(FindVersionTranslation(0x0409, 3, table, entry, true));  // no whole entry
    EXPECT_FALSE(FindVersionTranslation(0x0409, 8, nullptr, entry, true));
}

TEST(FileVersionInfoTest, ThePluginsOwnVersionResourceFillsEveryRole) {
    // The test binary's own module handle is used, so its version resource must hold these values.
    // Reset at the end clears the shared pluginVersionInfo for later tests.
    ASSERT_TRUE(LoadPluginVersionInfo(GetModuleHandleA(nullptr)));
    EXPECT_EQ(pluginVersionInfo.fixedInfo.dwFileVersionMS, 0x00010004u);
    EXPECT_EQ(pluginVersionInfo.fixedInfo.dwProductVersionLS, 0u);
    EXPECT_STREQ(pluginVersionInfo.fileVersion.data(), "1, 4, 0, 0");
    EXPECT_STREQ(pluginVersionInfo.productVersion.data(), "1, 4, 0, 0");
    EXPECT_STREQ(pluginVersionInfo.companyName.data(), "Tavrel");
    for (const CStr* text : {&pluginVersionInfo.fileDescription, &pluginVersionInfo.legalNotice,
                             &pluginVersionInfo.internalName, &pluginVersionInfo.originalFileName,
                             &pluginVersionInfo.productName})
        EXPECT_FALSE(text->isNull());
    EXPECT_TRUE(pluginVersionInfo.comments.isNull());
    pluginVersionInfo.Reset();
}

namespace {

// A file whose version resource the test chooses.
class VersionResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter gives each test its own file name. The file only has to exist, because the
        // resource is attached by registration.
        file = ::testing::TempDir() + "versioned_" + std::to_string(counter++) + ".dll";
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        resource.fixed.dwSignature = VS_FFI_SIGNATURE;
        resource.fixed.dwFileVersionMS = 0x00020003;
    }
    void TearDown() override {
        // The registration and the user language are undone, so the next test starts with nothing
        // registered and language 0x0409.
        Win32StandIn::UnregisterModuleResources(module());
        Win32StandIn::SetUserDefaultLangID(0x0409);
        std::remove(file.c_str());
    }
    HMODULE module() { return reinterpret_cast<HMODULE>(0x70000); }
    void install() { Win32StandIn::RegisterModuleResources(module(), file, {nullptr, 0, &resource}); }
    void addTable(WORD language, WORD codePage, const char* company) {
        resource.translations.push_back({language, codePage});
        resource.stringTables.push_back({language, codePage, {{"CompanyName", company}}});
    }
    // The company text that a load chooses for a user of `user`'s language.
    std::string companyFor(LANGID user) {
        // Installing on every call lets a test change the resource between two lookups and have
        // the second lookup see the change.
        install();
        Win32StandIn::SetUserDefaultLangID(user);
        FileVersionInfo info;
        EXPECT_TRUE(info.Load(file.c_str()));
        EXPECT_EQ(info.fixedInfo.dwFileVersionMS, 0x00020003u);
        return info.companyName.data();
    }

    static int counter;
    std::string file;
    Win32StandIn::VersionResource resource;
};
int VersionResourceFileTest::counter = 0;

}  // namespace

TEST_F(VersionResourceFileTest, TheUsersLanguageIsChosenFirst) {
    addTable(0x0407, 1252, "German");
    addTable(0x0409, 0x04B0, "English");
    EXPECT_EQ(companyFor(0x0409), "English");
    EXPECT_EQ(companyFor(0x0407), "German");
}

TEST_F(VersionResourceFileTest, TheOnlyEntryServesTheSamePrimaryLanguageAndAnyOther) {
    addTable(0x0407, 1252, "German");
    EXPECT_EQ(companyFor(0x0807), "German");
    EXPECT_EQ(companyFor(0x0409), "German");
}

// With no table for the user's language, the neutral table wins. Once it is removed, the English
// table 0x0809 is taken over the French one, even though French comes first.
TEST_F(VersionResourceFileTest, NeutralComesBeforeEnglishAndEnglishBeforeTheFirst) {
    addTable(0x040C, 1252, "French");
    addTable(0x0809, 1252, "British");
    addTable(0x0000, 0x04B0, "Neutral");
    EXPECT_EQ(companyFor(0x0411), "Neutral");

    resource.translations.pop_back();
    resource.stringTables.pop_back();
    EXPECT_EQ(companyFor(0x0411), "British");
}

// A string table exists but no translation points to it. The load still succeeds and reads the
// fixed record, but no texts.
TEST_F(VersionResourceFileTest, AnEmptyTranslationTableReadsTheFixedRecordAndNoTexts) {
    addTable(0x0409, 0x04B0, "English");
    resource.translations.clear();
    EXPECT_EQ(companyFor(0x0409), "");
}

TEST_F(VersionResourceFileTest, ATranslationWithoutItsTextsLeavesThemEmpty) {
    resource.translations.push_back({0x0409, 0x04B0});
    EXPECT_EQ(companyFor(0x0409), "");
}

TEST_F(VersionResourceFileTest, AFileWithoutAResourceLeavesTheObjectReset) {
    FileVersionInfo info;
    info.companyName = "stale";
    info.fixedInfo.dwSignature = 1;
    // A failed load resets the object: texts become null and the fixed record zero. A missing file
    // and an empty name also fail.
    EXPECT_FALSE(info.Load(file.c_str()));  // the file is there, the resource is not
    EXPECT_TRUE(info.companyName.isNull());
    EXPECT_EQ(info.fixedInfo.dwSignature, 0u);
    EXPECT_FALSE(info.Load((file + ".missing").c_str()));
    EXPECT_FALSE(info.Load(""));
}
