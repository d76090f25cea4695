/*
 * Gives the host its plug-in entry points. The first DllMain call stores the module handle, loads
 * the version information, initialises the controls and fills a fixed table of class descriptors.
 * LibNumberClasses and LibClassDesc then read that table by count and by index.
 */
#include "PluginEntry.h"

#include "GlobalMenuClassDesc.h"
#include "TavrelSceneExporterClassDesc.h"
#include "commctrl.h"
#include "custcont.h"
#include "file_version_info.h"
#include "messages.h"
#include "plugin_module.h"
#include "resource.h"

namespace Tavrel {

namespace {

constexpr int kClassTableSize = 20;

bool initialised = false;
ClassDesc* classTable[kClassTableSize] = {};
int classCount = 0;

// A descriptor past the twentieth is dropped, so classCount never exceeds the table's size.
void AppendClass(ClassDesc* descriptor) {
    if (classCount < kClassTableSize) classTable[classCount++] = descriptor;
}

}  // namespace

void InitializePlugin(HINSTANCE module) {
    SetPluginModuleHandle(module);
    LoadPluginVersionInfo(module);  // without it the version texts stay empty
    InitCustomControls(module);
    InitCommonControls();
    AppendClass(GetGlobalMenuClassDesc());
    AppendClass(GetSceneExporterClassDesc());
}

int PluginClassCount() { return classCount; }

// An index outside 0 to classCount-1 gives null, never a slot past the filled ones.
ClassDesc* PluginClassDesc(int index) { return index >= 0 && index < classCount ? classTable[index] : nullptr; }

}  // namespace Tavrel

// Only the first call initialises; the reason code does not matter.
BOOL DllMain(HINSTANCE module, ULONG /*reason*/, LPVOID /*reserved*/) {
    if (!Tavrel::initialised) {
        Tavrel::InitializePlugin(module);
        Tavrel::initialised = true;
    }
    return TRUE;
}

const char* LibDescription() { return Tavrel::LoadResourceString(IDS_LIB_DESCRIPTION); }
int LibNumberClasses() { return Tavrel::PluginClassCount(); }
ClassDesc* LibClassDesc(int index) { return Tavrel::PluginClassDesc(index); }
ULONG LibVersion() { return VERSION_3DSMAX; }
ULONG CanAutoDefer() { return 0; }
