// What the export will write, checked before the first byte goes anywhere:
// the scene document needs a name that is a file here, one the platform
// keeps as it is (no device, no character it refuses, no blank or dot it
// drops) and one within the host's path limit; the path settings must name
// folders, and materialFileName a file; every folder the export makes must
// be one the host can make; and the plan of every file must hold no two on
// one name, no file on a folder's name, no path past the host's limit, no
// file that something on disk is in the way of, and no file on the scene
// file the host has open.
#include <cstring>
#include <map>
#include <set>

#include <tinyxml.h>

#include "ExportNames.h"
#include "IGame/IGame.h"
#include "ExportPlan.h"
#include "OutputPlan.h"
#include "PlanObstacles.h"
#include "ModelRecord.h"
#include "TavrelSceneExporter.h"
#include "interface.h"
#include "messages.h"
#include "path_helpers.h"
#include "resource.h"
#include "vocabulary.h"
#include "windows.h"

namespace Tavrel {

namespace {

// A copy of the string-table text, so that it can be formatted with texts
// that other look-ups made.
CStr LoadText(UINT id) { return CStr(LoadResourceString(id)); }

// Characters the platform takes in no file or folder name.
constexpr const char* kRefusedNameCharacters = "?|<>*\":";

bool IsRefusedNameCharacter(const CStr& path, int i) {
    // A drive's colon ("C:") is the one a path may hold.
    return std::strchr(kRefusedNameCharacters, path[i]) && !(i == 1 && path[i] == ':');
}

// The message for a path the platform would refuse or change, a name in it
// holding a character it takes in no name or ending in a blank or a dot
// (which it drops: "out/ " is the folder "out"); empty for a path it keeps.
CStr RefusalOfNameThePlatformChanges(const CStr& path) {
    CStr another = path;
    bool changed = false;
    int start = 0;
    for (int i = 0; i <= path.Length(); ++i) {
        if (i < path.Length() && !IsPathSeparator(path[i])) {
            if (IsRefusedNameCharacter(path, i)) another[i] = '_', changed = true;
            continue;
        }
        const CStr part = path.Substr(start, i - start);
        if (part.Length() > 0 && part != "." && part != ".." && (part[part.Length() - 1] == ' ' || part[part.Length() - 1] == '.'))
            another[i - 1] = '_', changed = true;
        start = i + 1;
    }
    if (!changed) return CStr();
    CStr text;
    text.printf(LoadText(IDS_NAME_PLATFORM_REFUSES).data(), path.data(), another.data());
    return text;
}

// Whether the path ends as a folder's does: in a separator, "." or "..".
bool EndsAsFolder(const CStr& path) {
    if (path.Length() > 0 && IsPathSeparator(path[path.Length() - 1])) return true;
    const CStr name = GetFileName(path);
    return name == "." || name == "..";
}

// The message for a scene file name that cannot be written; empty for one
// that can.
CStr RefusalOfSceneFileName(const CStr& fileName) {
    CStr text;
    if (fileName.isNull()) return LoadResourceString(IDS_EXPORT_NEEDS_A_NAME);
    if (NamesFolder(fileName)) {
        text.printf(LoadResourceString(IDS_EXPORT_NEEDS_FILE_NAME), fileName.data());
        return text;
    }
    if (CStr text = RefusalOfNameThePlatformChanges(fileName); !text.isNull()) return text;
    const int device = DevicePartOffset(fileName);
    if (device >= 0) {
        int end = device;
        while (end < fileName.Length() && !IsPathSeparator(fileName[end])) ++end;
        const CStr part = fileName.Substr(device, end - device);
        const CStr another = fileName.Substr(0, device) + "_" + fileName.Substr(device, fileName.Length() - device);
        text.printf(LoadResourceString(IDS_EXPORT_NAMES_DEVICE), fileName.data(), part.data(),
                    DeviceNameOf(part).data(), another.data());
        return text;
    }
    const int length = GetFullPathLength(fileName);
    if (length > kLongestFilePath)
        text.printf(LoadResourceString(IDS_EXPORT_PATH_TOO_LONG), fileName.data(), length, kLongestFilePath);
    return text;
}

}  // namespace

bool TavrelSceneExporter::CheckExportFileName() {
    const CStr text = RefusalOfSceneFileName(fileName);
    if (text.isNull()) return true;
    ShowExportWarning(text.data());
    return false;
}

bool TavrelSceneExporter::CheckFolders() {
    for (CStr folder : settings.DirectoriesToCreate()) {
        // The host measures a folder without the separator that ends it.
        while (folder.Length() > 1 && IsPathSeparator(folder[folder.Length() - 1]))
            folder = folder.Substr(0, folder.Length() - 1);
        const int length = GetFullPathLength(folder);
        if (length <= kLongestFolderPath || GetFileAttributesA(folder.data()) != INVALID_FILE_ATTRIBUTES) continue;
        CStr text;
        text.printf(LoadResourceString(IDS_EXPORT_FOLDER_TOO_LONG), folder.data(), length, kLongestFolderPath);
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

OutputPlan TavrelSceneExporter::PlanFiles() {
    OutputPlan files;
    auto add = [&files](const CStr& path, UINT role, const CStr& source) { files.Add({path, role, source, {}, {}}); };
    add(fileName, IDS_ROLE_SCENE_DOCUMENT, NamedByOutput());
    if (HasBindings()) add(GetBindingsFileName(fileName), IDS_ROLE_BINDINGS_DOCUMENT, NamedByOutput());
    if (physics.IsWritten()) add(PhysicsDocument::FileNameFor(fileName), IDS_ROLE_PHYSICS_DOCUMENT, NamedByOutput());
    for (const PlannedFile& file : plan.meshFiles) files.Add(file);
    if (settings.exportMaterials)
        add(settings.materialFileName, IDS_ROLE_MATERIAL_SCRIPT,
            sceneSettings.Has(Key::kMaterialFileName) ? NamedBySceneSetting(Key::kMaterialFileName) : NamedByOutput());
    // A model's documents: the model, then its physics and bindings.
    static constexpr UINT kModelRoles[] = {IDS_ROLE_MODEL_DOCUMENT, IDS_ROLE_PHYSICS_DOCUMENT,
                                           IDS_ROLE_BINDINGS_DOCUMENT};
    for (const ModelRecord* record : models) {
        const CStr node(record->node->GetName());
        const CStr source = NamedByNode(Key::kModelName, record->name != node, node);
        const std::vector<CStr> modelFiles = record->FilesSaved(ModelFilePath(*record));
        for (size_t i = 0; i < modelFiles.size(); ++i) add(modelFiles[i], kModelRoles[i], source);
    }
    return files;
}

bool TavrelSceneExporter::CheckOutputPlan() {
    if (!CheckSettingFolders() || !CheckFolders()) return false;
    const OutputPlan files = PlanFiles();
    for (const PlannedFile& file : files.Files()) {
        const CStr text = RefusalOfNameThePlatformChanges(file.path);
        if (text.isNull()) continue;
        ShowExportWarning(text.data());
        return false;
    }
    if (const std::optional<PlanCollision> collision = files.FindCollision(settings.DirectoriesToCreate())) {
        CStr text;
        if (collision->other)
            text.printf(LoadText(IDS_PLANNED_FILES_ON_ONE_NAME).data(), DescribePlannedFile(*collision->other).data(),
                        DescribePlannedFile(*collision->file).data());
        else
            text.printf(LoadText(IDS_PLANNED_FILE_ON_FOLDER).data(), DescribePlannedFile(*collision->file).data(),
                        collision->folder.data());
        ShowExportWarning(text.data());
        return false;
    }
    if (!CheckOverlongFiles(files)) return false;
    // The files the plan left out are past the host's limit, where it finds
    // nothing standing in their way.
    if (const std::optional<PlanObstacle> obstacle = FindObstacleOnDisk(files)) {
        ShowExportWarning(RefusalOfObstacle(*obstacle).data());
        return false;
    }
    return CheckOutputFiles(files) && CheckSkeletonsOnDisk(files);
}

bool TavrelSceneExporter::CheckOverlongFiles(const OutputPlan& files) {
    // A document or the material script past the limit stops the export; a
    // mesh or skeleton of its own name the plan left out alone, as a mesh
    // refused for its numbers is, and no document names it.
    for (const OverlongFile& overlong : files.OverlongFiles()) {
        const PlannedFile& file = overlong.file;
        if (!file.meshName.isNull() || !file.skeletonName.isNull()) continue;
        CStr text;
        text.printf(LoadText(IDS_EXPORT_PATH_TOO_LONG).data(), file.path.data(), overlong.length, kLongestFilePath);
        ShowExportWarning(text.data());
        return false;
    }
    std::set<CStr> named;
    for (const PlannedFile& file : plan.meshFiles) {
        const bool mesh = !file.meshName.isNull();
        const PlannedMesh* planned = mesh ? plan.MeshNamed(file.meshName) : nullptr;
        const PlannedSkeleton* skeleton = mesh ? nullptr : plan.SkeletonNamed(file.skeletonName);
        const CStr& why = planned ? planned->leftOut : skeleton ? skeleton->leftOut : CStr();
        if (why.isNull() || !named.insert(mesh ? "mesh " + file.meshName : "skeleton " + file.skeletonName).second)
            continue;
        // Named as the user would look for it, as a refused mesh is: the
        // text when it is kept, else the binary file.
        const CStr shown = mesh ? GetMeshFileName(file.meshName, settings.exportTextMesh)
                                : GetSkeletonFileName(file.skeletonName, settings.exportTextMesh);
        CStr text;
        text.printf(LoadText(mesh ? IDS_MESH_NOT_WRITTEN : IDS_SKELETON_LEFT_OUT_OF_PLAN).data(), shown.data(),
                    why.data());
        ShowExportWarning(text.data());
    }
    return true;
}

bool TavrelSceneExporter::CheckSettingFolders() {
    // materialFileName names the script's file: a name that ends as a folder
    // does, or names a folder that is there, cannot be one.
    CStr materialFile;
    if (sceneSettings.Get(Key::kMaterialFileName, materialFile) && !materialFile.isNull() &&
        (EndsAsFolder(materialFile) || NamesFolder(settings.materialFileName))) {
        CStr text;
        text.printf(LoadText(IDS_MATERIAL_FILE_NAMES_FOLDER).data(), materialFile.data());
        ShowExportWarning(text.data());
        return false;
    }
    // Each folder the export writes into, with what names it; the first part
    // of it that is there must be a folder.
    std::vector<std::pair<CStr, CStr>> folders;
    if (!exportDirectory.isNull()) folders.emplace_back(exportDirectory, NamedByOutput());
    const std::pair<const CStr*, const CStr*> settingFolders[] = {{&Key::kExportPath, &settings.basePath},
                                                                  {&Key::kMeshPath, &settings.meshPath},
                                                                  {&Key::kMaterialPath, &settings.materialPath},
                                                                  {&Key::kModelPath, &settings.modelPath}};
    for (const auto& [key, folder] : settingFolders) {
        CStr value;
        if (sceneSettings.Get(*key, value) && !value.isNull()) folders.emplace_back(*folder, NamedBySceneSetting(*key));
    }
    if (!materialFile.isNull())
        folders.emplace_back(GetDirectory(settings.materialFileName), NamedBySceneSetting(Key::kMaterialFileName));
    for (const auto& [folder, source] : folders) {
        const CStr file = FileInFolderPath(folder);
        if (file.isNull()) continue;
        CStr text;
        text.printf(LoadText(IDS_FOLDER_IS_A_FILE).data(), file.data(), source.data());
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

bool TavrelSceneExporter::CheckOutputFiles(const OutputPlan& plan) {
    // The host names the scene file it has open; a scene from no file has
    // nothing to lose.
    const CStr sceneFile = hostInterface->GetCurFilePath();
    if (sceneFile.isNull()) return true;
    for (const PlannedFile& file : plan.Files()) {
        if (!IsSameFile(file.path, sceneFile)) continue;
        CStr text;
        text.printf(LoadText(IDS_EXPORT_WOULD_REPLACE_SCENE).data(), file.path.data(), sceneFile.data());
        ShowExportWarning(text.data());
        return false;
    }
    return true;
}

}  // namespace Tavrel
