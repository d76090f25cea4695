// The plug-in's own resources, read through the Windows calls: linked into
// this program, and compiled into the plug-in module when it is loaded.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "module_resources.h"
#include "string_table.h"
#include "windows.h"

namespace {

// Copies at most sizeof buffer bytes through LoadStringA and keeps the text up to the first NUL;
// an id that loads nothing is expected to give an empty string, as the last test checks after
// dlclose.
std::string loadString(HMODULE module, UINT id) {
    char buffer[513];
    LoadStringA(module, id, buffer, sizeof buffer);
    return buffer;
}

std::string versionText(const std::vector<BYTE>& block, const std::string& name) {
    LPVOID value = nullptr;
    UINT length = 0;
    std::string path = "\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueA(block.data(), path.c_str(), &value, &length) || length == 0) return "<none>";
    return std::string(static_cast<const char*>(value), length - 1);
}

// The first call sizes the block; a size of 0 or a failing fill both give an empty vector, which
// expectPluginVersion refuses before any query.
std::vector<BYTE> versionBlockOf(const std::string& file) {
    DWORD size = GetFileVersionInfoSizeA(file.c_str(), nullptr);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return {};
    return block;
}

// A null module handle names the running executable, so this is the file the test program itself
// was linked into.
std::string programFile() {
    char buffer[MAX_PATH * 4];
    GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return buffer;
}

// What every module that carries the plug-in's version resource reports.
void expectPluginVersion(const std::vector<BYTE>& block) {
    // Every later query reads block.data(), so an empty block has to stop the check here.
    ASSERT_FALSE(block.empty());
    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    // "\\" selects the fixed part, which must be exactly sizeof(VS_FIXEDFILEINFO), thirteen
    // DWORDs.
    ASSERT_EQ(length, 52u);
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    // The MS word keeps the major number in its high half and the minor in its low half, so
    // 0x00010004 is 1.4, agreeing with the "1, 4, 0, 0" texts checked below.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010004u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010004u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    // The one translation entry has to name the pair that versionText's path spells, or the text
    // lookups below would be reading a sub-block the resource does not declare.
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0409);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 0x04B0);

    EXPECT_EQ(versionText(block, "FileVersion"), "1, 4, 0, 0");
    EXPECT_EQ(versionText(block, "ProductVersion"), "1, 4, 0, 0");
    EXPECT_EQ(versionText(block, "CompanyName"), "Tavrel");
    EXPECT_EQ(versionText(block, "ProductName"), "Tavrel Scene Exporter");
    // These four only have to exist; their values are not fixed.
    for (const char* name : {"FileDescription", "InternalName", "LegalCopyright", "OriginalFileName"})
        EXPECT_NE(versionText(block, name), "<none>") << name;
}

}  // namespace

// Every entry of the compiled table is checked twice: set::insert returns false as .second on a
// repeated id, and loading the id from the program's own module must give the entry's text.
TEST(PluginResourcesTest, EveryStringHasOneIdAndLoadsFromTheModuleThatLinksIt) {
    HMODULE program = GetModuleHandleA(nullptr);
    Tavrel::StringTableView table = Tavrel::PluginStringTable();
    std::set<UINT> ids;
    for (std::size_t i = 0; i < table.count; ++i) {
        const auto& entry = table.entries[i];
        EXPECT_TRUE(ids.insert(entry.id).second) << "id " << entry.id << " appears twice";
        EXPECT_EQ(loadString(program, entry.id), entry.text) << entry.id;
    }
}

TEST(PluginResourcesTest, TheTableHoldsTheTextsTheCodeNames) {
    HMODULE program = GetModuleHandleA(nullptr);
    struct Case {
        UINT id;
        const char* text;
    };
    // Texts chosen by id apart from the table: a format placeholder, an embedded line break,
    // escaped quotes and a single blank, so a change in how such texts are stored shows up here.
    const Case cases[] = {
        {101, "Tavrel Scene Exporter Plugin"},
        {109, "About Tavrel"},
        {119, "Tavrel"},
        {127, "Version %s"},
        {146, "An unexpected error has occurred while trying to export:\n\n%s"},
        {179, "Tavrel Object Settings Error"},
        {183, "Ambient"},
        {209, "Fog Density"},
        {210, "Bitmap Dimensions"},
        {244, "Transform Animation Amplitude"},
        {258, "Direct3D"},
        {350, "\"From\" field is required"},
        {363, " "},
        {372, "Exp2"},
    };
    for (const Case& c : cases) EXPECT_EQ(loadString(program, c.id), c.text) << c.id;
}

TEST(PluginResourcesTest, TheVersionResourceIsFoundByTheProgramsFile) {
    expectPluginVersion(versionBlockOf(programFile()));
}

TEST(PluginResourcesTest, ThePluginModuleCarriesTheResourcesWhileItIsLoaded) {
    const std::string module = TAVREL_PLUGIN_MODULE;
    // Before the module is loaded its file shows no version info; together with the same check
    // after dlclose this confines the resources to the time it is loaded.
    EXPECT_EQ(GetFileVersionInfoSizeA(module.c_str(), nullptr), 0u);

    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // The handle is found from an exported symbol's address inside the loaded library and has to
    // differ from the program's own, so the string loaded next comes from the plug-in and not from
    // the copy linked into this test.
    HMODULE handle = Win32StandIn::ModuleHandleOf(dlsym(library, "tavrel_resources_anchor"));
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle, GetModuleHandleA(nullptr));
    EXPECT_EQ(loadString(handle, 101), "Tavrel Scene Exporter Plugin");
    char file[MAX_PATH * 4];
    ASSERT_GT(GetModuleFileNameA(handle, file, sizeof file), 0u);
    // Compared with the canonical path, because the module is opened by its configured path, which
    // may hold links or relative parts.
    EXPECT_EQ(std::string(file), std::filesystem::canonical(module).string());
    expectPluginVersion(versionBlockOf(module));
    dlclose(library);

    EXPECT_EQ(GetFileVersionInfoSizeA(module.c_str(), nullptr), 0u);
    // The handle still exists after dlclose but now loads nothing.
    EXPECT_EQ(loadString(handle, 101), "");
}
