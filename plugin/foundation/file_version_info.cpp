/*
 * Reads a Windows version resource through the Version API. It asks for the block size, reads the
 * block, then copies the fixed record from the root query. Next it picks a translation from the
 * translation table and queries each standard text under that language and code page. One table of
 * names and members drives the text reads, so all twelve texts are read the same way.
 * pluginVersionInfo is filled from the module's own file.
 */
#include "file_version_info.h"

#include "string_list.h"
#include "text_helpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

FileVersionInfo::FileVersionInfo() { Reset(); }

void FileVersionInfo::Reset() {
    // VS_FIXEDFILEINFO is a plain struct, so memset zeroes it; texts that Load cannot find stay as
    // the empty strings set here.
    std::memset(&fixedInfo, 0, sizeof fixedInfo);
    for (CStr* text : {&companyName, &fileDescription, &fileVersion, &internalName, &legalNotice, &originalFileName,
                       &productName, &productVersion, &comments, &legalTrademarks, &privateBuild, &specialBuild})
        *text = "";
}

namespace {

struct VersionText {
    const char* name;
    CStr FileVersionInfo::*field;
};

// The values read, in field order.
constexpr VersionText kVersionTexts[] = {
    {"CompanyName", &FileVersionInfo::companyName},
    {"FileDescription", &FileVersionInfo::fileDescription},
    {"FileVersion", &FileVersionInfo::fileVersion},
    {"InternalName", &FileVersionInfo::internalName},
    {"LegalCopyright", &FileVersionInfo::legalNotice},
    {"OriginalFileName", &FileVersionInfo::originalFileName},
    {"ProductName", &FileVersionInfo::productName},
    {"ProductVersion", &FileVersionInfo::productVersion},
    {"Comments", &FileVersionInfo::comments},
    {"LegalTrademarks", &FileVersionInfo::legalTrademarks},
    {"PrivateBuild", &FileVersionInfo::privateBuild},
    {"SpecialBuild", &FileVersionInfo::specialBuild},
};

// The low word of an entry is the language and the high word is the code page.
WORD languageOf(DWORD entry) { return static_cast<WORD>(entry & 0xFFFF); }

// The entry is assembled byte by byte, low byte first, so the table needs no particular alignment.
DWORD entryAt(const BYTE* table, UINT index) {
    const BYTE* e = table + index * 4;
    return static_cast<DWORD>(e[0] | (e[1] << 8) | (e[2] << 16) | (static_cast<DWORD>(e[3]) << 24));
}

// The translation whose texts are read: the user's language, the same primary
// language, a neutral one, English, or else the first.
DWORD chooseTranslation(UINT tableSize, const void* table) {
    DWORD entry = 0;
    if (Tavrel::FindVersionTranslation(GetUserDefaultLangID(), tableSize, table, entry, true)) return entry;
    if (Tavrel::FindVersionTranslation(0x0000, tableSize, table, entry, true)) return entry;
    if (Tavrel::FindVersionTranslation(0x0009, tableSize, table, entry, true)) return entry;
    // Load only calls this with a table of at least 4 bytes, so entry 0 exists.
    return entryAt(static_cast<const BYTE*>(table), 0);
}

// The text a query gives, cut at its terminator and never past its length.
CStr textOf(const void* value, UINT length) {
    const char* text = static_cast<const char*>(value);
    // strnlen bounds the copy by the reported length, so a value without a terminator is not
    // overrun.
    return CStr(std::string(text, strnlen(text, length)));
}

}  // namespace

bool FileVersionInfo::Load(const char* path) {
    Reset();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    // A size of 0 means no resource could be read.
    if (size == 0) return false;
    std::vector<BYTE> block;
    // An allocation failure for a large block is reported as false instead of propagating.
    try {
        block.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!GetFileVersionInfoA(path, handle, size, block.data())) return false;

    LPVOID value = nullptr;
    UINT length = 0;
    // The fixed record is copied only when the reported length matches exactly; otherwise it stays
    // zeroed from Reset.
    if (VerQueryValueA(block.data(), "\\", &value, &length) && length == sizeof fixedInfo)
        std::memcpy(&fixedInfo, value, sizeof fixedInfo);

    // Without a translation there is no table of texts to name: none are read.
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4) return true;
    DWORD translation = chooseTranslation(length, value);

    char prefix[40];
    // Language word 0x0409 with code page 0x04B0 gives "\StringFileInfo\040904B0\", which fits
    // well within 40 characters.
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04X%04X\\", languageOf(translation),
                  static_cast<unsigned>(translation >> 16));
    for (const VersionText& text : kVersionTexts) {
        std::string query = std::string(prefix) + text.name;
        // A text that the query cannot find keeps its empty value from Reset.
        if (VerQueryValueA(block.data(), query.c_str(), &value, &length)) this->*text.field = textOf(value, length);
    }
    return true;
}

namespace Tavrel {

FileVersionInfo pluginVersionInfo;

bool LoadPluginVersionInfo(HINSTANCE module) {
    char path[MAX_PATH];
    // A failed GetModuleFileNameA then passes an empty string rather than uninitialised bytes.
    path[0] = '\0';
    GetModuleFileNameA(module, path, MAX_PATH);
    return pluginVersionInfo.Load(path);
}

bool FindVersionTranslation(WORD language, UINT tableSize, const void* table, DWORD& entry, bool matchPrimary) {
    if (!table) return false;
    const BYTE* bytes = static_cast<const BYTE*>(table);
    // Integer division drops any partial trailing entry.
    UINT count = tableSize / 4;
    for (UINT i = 0; i < count; ++i) {
        if (languageOf(entryAt(bytes, i)) == language) {
            entry = entryAt(bytes, i);
            return true;
        }
    }
    if (!matchPrimary) return false;
    for (UINT i = 0; i < count; ++i) {
        // This second pass compares only the first byte of each entry, the low byte of its
        // language, with the low byte of the requested one.
        if (bytes[i * 4] == (language & 0xFF)) {
            entry = entryAt(bytes, i);
            return true;
        }
    }
    return false;
}

void FormatVersion(CStr& version) {
    StringList parts;
    SplitString(parts, version, ',');
    int numbers[4] = {0, 0, 0, 0};
    // Missing parts stay 0 and at most four are read, so "1, 4, 0, 0" gives {1, 4, 0, 0}.
    for (std::size_t i = 0; i < parts.size() && i < 4; ++i) numbers[i] = std::atoi(Trimmed(parts[i]).data());
    // A fourth number of 0 or 1 is dropped: {1, 4, 0, 0} prints "1.4.0".
    if (numbers[3] > 1)
        version.printf("%d.%d.%d.%d", numbers[0], numbers[1], numbers[2], numbers[3]);
    else
        version.printf("%d.%d.%d", numbers[0], numbers[1], numbers[2]);
}

}  // namespace Tavrel
