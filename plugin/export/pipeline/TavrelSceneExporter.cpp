/*
 * Drives one export call from the host. DoExport records the call, checks the scene file name and
 * begins the export: settings, path checks, the node prepass, IGame and the scale check. It then
 * plans and builds the scene and checks the output plan, and only after that creates folders and
 * writes the scene, meshes, materials, physics and models, then reports what was left out.
 * EndExport always follows, releasing IGame, restoring each prepared node's modifier states and
 * freeing the node records. Warnings are shown in a message box on the host's window.
 */
#include "TavrelSceneExporter.h"

#include "ExportWrites.h"
#include "IGame/IGame.h"
#include "InitialPose.h"
#include "NodeInfo.h"
#include "ReplacingFile.h"
#include "WrittenNumbers.h"
#include "file_version_info.h"
#include "interface.h"
#include "messages.h"
#include "node_lookups.h"
#include "path_helpers.h"
#include "resource.h"
#include "windows.h"

namespace Tavrel {

namespace {

constexpr const char* kSceneExtension = "scene";
constexpr const char* kIGamePropertyFile = "IGameProp.xml";
constexpr unsigned int kExporterVersion = 100;

}  // namespace

TavrelSceneExporter::TavrelSceneExporter() = default;

TavrelSceneExporter::~TavrelSceneExporter() {
    for (ModelRecord* model : models) DeleteModelRecord(model);
}

int TavrelSceneExporter::ExtCount() { return 1; }
const char* TavrelSceneExporter::Ext(int /*n*/) { return kSceneExtension; }
const char* TavrelSceneExporter::LongDesc() { return LoadResourceString(IDS_EXPORTER_LONG_DESCRIPTION); }
const char* TavrelSceneExporter::ShortDesc() { return LoadResourceString(IDS_EXPORTER_SHORT_DESCRIPTION); }
const char* TavrelSceneExporter::AuthorName() { return pluginVersionInfo.companyName.data(); }
const char* TavrelSceneExporter::CopyrightMessage() { return pluginVersionInfo.legalNotice.data(); }
const char* TavrelSceneExporter::OtherMessage1() { return ""; }
const char* TavrelSceneExporter::OtherMessage2() { return ""; }
unsigned int TavrelSceneExporter::Version() { return kExporterVersion; }
void TavrelSceneExporter::ShowAbout(HWND /*owner*/) { ShowAboutBox(); }

BOOL TavrelSceneExporter::SupportsOptions(int /*ext*/, DWORD exportOptions) {
    return exportOptions & SCENE_EXPORT_SELECTED;
}

// Returns 0 after an exception or a refusal, and 0 when a mesh was refused or any file was left
// unsaved. It returns 1 for a full success.
int TavrelSceneExporter::DoExport(const char* name, ExpInterface* /*ei*/, Interface* i, BOOL prompts,
                                  DWORD exportOptions) {
    TakeExportCall(name, i, prompts, exportOptions);

    // What this export writes, from its first file to its last.
    const ExportWrites writes;
    bool ok = false;
    bool failed = false;
    bool refused = false;
    bool meshesBuilt = true;
    try {
        refused = !CheckExportFileName();
        ok = !refused && BeginExport();
        if (ok) {
            PlanExport();
            BuildScene();
            refused = !CheckOutputPlan();
            ok = !refused;
        }
        if (ok) {
            // Only now is the export known to go ahead.
            settings.CreateDirectories();
            SaveScene();
            meshesBuilt = ExportMeshesAndMaterials();
            if (physics.Save(fileName) == PhysicsDocument::SaveResult::Failed)
                NoteUnsavedFile(FailedWrite(PhysicsDocument::FileNameFor(fileName)));
            ExportModels();
            ReportLeftOutNumbers();
            ReportLeftOutReferences();
            ReportNodesHeldUnderBones();
            ReportSettingsReadOtherwise();
            ReportShearedNodes();
        }
    } catch (...) {
        // Whatever the host, IGame or a writer throws ends this export, never
        // the host; the scene is put back as it was below.
        failed = true;
    }
    // Runs after the try block on every path, thrown or not, so IGame is released and the
    // modifiers turned off by the prepass come back on.
    EndExport();

    if (failed) {
        ShowExportWarning(LoadResourceString(IDS_EXPORT_UNEXPECTED_ERROR));
        return 0;
    }
    // A refused export failed, whether or not prompts were suppressed.
    if (refused) return 0;
    // An export that stopped without an exception or refusal returns 1 when prompts were shown and
    // 0 when they were suppressed. Such a stop can come from a path setting, a Cancel or a console
    // stop at a duplicate name, IGame or the scale check.
    if (!ok) return suppressPromptsNonZero ? 0 : 1;
    if (!unsavedFiles.empty()) ReportUnsavedFiles();
    return meshesBuilt && unsavedFiles.empty() ? 1 : 0;
}

void TavrelSceneExporter::TakeExportCall(const char* name, Interface* i, BOOL prompts, DWORD exportOptions) {
    fileName = name ? name : "";
    LowerCaseFileExtension(fileName);
    exportDirectory = GetDirectory(fileName);
    options = exportOptions;
    // A null interface falls back to the core interface, so later calls always have a host.
    hostInterface = i ? i : GetCOREInterface();
    // Only a value of exactly 1 makes PrepareNode print to the console instead of asking. Any
    // nonzero value changes DoExport's return for a stopped export.
    suppressPrompts = prompts == 1;
    suppressPromptsNonZero = prompts != 0;
}

bool TavrelSceneExporter::BeginExport() {
    // Nothing noted by an export that ended early belongs to this one.
    TakeLeftOutNumbers();
    LoadSceneSettings();
    // Checked before the settings are loaded and resolved against the export folder, so no path is
    // used until it is known to be writable.
    if (!CheckPathSettings()) return false;
    ApplyExportSettings();
    // A null node makes the owner the scene's own text in the warning.
    NoteSettingFaults(nullptr, SceneSettingFaults(sceneSettings, settings.scale));
    INode* root = hostInterface->GetRootNode();
    // Every top-level node is prepared recursively; the first false stops the loop and the export.
    for (int c = 0; root && c < root->NumberOfChildren(); ++c)
        if (!PrepareNode(root->GetChildNode(c))) return false;
    // The scale check reads IGame nodes and the node records, so it must come after both.
    return InitializeIGame() && CheckScaledNumbers();
}

void TavrelSceneExporter::LoadSceneSettings() {
    sceneSettingsText = GetSceneSettingsText();
    sceneSettings.Parse(sceneSettingsText);
}

void TavrelSceneExporter::ApplyExportSettings() {
    settings.Load(sceneSettings);
    settings.ResolvePaths(exportDirectory, fileName);
    physics.Initialize(settings.physicsExportType);
    // The host's axes as the export's coordinate system sees them.
    axisX = Point3(1, 0, 0);
    if (settings.zUp) {
        axisY = Point3(0, 1, 0);
        axisZ = Point3(0, 0, 1);
        alternateUp = Point3(0, 1, 0);
    } else {
        axisY = Point3(0, 0, 1);
        axisZ = Point3(0, 1, 0);
        alternateUp = Point3(0, 0, -1);
    }
}

bool TavrelSceneExporter::InitializeIGame() {
    scene = GetIGameInterface();
    scene->SetPropertyFile(kIGamePropertyFile);
    // On success, IGame converts to the host's axes for zUp and to OpenGL's otherwise, and frame 0
    // is the static frame.
    if (scene->InitialiseIGame(false)) {
        GetConversionManager()->SetCoordSystem(settings.zUp ? IGameConversionManager::IGAME_MAX
                                                            : IGameConversionManager::IGAME_OGL);
        scene->SetStaticFrame(0);
        return true;
    }

    // Which of two messages fits depends on whether IGame's property file is
    // where the host keeps plug-in configuration.
    CStr propertyPath(hostInterface->GetDir(APP_PLUGCFG_DIR));
    EnsureTrailingSlash(propertyPath);
    propertyPath += kIGamePropertyFile;
    CStr text;
    // A missing file in the host's plug-in configuration folder gets the message naming that path;
    // otherwise the generic initialisation message is shown.
    if (GetFileAttributesA(propertyPath.data()) == INVALID_FILE_ATTRIBUTES) {
        const char* format = LoadResourceString(IDS_IGAME_PROPERTIES_MISSING);
        text.printf(format ? format : "%s", propertyPath.data());
    } else {
        const char* message = LoadResourceString(IDS_IGAME_INITIALIZATION_FAILED);
        text = message ? message : "";
    }
    ShowExportWarning(text.data());
    // Nulled after release so EndExport does not release IGame a second time.
    scene->ReleaseIGame();
    scene = nullptr;
    return false;
}

void TavrelSceneExporter::EndExport() {
    if (scene) {
        scene->ReleaseIGame();
        scene = nullptr;
    }
    for (auto& [node, info] : nodeInfos) {
        // The records were allocated in PrepareNode and are owned here. The states are restored
        // from a record before it is deleted.
        RestoreModifierStates(node->GetObjectRef(), info->modifierStates);
        delete info;
    }
    // No record outlives the export, and no map keeps a pointer to one; the
    // plan's nodes are IGame's, gone with it.
    nodeInfos.clear();
    nodeInfosByName.clear();
    plan = ExportPlan();
}

void TavrelSceneExporter::ShowExportWarning(const char* text) {
    // The owner window falls back to the core interface's when no call has set hostInterface.
    MessageBoxA(hostInterface ? hostInterface->GetMAXHWnd() : GetCOREInterface()->GetMAXHWnd(), text,
                LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

bool TavrelSceneExporter::SaveDocument(TiXmlDocument& document, const CStr& documentFileName) {
    // A failed save is only noted here; ReportUnsavedFiles lists it at the end, and DoExport then
    // returns 0.
    if (SaveXmlDocument(document, documentFileName)) return true;
    NoteUnsavedFile(FailedWrite(documentFileName));
    return false;
}

void TavrelSceneExporter::NoteUnsavedFile(const UnwrittenFile& file) { unsavedFiles.push_back(file); }

void TavrelSceneExporter::ReportLeftOutNumbers() {
    const std::vector<LeftOutNumber> numbers = TakeLeftOutNumbers();
    if (numbers.empty()) return;
    CStr list;
    for (const LeftOutNumber& number : numbers) {
        list += "\n";
        // An empty node name stands for a number of the scene itself.
        list += number.node.isNull() ? CStr("the scene") : "\"" + number.node + "\"";
        list += ": ";
        list += number.where;
    }
    const char* format = LoadResourceString(IDS_NUMBERS_LEFT_OUT);
    CStr text;
    text.printf(format ? format : "%s", list.data());
    ShowExportWarning(text.data());
}

void TavrelSceneExporter::ShowListWarning(UINT format, const std::vector<CStr>& lines) {
    // An empty list shows no box. Otherwise the lines are joined as given and put into the
    // resource's format.
    if (lines.empty()) return;
    CStr list;
    for (const CStr& line : lines) list += line;
    CStr text;
    text.printf(LoadResourceString(format), list.data());
    ShowExportWarning(text.data());
}

void TavrelSceneExporter::ReportLeftOutReferences() { ShowListWarning(IDS_REFERENCES_LEFT_OUT, leftOutReferences); }

void TavrelSceneExporter::ReportNodesHeldUnderBones() { ShowListWarning(IDS_NODES_HELD_UNDER_BONES, heldUnderBones); }

void TavrelSceneExporter::ReportUnsavedFiles() {
    // The list goes to the host's log first, then into one box, one path and cause per line.
    LogUnwrittenFiles(hostInterface, unsavedFiles);
    CStr list;
    for (const UnwrittenFile& file : unsavedFiles) {
        list += "\n";
        list += file.path;
        list += ": ";
        list += file.cause;
    }
    const char* format = LoadResourceString(IDS_FILES_NOT_WRITTEN);
    CStr text;
    text.printf(format ? format : "%s", list.data());
    ShowExportWarning(text.data());
}

}  // namespace Tavrel
