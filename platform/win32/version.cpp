// Version resources: found by the file of the module that registered them.
#include "errhandlingapi.h"
#include "fileapi.h"
#include "module_registry.h"
#include "native_path.h"
#include "version_block.h"
#include "winver.h"

#include <cstring>

using namespace Win32StandIn;

namespace {

// One language is shared by SetUserDefaultLangID and GetUserDefaultLangID. It starts at 0x0409
// until it is set.
LANGID& userLanguage() {
    static LANGID language = 0x0409;
    return language;
}

// The version block of the file at `path`, or empty with the last error set.
std::vector<BYTE> versionBlockOf(LPCSTR path) {
    // Lookup goes through the registry of modules by native file path. A path with no native form
    // finds nothing.
    std::string native = NativePath(path);
    const RegisteredModule* module = native.empty() ? nullptr : FindRegisteredModuleByFile(native);
    if (!module || !module->version) {
        // ERROR_RESOURCE_TYPE_NOT_FOUND is set only for a file that exists but has no registered
        // version. Otherwise this function sets no error itself.
        if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return {};
    }
    return BuildVersionBlock(*module->version);
}

}  // namespace

namespace Win32StandIn {
void SetUserDefaultLangID(LANGID language) { userLanguage() = language; }
}  // namespace Win32StandIn

LANGID GetUserDefaultLangID() { return userLanguage(); }

// The block is built on every call. Its size here matches what GetFileVersionInfoA copies for the
// same registered module.
DWORD GetFileVersionInfoSizeA(LPCSTR path, LPDWORD handle) {
    if (handle) *handle = 0;
    return static_cast<DWORD>(versionBlockOf(path).size());
}

// The buffer must hold the whole block. A null or smaller buffer fails with
// ERROR_INSUFFICIENT_BUFFER and nothing is copied.
BOOL GetFileVersionInfoA(LPCSTR path, DWORD, DWORD size, LPVOID data) {
    std::vector<BYTE> block = versionBlockOf(path);
    if (block.empty()) return FALSE;
    if (!data || size < block.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

// On failure both outputs are cleared. On success `buffer` receives the data pointer
// FindVersionValue reported, without a copy.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length) {
    VersionValueView value;
    if (!FindVersionValue(static_cast<const BYTE*>(block), subBlock, value)) {
        if (buffer) *buffer = nullptr;
        if (length) *length = 0;
        return FALSE;
    }
    if (buffer) *buffer = const_cast<BYTE*>(value.data);
    if (length) *length = value.length;
    return TRUE;
}
