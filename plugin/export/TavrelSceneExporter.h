// The scene exporter that the host runs for the extension "scene", and at the
// same time the context of one export: settings, the host and IGame
// interfaces, the documents under construction and the lists the writers
// fill. Every writer of the export receives it.
#pragma once

#include <map>
#include <vector>

#include <tinyxml.h>

#include "PhysicsDocument.h"
#include "export_settings.h"
#include "impexp.h"
#include "keyed_values.h"
#include "point3.h"
#include "strclass.h"

class IGameMaterial;
class IGameNode;
class IGameObject;
class IGameScene;
class INode;
class Interface;

namespace Tavrel {

struct NodeInfo;
class ModelRecord;

class TavrelSceneExporter : public SceneExport {
public:
    TavrelSceneExporter();
    ~TavrelSceneExporter() override;
    TavrelSceneExporter(const TavrelSceneExporter&) = delete;
    TavrelSceneExporter& operator=(const TavrelSceneExporter&) = delete;

    // What the host asks of an exporter.
    int ExtCount() override;
    const char* Ext(int n) override;
    const char* LongDesc() override;
    const char* ShortDesc() override;
    const char* AuthorName() override;
    const char* CopyrightMessage() override;
    const char* OtherMessage1() override;
    const char* OtherMessage2() override;
    unsigned int Version() override;
    void ShowAbout(HWND owner) override;
    int DoExport(const char* name, ExpInterface* ei, Interface* i, BOOL suppressPrompts = FALSE,
                 DWORD options = 0) override;
    BOOL SupportsOptions(int ext, DWORD options) override;

    // Set-up: settings, the node pre-pass and IGame. False when the export
    // was cancelled or cannot go on.
    bool BeginExport();
    void LoadSceneSettings();
    void ApplyExportSettings();
    bool InitializeIGame();

    // The node pre-pass. False stops the whole export.
    bool PrepareNode(INode* node);
    bool IsIgnoredNode(const CStr& typeText, INode* node);

    // ---- scene document writers ----------------------------------------
    // Builds and saves the scene and bindings documents, collecting the mesh
    // nodes, the materials used and the model nodes.
    void ExportScene();
    // ---- end of scene document writers ---------------------------------

    void ExportMeshesAndMaterials();
    void ExportModels();
    // Restores every prepared node's modifiers, releases IGame and frees the
    // node records.
    void EndExport();

    // A warning box owned by the host's main window, caption "Tavrel Scene
    // Export Error".
    void ShowExportWarning(const char* text);

    // Saves a document of this export; a file that cannot be written is
    // remembered for the warning at the end of the export.
    bool SaveDocument(TiXmlDocument& document, const CStr& fileName);
    // Remembers a file of this export that could not be written.
    void NoteUnsavedFile(const CStr& fileName);

    // The export context, in the order the writers rely on.
    ExportSettings settings;
    Point3 axisX, axisY, axisZ, alternateUp;
    std::map<INode*, NodeInfo*> nodeInfos;        // owned records
    std::map<CStr, NodeInfo*> nodeInfosByName;    // first node of each name
    IGameScene* scene = nullptr;                  // null until IGame is initialised
    CStr fileName;                                // extension lower-cased
    CStr exportDirectory;                         // ends in a separator
    Interface* hostInterface = nullptr;
    bool suppressPrompts = false;
    DWORD options = 0;                            // bit 0: the selection only
    CStr sceneSettingsText;
    KeyedValues sceneSettings;
    TiXmlDocument sceneDocument;
    TiXmlElement* sceneElement = nullptr;
    TiXmlElement* nodesElement = nullptr;
    TiXmlElement* externalsElement = nullptr;
    TiXmlElement* environmentElement = nullptr;
    TiXmlElement* skyBoxElement = nullptr;
    TiXmlElement* skyDomeElement = nullptr;
    TiXmlElement* skyPlaneElement = nullptr;
    TiXmlElement* terrainElement = nullptr;
    std::vector<TiXmlElement*> parentElements;
    TiXmlDocument bindingsDocument;
    TiXmlElement* bindingsElement = nullptr;
    std::vector<std::pair<IGameNode*, IGameObject*>> meshNodes;  // in writing order
    std::vector<ModelRecord*> models;                            // owned
    std::vector<INode*> excludedNodes;
    std::map<CStr, IGameMaterial*> usedMaterials;                // first of a name wins
    PhysicsDocument physics;
    // Files of this export that could not be written, in the order found.
    std::vector<CStr> unsavedFiles;

private:
    void ReportUnsavedFiles();
};

// Frees a model record; defined with the model documents.
void DeleteModelRecord(ModelRecord* record);

}  // namespace Tavrel
