/*
 * Holds one process-wide interface, reached through GetCOREInterface, over the current scene that
 * it owns. Selection, document properties, directories, environment colors and atmospherics all
 * read from and write into that scene. Replacing the scene applies its units and clears the
 * current file names, which SetCurFile later sets from an absolute, normalized path. Plug-in class
 * descriptors are kept in a list without duplicates. ExportToFile searches that list for the
 * exporter to create, run and delete, and the frame-rate helpers read the current scene's ticks
 * per frame.
 */
#include "interface.h"

#include <algorithm>
#include <filesystem>

#include "impexp.h"

Interface::Interface() : scene_(new HostScene) {}

Interface::~Interface() = default;

Interface* GetCOREInterface() {
    // A function-local static is built on the first call, and every later call returns the same
    // object.
    static Interface core;
    return &core;
}

HostScene& Interface::NewScene() {
    ReplaceScene(std::make_unique<HostScene>());
    return *scene_;
}

void Interface::ReplaceScene(std::unique_ptr<HostScene> scene) {
    // A null scene is ignored, and the current scene and file names stay as they were.
    if (!scene) return;
    scene_ = std::move(scene);
    scene_->ApplyUnits();
    // Both names stay empty until SetCurFile is called for the new scene.
    curFilePath_ = CStr();
    curFileName_ = CStr();
}

void Interface::SetCurFile(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw, and on failure it yields an empty path, which leaves
    // both names empty. For example, "a/./b/../c.max" becomes the working directory joined with
    // "a/c.max", with the name "c.max".
    const std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
    curFilePath_ = CStr(full.string().c_str());
    curFileName_ = CStr(full.filename().string().c_str());
}

INode* Interface::GetSelNode(int i) {
    const auto& sel = scene_->Selection();
    // An index out of range gives null.
    return i >= 0 && i < static_cast<int>(sel.size()) ? sel[static_cast<size_t>(i)] : nullptr;
}

void Interface::SelectNode(INode* node, int clearSel) {
    // A nonzero clearSel empties the selection first; otherwise the node is added to what is
    // already selected.
    if (clearSel) scene_->ClearSelection();
    scene_->Select(node);
}

void Interface::ClearNodeSelection(BOOL /*redraw*/) { scene_->ClearSelection(); }

int Interface::FindProperty(int propertySet, const PROPSPEC* propspec) {
    // Only specs by property id are supported, so a spec given by name gives -1.
    if (!propspec || propspec->ulKind != PRSPEC_PROPID) return -1;
    // The index is the property's place among the properties of its set.
    int index = 0;
    // The count runs in the order Properties() yields entries. If set 1 yields ids 2, 5 and 9 in
    // turn, id 9 gives index 2.
    for (auto& [key, value] : scene_->Properties()) {
        if (key.first != propertySet) continue;
        if (key.second == propspec->propid) return index;
        ++index;
    }
    return -1;
}

const PROPVARIANT* Interface::GetPropertyVariant(int propertySet, int index) {
    for (auto& [key, value] : scene_->Properties())
        if (key.first == propertySet && index-- == 0) return value;
    return nullptr;
}

void Interface::AddProperty(int propertySet, const PROPSPEC* propspec, const PROPVARIANT* var) {
    // A null spec, a null value, or a spec that is not by id is ignored.
    if (!propspec || !var || propspec->ulKind != PRSPEC_PROPID) return;
    scene_->SetPropertyValue(propertySet, propspec->propid, *var);
}

void Interface::DeleteProperty(int propertySet, const PROPSPEC* propspec) {
    if (!propspec || propspec->ulKind != PRSPEC_PROPID) return;
    scene_->DeleteProperty(propertySet, propspec->propid);
}

const char* Interface::GetDir(int which) {
    auto it = scene_->directories.find(which);
    // An unset id gives an empty string rather than null.
    return it == scene_->directories.end() ? "" : it->second.c_str();
}

Point3 Interface::GetAmbient(TimeValue /*t*/, Interval& /*valid*/) { return scene_->ambient; }
Point3 Interface::GetBackGround(TimeValue /*t*/, Interval& /*valid*/) { return scene_->background; }

Atmospheric* Interface::GetAtmospheric(int i) {
    return i >= 0 && i < NumAtmospheric() ? scene_->atmospherics[static_cast<size_t>(i)] : nullptr;
}

void Interface::AddAtmosphere(Atmospheric* atmos) {
    // A null atmosphere is not added.
    if (atmos) scene_->atmospherics.push_back(atmos);
}

void Interface::RegisterClassDesc(ClassDesc* desc) {
    // Null descriptors and descriptors already in the list are ignored.
    if (desc && std::find(classes_.begin(), classes_.end(), desc) == classes_.end()) classes_.push_back(desc);
}

void Interface::UnregisterClassDesc(ClassDesc* desc) {
    // Every occurrence is removed, and a descriptor that is not listed changes nothing.
    classes_.erase(std::remove(classes_.begin(), classes_.end(), desc), classes_.end());
}

BOOL Interface::ExportToFile(const char* name, BOOL suppressPrompts, DWORD options, Class_ID* exporterID) {
    // The result is reset first, so a failed lookup leaves LastExportResult at 0.
    lastExportResult_ = 0;
    if (!name || !exporterID) return FALSE;
    for (ClassDesc* desc : classes_) {
        // Only the first descriptor that matches both the export superclass and the class id is
        // used.
        if (desc->SuperClassID() != SCENE_EXPORT_CLASS_ID || desc->ClassID() != *exporterID) continue;
        auto* exporter = static_cast<SceneExport*>(desc->Create(FALSE));
        // A null from Create ends the search with FALSE instead of trying a later descriptor.
        if (!exporter) return FALSE;
        ExpInterface ei;
        lastExportResult_ = exporter->DoExport(name, &ei, this, suppressPrompts, options);
        delete exporter;
        return lastExportResult_ != 0;
    }
    return FALSE;
}

int GetTicksPerFrame() { return GetCOREInterface()->Scene().ticksPerFrame; }

void SetTicksPerFrame(int ticks) {
    // A zero or negative value is ignored, which keeps GetFrameRate's divisor above zero.
    if (ticks > 0) GetCOREInterface()->Scene().ticksPerFrame = ticks;
}

// This is integer division: 4800 ticks per second at 160 ticks per frame gives 30, and a quotient
// with a remainder rounds down.
int GetFrameRate() { return TIME_TICKSPERSEC / GetTicksPerFrame(); }
