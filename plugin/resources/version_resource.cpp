#include "version_resource.h"

namespace Tavrel {
namespace {

constexpr WORD kLanguage = 0x0409;  // English (United States)
constexpr WORD kCodePage = 0x04B0;  // Unicode
// The major number sits in the high 16 bits and the minor in the low, so (1 << 16) | 4 is
// 0x00010004.
constexpr DWORD kVersionMS = (1u << 16) | 4u;  // 1.4
constexpr DWORD kVersionLS = (0u << 16) | 0u;  // .0.0

Win32StandIn::VersionResource makeResource() {
    Win32StandIn::VersionResource r;
    r.fixed.dwSignature = VS_FFI_SIGNATURE;
    r.fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    r.fixed.dwFileVersionMS = kVersionMS;
    r.fixed.dwFileVersionLS = kVersionLS;
    r.fixed.dwProductVersionMS = kVersionMS;
    r.fixed.dwProductVersionLS = kVersionLS;
    r.fixed.dwFileFlagsMask = VS_FFI_FILEFLAGSMASK;
    r.fixed.dwFileOS = VOS_NT_WINDOWS32;
    r.fixed.dwFileType = VFT_DLL;
    // The single translation uses the same kLanguage/kCodePage pair as the string table, so it
    // names that table.
    r.translations = {{kLanguage, kCodePage}};
    r.stringTables = {{kLanguage,
                       kCodePage,
                       {
                           {"CompanyName", "Tavrel"},
                           {"FileDescription", "Tavrel Scene Exporter"},
                           {"FileVersion", "1, 4, 0, 0"},
                           {"InternalName", "TavrelSceneExporter"},
                           {"LegalCopyright", "Copyright (C) Tavrel"},
                           {"OriginalFileName", "TavrelSceneExporter.gup"},
                           {"ProductName", "Tavrel Scene Exporter"},
                           {"ProductVersion", "1, 4, 0, 0"},
                       }}};
    return r;
}

}  // namespace

const Win32StandIn::VersionResource& PluginVersionResource() {
    // A function-local static is built on the first call, so the namespace-scope registrar gets a
    // finished object whatever the initialization order of files, and the reference stays valid.
    static const Win32StandIn::VersionResource resource = makeResource();
    return resource;
}

}  // namespace Tavrel
