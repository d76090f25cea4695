/*
 * Prints a report of a loaded plug-in: its path, its library version and description, and then one
 * line for each class descriptor with the class's name, category, super class and class id.
 * Numbers are shown as eight uppercase hex digits. A super class id that matches a row of
 * kSuperClassNames also gets a readable label. A null descriptor still gets its own line, so each
 * printed index matches the plug-in's list.
 */
#include "class_listing.h"

#include <cstdio>
#include <string>

namespace SceneHost {
namespace {

struct SuperClassName {
    SClass_ID id;
    const char* name;
};

// Super class ids with no row here are printed as hex only.
constexpr SuperClassName kSuperClassNames[] = {
    {GEN_DERIVOB_CLASS_ID, "derived object"},
    {GEOMOBJECT_CLASS_ID, "geometric object"},
    {CAMERA_CLASS_ID, "camera"},
    {LIGHT_CLASS_ID, "light"},
    {SHAPE_CLASS_ID, "shape"},
    {HELPER_CLASS_ID, "helper"},
    {SCENE_IMPORT_CLASS_ID, "scene importer"},
    {SCENE_EXPORT_CLASS_ID, "scene exporter"},
    {GUP_CLASS_ID, "global utility"},
    {OSM_CLASS_ID, "object-space modifier"},
    {MATERIAL_CLASS_ID, "material"},
    {TEXMAP_CLASS_ID, "texture map"},
};

std::string hex(unsigned long value) {
    char text[16];
    // The value is zero-padded to eight digits, so 0x1A2B prints as "0x00001A2B".
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

// A null text prints as (none), which keeps it apart from an empty text, shown as "".
std::string quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "(none)"; }

// For example, LIGHT_CLASS_ID prints as its hex value followed by " (light)".
std::string superClass(SClass_ID id) {
    std::string text = hex(id);
    for (const SuperClassName& s : kSuperClassNames)
        if (s.id == id) return text + " (" + s.name + ")";
    return text;
}

}  // namespace

void PrintClasses(const PluginLibrary& plugin, std::ostream& out) {
    std::vector<ClassDesc*> classes = plugin.Classes();
    out << "Plug-in: " << plugin.path() << "\n";
    out << "LibVersion: " << hex(plugin.LibVersion()) << "\n";
    out << "LibDescription: " << quoted(plugin.LibDescription()) << "\n";
    out << "Classes: " << classes.size() << "\n";
    for (std::size_t i = 0; i < classes.size(); ++i) {
        ClassDesc* desc = classes[i];
        out << "  " << i << ": ";
        if (!desc) {
            out << "(no class descriptor)\n";
            continue;
        }
        // Each text is copied before the next call: a plug-in may return all
        // of them from one shared buffer.
        std::string name = quoted(desc->ClassName());
        std::string category = quoted(desc->Category());
        Class_ID id = desc->ClassID();
        out << "name " << name << ", category " << category << ", super class " << superClass(desc->SuperClassID())
            << ", class id (" << hex(id.PartA()) << ", " << hex(id.PartB()) << ")\n";
    }
}

}  // namespace SceneHost
