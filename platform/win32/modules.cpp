// Module handles, module file names and string resources.
#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "module_registry.h"
#include "winuser.h"

#include <algorithm>
#include <cstring>

using namespace Win32StandIn;

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    // Only a null name is served, meaning the program itself; any named module is reported as not
    // found.
    if (moduleName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return ProgramModuleHandle();
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    std::string path;
    if (const RegisteredModule* registered = FindRegisteredModule(module)) path = registered->filePath;
    // With no registration, or a registration without a file, the loader is asked instead; a null
    // handle stands for the program.
    if (path.empty()) path = LoadedModuleFile(module ? module : ProgramModuleHandle());
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // size - 1 leaves room for the terminator. A 20-character path in a 10-byte buffer copies 9
    // characters, sets ERROR_INSUFFICIENT_BUFFER and returns 10.
    std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    if (copied < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(copied);
}

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax) {
    if (!buffer || bufferMax < 1) return 0;
    buffer[0] = '\0';
    const RegisteredModule* registered = FindRegisteredModule(module);
    if (!registered) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    auto it = registered->strings.find(id);
    if (it == registered->strings.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // Cuts the text to bufferMax - 1 characters. The return counts the characters copied, without
    // the terminator.
    std::size_t copied = std::min<std::size_t>(std::strlen(it->second), static_cast<std::size_t>(bufferMax - 1));
    std::memcpy(buffer, it->second, copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
