// The stand-in's side of module resources. On Windows a module's string table
// and version resource are compiled into its file; here a module registers
// them (and its dialog templates) under its own handle when it is loaded (a static registrar inside the
// module) and withdraws them when it is unloaded. LoadStringA and
// GetModuleFileNameA then find them by handle, the version calls by the
// module's file path. Nothing of the plug-in's own code includes this header.
#pragma once

#include "winver.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Win32StandIn {

struct StringResource {
    UINT id;
    const char* text;
};

struct VersionValue {
    const char* name;
    const char* text;
};

// One block of version texts, named by its language and code page.
struct VersionStringTable {
    WORD language;
    WORD codePage;
    std::vector<VersionValue> values;
};

struct VersionResource {
    VS_FIXEDFILEINFO fixed{};
    // The translation table: (language, code page) pairs. It normally lists
    // the string tables, but need not.
    std::vector<std::pair<WORD, WORD>> translations;
    std::vector<VersionStringTable> stringTables;
};

// One control of a dialog template: its window class, text, id, style and
// place in the dialog (the stand-in's dialog units are pixels).
struct DialogItemTemplate {
    const char* className;
    const char* text;
    int id;
    DWORD style;
    short x, y, width, height;
};

// A dialog template: the dialog window and its controls in creation order.
struct DialogTemplate {
    UINT id;
    const char* caption;
    DWORD style;
    short x, y, width, height;
    const DialogItemTemplate* items;
    std::size_t itemCount;
};

// What one module carries. The tables are the module's own and must outlive
// its registration; `version` may be null.
struct ModuleResources {
    const StringResource* strings = nullptr;
    std::size_t stringCount = 0;
    const VersionResource* version = nullptr;
    const DialogTemplate* dialogs = nullptr;
    std::size_t dialogCount = 0;
};

// The handle of the module (program or shared library) that holds `address`,
// or null when no module holds it.
HMODULE ModuleHandleOf(const void* address);

// Registers the resources of a loaded module; the module's file is the one the
// dynamic loader mapped at `module`. A second registration replaces the first.
void RegisterModuleResources(HMODULE module, const ModuleResources& resources);
// Registers resources under a handle of the caller's choice, for a module file
// at `filePath` (tests use it for resources no real module carries).
void RegisterModuleResources(HMODULE module, const std::string& filePath, const ModuleResources& resources);
void UnregisterModuleResources(HMODULE module);

// The language GetUserDefaultLangID reports.
void SetUserDefaultLangID(LANGID language);

// The version block that GetFileVersionInfoA hands out for `resource`.
std::vector<BYTE> BuildVersionBlock(const VersionResource& resource);

// The registrar that a module's resource library defines as a static object.
class ModuleResourceRegistrar {
public:
    ModuleResourceRegistrar(const void* addressInModule, const ModuleResources& resources);
    ~ModuleResourceRegistrar();
    ModuleResourceRegistrar(const ModuleResourceRegistrar&) = delete;
    ModuleResourceRegistrar& operator=(const ModuleResourceRegistrar&) = delete;
    HMODULE module() const { return module_; }

private:
    HMODULE module_;
};

}  // namespace Win32StandIn
