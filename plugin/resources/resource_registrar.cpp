// Registers the plug-in's resources (strings, version, dialog templates) under the handle of whatever module this
// library is linked into, as Windows would find them compiled into its file.
#include "dialog_templates.h"
#include "string_table.h"
#include "version_resource.h"

// Referenced by the link options of the library, so that every module linking
// it keeps this object file (and with it the registrar) although no code of
// the module calls into it.
extern "C" const int tavrel_resources_anchor = 0;

namespace {

Win32StandIn::ModuleResources pluginResources() {
    Tavrel::StringTableView strings = Tavrel::PluginStringTable();
    Win32StandIn::ModuleResources resources;
    resources.strings = strings.entries;
    resources.stringCount = strings.count;
    resources.version = &Tavrel::PluginVersionResource();
    Tavrel::DialogTemplateView dialogs = Tavrel::PluginDialogTemplates();
    resources.dialogs = dialogs.entries;
    resources.dialogCount = dialogs.count;
    return resources;
}

const Win32StandIn::ModuleResourceRegistrar registrar(&tavrel_resources_anchor, pluginResources());

}  // namespace
