// VERSION as the plug-in uses it: reading a file's version resource.
#pragma once

#include "windef.h"

// The fixed part of a version resource: 13 double words, 52 bytes.
struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "the root query returns a 52-byte record");

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003F;
constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
constexpr DWORD VFT_DLL = 0x00000002;

// The size of the version block of the file at `path`, or 0 when the file has
// none (the last error then says why). `handle` is set to 0.
DWORD GetFileVersionInfoSizeA(LPCSTR path, LPDWORD handle);
// Copies the version block of `path` into `data`; fails when `size` is smaller
// than the block.
BOOL GetFileVersionInfoA(LPCSTR path, DWORD handle, DWORD size, LPVOID data);
// Finds a value in a version block: "\" gives the VS_FIXEDFILEINFO,
// "\VarFileInfo\Translation" the table of (language, code page) word pairs,
// "\StringFileInfo\llllcccc\Name" a text. `buffer` then points into `block`;
// `length` is in bytes for binary values and in characters, terminator
// included, for texts. Names compare ignoring case.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length);

// The user's language (0x0409 unless the stand-in is told otherwise).
LANGID GetUserDefaultLangID();
