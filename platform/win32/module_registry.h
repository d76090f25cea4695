// The loaded modules that registered resources (internal to the stand-in).
#pragma once

#include "module_resources.h"

#include <string>
#include <unordered_map>

namespace Win32StandIn {

struct RegisteredModule {
    HMODULE handle = nullptr;
    std::string filePath;  // absolute
    std::unordered_map<UINT, const char*> strings;
    const VersionResource* version = nullptr;
    std::unordered_map<UINT, const DialogTemplate*> dialogs;
};

// The registration of `module`, or null.
const RegisteredModule* FindRegisteredModule(HMODULE module);
// The registration whose module file is `path` (compared as absolute paths), or null.
const RegisteredModule* FindRegisteredModuleByFile(const std::string& path);
// The absolute path of `path`, or `path` itself when it names nothing.
std::string AbsoluteFilePath(const std::string& path);
// The handle of the program itself.
HMODULE ProgramModuleHandle();
// The file of the module mapped at `module` (the program's file for the
// program), or empty when nothing is mapped there.
std::string LoadedModuleFile(HMODULE module);

}  // namespace Win32StandIn
