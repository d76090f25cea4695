// A file's version resource: its fixed record and its twelve standard texts.
// One instance describes the plug-in itself.
#pragma once

#include "strclass.h"
#include "windows.h"

class FileVersionInfo {
public:
    FileVersionInfo();
    virtual ~FileVersionInfo() = default;
    // Zeroes the fixed record and empties every text.
    virtual void Reset();

    // Resets, then reads the version resource of the file at `path`. True
    // when the resource was read; texts it lacks stay empty.
    bool Load(const char* path);

    VS_FIXEDFILEINFO fixedInfo;
    CStr companyName;       // "CompanyName"
    CStr fileDescription;   // "FileDescription"
    CStr fileVersion;       // "FileVersion"
    CStr internalName;      // "InternalName"
    CStr legalNotice;       // "LegalCopyright"
    CStr originalFileName;  // "OriginalFileName"
    CStr productName;       // "ProductName"
    CStr productVersion;    // "ProductVersion"
    CStr comments;          // "Comments"
    CStr legalTrademarks;   // "LegalTrademarks"
    CStr privateBuild;      // "PrivateBuild"
    CStr specialBuild;      // "SpecialBuild"
};

namespace Tavrel {

// The plug-in's own version information, filled once at start-up. Readers
// keep pointers to its texts.
extern FileVersionInfo pluginVersionInfo;

// Reads the version resource of the module's own file into pluginVersionInfo.
bool LoadPluginVersionInfo(HINSTANCE module);

// Looks in a translation table (4-byte entries: language word, code-page
// word) for an entry of `language`; when there is none and `matchPrimary` is
// set, for one whose language has the same low byte. Stores the whole entry.
bool FindVersionTranslation(WORD language, UINT tableSize, const void* table, DWORD& entry, bool matchPrimary);

// Turns a comma-separated version ("1, 4, 0, 0") into dotted form: three
// numbers, or four when the fourth is above 1 ("1.4.0", "1.4.0.2").
void FormatVersion(CStr& version);

}  // namespace Tavrel
