/*
 * Keeps the modules that registered resources and maps between module handles, their files and
 * addresses inside them, through the dynamic loader. Each registration is stored under its handle
 * in a mutex-guarded list, and a later registration for the same handle overwrites the earlier
 * one; lookups return pointers into that list. The program's own handle is the page-aligned start
 * of its lowest loadable segment, found once and cached. Its file comes from /proc/self/exe, while
 * a shared library's file comes from dladdr.
 */
#include "module_registry.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <unistd.h>
#include <list>

namespace Win32StandIn {
namespace {

// Modules register from their static constructors, which the loader may run
// from any thread; every reader runs on the host's one thread.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

// A list, so that a registration found stays where it is while others come and go.
std::list<RegisteredModule>& registry() {
    static std::list<RegisteredModule> modules;
    return modules;
}

std::string programFile() {
    char buffer[PATH_MAX];
    // readlink does not terminate the buffer, so one byte is kept free and the returned length
    // builds the string; a failure or an empty result gives an empty path.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Where the program itself is mapped: its first loaded segment.
HMODULE programHandle() {
    static HMODULE handle = [] {
        HMODULE found = nullptr;
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* data) {
                // Starts at the largest address so that the first PT_LOAD segment seen lowers it.
                ElfW(Addr) lowest = ~ElfW(Addr)(0);
                for (int i = 0; i < info->dlpi_phnum; ++i)
                    if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < lowest)
                        lowest = info->dlpi_phdr[i].p_vaddr;
                ElfW(Addr) page = static_cast<ElfW(Addr)>(sysconf(_SC_PAGESIZE));
                // The load bias plus the segment's vaddr is where the segment sits in memory;
                // masking with page size minus one rounds that down to the page start, e.g.
                // 0x401234 with 4096-byte pages gives 0x401000.
                ElfW(Addr) base = (info->dlpi_addr + lowest) & ~(page - 1);
                *static_cast<HMODULE*>(data) = reinterpret_cast<HMODULE>(base);
                return 1;  // the program comes first
            },
            &found);
        return found;
    }();
    return handle;
}

void store(RegisteredModule module) {
    std::lock_guard<std::mutex> lock(registryMutex());
    for (RegisteredModule& m : registry()) {
        // The same handle is overwritten in place, so the list node an earlier lookup returned
        // still holds this handle's registration.
        if (m.handle == module.handle) {
            m = std::move(module);
            return;
        }
    }
    registry().push_back(std::move(module));
}

}  // namespace

std::string AbsoluteFilePath(const std::string& path) {
    char resolved[PATH_MAX];
    // realpath fails on a path that names nothing; the path then comes back unchanged, relative or
    // not.
    if (!path.empty() && realpath(path.c_str(), resolved)) return resolved;
    return path;
}

std::string LoadedModuleFile(HMODULE module) {
    if (!module) return {};
    if (module == programHandle()) return programFile();
    Dl_info info{};
    // dladdr must place the handle at exactly the base of a loaded object; an address inside a
    // library that is not its base yields an empty name.
    if (!dladdr(module, &info) || info.dli_fbase != static_cast<void*>(module) || !info.dli_fname) return {};
    return AbsoluteFilePath(info.dli_fname);
}

HMODULE ModuleHandleOf(const void* address) {
    Dl_info info{};
    if (!address || !dladdr(address, &info)) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

const RegisteredModule* FindRegisteredModule(HMODULE module) {
    // The returned pointer outlives the lock; it points at a list node, which stays put until that
    // handle is unregistered.
    std::lock_guard<std::mutex> lock(registryMutex());
    for (const RegisteredModule& m : registry())
        if (m.handle == module) return &m;
    return nullptr;
}

const RegisteredModule* FindRegisteredModuleByFile(const std::string& path) {
    std::string wanted = AbsoluteFilePath(path);
    std::lock_guard<std::mutex> lock(registryMutex());
    // Registrations with no file never match, even when the wanted path is empty too.
    for (const RegisteredModule& m : registry())
        if (!m.filePath.empty() && m.filePath == wanted) return &m;
    return nullptr;
}

void RegisterModuleResources(HMODULE module, const ModuleResources& resources) {
    RegisterModuleResources(module, LoadedModuleFile(module), resources);
}

void RegisterModuleResources(HMODULE module, const std::string& filePath, const ModuleResources& resources) {
    if (!module) return;
    RegisteredModule entry;
    entry.handle = module;
    entry.filePath = AbsoluteFilePath(filePath);
    // Null texts are skipped, and for a repeated id emplace keeps the first text.
    for (std::size_t i = 0; i < resources.stringCount; ++i)
        if (resources.strings[i].text) entry.strings.emplace(resources.strings[i].id, resources.strings[i].text);
    entry.version = resources.version;
    // Dialogs are kept as pointers into the module's own table, which must outlive the
    // registration.
    for (std::size_t i = 0; i < resources.dialogCount; ++i)
        entry.dialogs.emplace(resources.dialogs[i].id, &resources.dialogs[i]);
    store(std::move(entry));
}

void UnregisterModuleResources(HMODULE module) {
    std::lock_guard<std::mutex> lock(registryMutex());
    auto& modules = registry();
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        if (it->handle == module) {
            modules.erase(it);
            return;
        }
    }
}

// The handle is the base of whatever module holds the given address; when none does, it is null
// and RegisterModuleResources stores nothing.
ModuleResourceRegistrar::ModuleResourceRegistrar(const void* addressInModule, const ModuleResources& resources)
    : module_(ModuleHandleOf(addressInModule)) {
    RegisterModuleResources(module_, resources);
}

ModuleResourceRegistrar::~ModuleResourceRegistrar() { UnregisterModuleResources(module_); }

HMODULE ProgramModuleHandle() { return programHandle(); }

}  // namespace Win32StandIn
