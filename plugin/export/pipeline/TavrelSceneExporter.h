// The scene exporter that the host runs for the extension "scene", and at the
// same time the context of one export: settings, the host and IGame
// interfaces, the documents under construction and the lists the writers
// fill. Every writer of the export receives it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <tinyxml.h>

#include "IGame/IGameMatrix.h"
#include "NodeReferences.h"
#include "ExportPlan.h"
#include "OutputPlan.h"
#include "PhysicsDocument.h"
#include "SkeletonOnDisk.h"
#include "WriteFailure.h"
#include "export_settings.h"
#include "impexp.h"
#include "keyed_values.h"
#include "point3.h"
#include "setting_faults.h"
#include "strclass.h"

class IGameMaterial;
class IGameNode;
class IGameObject;
class IGameScene;
class INode;
class Interface;

namespace Tavrel {

struct NodeInfo;
struct PhysicsBody;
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

    // What the host's export call names: the file, the host, prompts and
    // options.
    void TakeExportCall(const char* name, Interface* i, BOOL prompts, DWORD options);
    // Set-up: settings, the node pre-pass and IGame. False when the export
    // was cancelled or cannot go on.
    bool BeginExport();
    void LoadSceneSettings();
    // False, with a warning naming the setting, when a path setting names a
    // drive or network share that cannot be reached, or a device.
    bool CheckPathSettings();
    void ApplyExportSettings();
    bool InitializeIGame();
    // False, with a warning naming the scale setting and its value, when the
    // scale makes a finite number of the scene one that cannot be written.
    bool CheckScaledNumbers();
    // What the scale breaks first ("the position of \"Box01\""), or nothing.
    CStr FindNumberBrokenByScale();

    // The node pre-pass. False stops the whole export.
    bool PrepareNode(INode* node);
    bool IsIgnoredNode(const CStr& typeText, INode* node);

    // False, with a warning naming the file, when the export's own file name
    // is empty, names a folder or a device or is past the host's path limit,
    // when a folder the export would make is past the host's limit for
    // folders, or when a file the export would write is the open scene file:
    // then nothing has been written.
    bool CheckExportFileName();
    bool CheckFolders();
    // Once the nodes are prepared, before the first document is built: the
    // export's plan (ExportPlan.h), which every later stage reads.
    void PlanExport();
    // The plan an export to `name` would make, read without writing a file
    // (the set-up's refusals and questions as an export with prompts
    // suppressed); none when the set-up stopped.
    std::optional<PlanSummary> PlanOnly(const char* name, Interface* i, DWORD options = 0);
    // Once the documents are built, before anything is written: every file
    // the export writes, checked whole (OutputFiles.cpp). False, with a
    // warning naming the file or setting, when the export cannot go ahead;
    // a mesh or skeleton the plan leaves out is named.
    bool CheckOutputPlan();
    // Every file the export would write once its documents are built, each
    // with what names it.
    OutputPlan PlanFiles();
    // False, with a warning, when a path setting or the output's folder
    // names a file, or materialFileName a folder.
    bool CheckSettingFolders();
    // False, with a warning, when a document or the material script is past
    // the host's path limit; names each mesh and skeleton the plan leaves
    // out for that.
    bool CheckOverlongFiles(const OutputPlan& files);
    bool CheckOutputFiles(const OutputPlan& plan);
    // False, with a warning naming the file and what it would lose, when a
    // skeleton file on disk would be replaced by one that lacks a bone (at
    // its number) or an animation of it (SkeletonsOnDisk.cpp).
    bool CheckSkeletonsOnDisk(const OutputPlan& files);
    // The bones (by number) and animations, by the names the engine reads,
    // of the skeleton the plan builds.
    SkeletonNames NamesOfSkeleton(const PlannedSkeleton& skeleton);

    // ---- scene document writers ----------------------------------------
    // Builds the scene and bindings documents, collecting the mesh nodes, the
    // materials used and the model nodes; SaveScene then saves them.
    void BuildScene();
    void SaveScene();
    bool HasBindings() const;
    // Frees the saved scene document and forgets its elements.
    void ReleaseSceneDocument();
    void WriteSceneAttributes();
    void WriteEnvironment();
    void WriteClipping();
    void WriteFog();
    void WriteShadows(const CStr& technique);
    // Before the plan: the skins' bones, the nodes other nodes name, and the
    // order of the top nodes, which the plan's walk and the writer share.
    void PrepareWritingOrder();
    void WriteNodes();
    // The element that node elements go under now; makes "nodes" on first use.
    TiXmlElement* GetNodesElement();

    // Flags of WriteNodeElement.
    static constexpr int kNoPlacement = 1;   // no "scale" and "position", no physics translation
    static constexpr int kNoLookTargets = 2; // no look-at targets
    // Writes the node and its subtree.
    void WriteNode(IGameNode* node);
    // The nodes of the subtree that WriteNode gives an entity, in the order
    // it does, with their objects.
    void CollectMeshNodes(IGameNode* node, std::vector<MeshNode>& meshNodes);
    // The children of a node in the order they are written.
    std::vector<IGameNode*> ChildrenInWritingOrder(IGameNode* node, const KeyedValues& nodeSettings);
    // Whether the node's settings let its children be written.
    static bool WalksIntoChildren(const KeyedValues& nodeSettings);
    // Before any node is written: the skins' bones, which are no scene nodes
    // unless they carry an object or a written node aims at them, and the
    // nodes that other nodes' elements name.
    void CollectBonesAndReferences(std::vector<NodeReference>& references);
    // Adds every prepared skin's bones to skinBones.
    void CollectSkinBones();
    // Notes a written node whose parent is a skin's bone: it stands where it
    // stood at the scene's start and does not follow the bone, so the
    // warning names the bone and the offset a program attaches it at.
    void NoteHeldUnderBone(IGameNode* node);
    // Composes the written node's frame as the engine's nodes compose it
    // (`placed`: its element holds its own placement, `local`), and notes a
    // mesh node whose box the engine shows elsewhere than the host, which
    // shears it (ShearedNodes.cpp).
    void NoteShearedNode(IGameNode* node, IGameObject* object, const GMatrix& world, const GMatrix& local,
                         bool placed);
    // The skin bones that a written node's target element names, through
    // the chain of bones aiming at bones.
    void CollectAimedAtBones(const std::vector<NodeReference>& references);
    // The name a node's element has in the document: its "name" setting,
    // else its own name.
    CStr GetWrittenNodeName(INode* node);
    // Decides what the node is and writes it; returns the element that its
    // children go under, or null. `handled`: the children are written already.
    TiXmlElement* WriteNodeObject(IGameNode* node, bool& handled, const KeyedValues& nodeSettings);
    // Whether the node is written as a scene node: every node but a skin's
    // bone that carries nothing and that no written node aims at.
    bool IsSceneNode(IGameNode* node, const KeyedValues& nodeSettings);
    // The node carries something the export writes: an object (a mesh, a
    // light, a camera), what its settings make of it, or a physics body.
    bool CarriesWrittenObject(IGameNode* node, const KeyedValues& nodeSettings);
    // The node or a node below it carries something the export writes.
    bool SubtreeCarriesWrittenObject(IGameNode* node);
    // Whether the target's node element is in the document of `element`, so
    // that an element there may name it. A track target written into another
    // document only is noted against the tracker when `tracks`.
    bool IsWrittenBeside(INode* target, const TiXmlElement* element, INode* tracker, bool tracks);
    // The file name of a document of this export: the scene's or a model's.
    CStr DocumentFileName(const TiXmlDocument* document) const;
    // The node element with its transform, targets and user data, then its
    // object. `element` is used instead of a new "node" when given.
    TiXmlElement* WriteNodeElement(const CStr& typeText, IGameNode* node, IGameObject* object,
                                   const KeyedValues& nodeSettings, bool& handled, TiXmlElement* element,
                                   TiXmlElement* physicsParent, TiXmlElement* bindingsParent, int flags);
    // The node's animation: a key frame with its world transform at every
    // time its transform was keyed; nothing for a node keyed at most at 0.
    void WriteNodeAnimations(IGameNode* node, const KeyedValues& nodeSettings, TiXmlElement* nodeElement);
    // Every note track of the host node with its keys' times and notes.
    void WriteNoteTracks(TiXmlElement* nodeElement, const KeyedValues& nodeSettings, INode* node);
    // The export-axis direction that the node's look-at controller points along.
    void WriteLocalDirection(IGameNode* node, const char* name, TiXmlElement* parent);
    // Sets the material's name and records the material as used.
    void WriteMaterialAttribute(TiXmlElement* element, IGameMaterial* material, const char* attributeName);

    // The objects of scene nodes. The entity also records the mesh for the
    // mesh export, and gives a physics body that has a "Solid" its shape.
    void WriteEntity(TiXmlElement* nodeElement, IGameNode* node, IGameObject* object, const KeyedValues& nodeSettings,
                     const CStr& name, const CStr& id, const PhysicsBody& body);
    void WriteEntityElement(TiXmlElement* nodeElement, IGameNode* node, const KeyedValues& nodeSettings,
                            const CStr& name, const CStr& id);
    void WriteLight(TiXmlElement* nodeElement, IGameNode* node, const CStr& name, const CStr& id);
    void WriteCamera(TiXmlElement* nodeElement, IGameNode* node, IGameObject* object, const CStr& name,
                     const CStr& id);
    // A model node: its own document, physics and bindings; returns the
    // model document's root, under which its children are written.
    TiXmlElement* WriteModelNode(IGameNode* node, IGameObject* object, const KeyedValues& nodeSettings,
                                 const CStr& typeText, bool& handled);
    // A "modelInstance" in place of the node.
    TiXmlElement* WriteModelInstance(const KeyedValues& nodeSettings, IGameNode* node);
    // The node's transform as the document places it: relative to the node
    // it is written under, or its world transform when it is written at the
    // top (also when its own parent is not written, as in an export of the
    // selection). Mirror-fixed, at time 0.
    GMatrix GetPlacedTransform(IGameNode* node);
    // ---- end of scene document writers ---------------------------------

    // False when the meshes could not be built (then no mesh or skeleton file
    // is written) or a mesh or skeleton was left out: the user has been told why, and
    // the export has failed.
    bool ExportMeshesAndMaterials();
    void ExportModels();
    // Where a model's document goes.
    CStr ModelFilePath(const ModelRecord& record) const;
    // Restores every prepared node's modifiers, releases IGame and frees the
    // node records.
    void EndExport();

    // A warning box owned by the host's main window, caption "Tavrel Scene
    // Export Error".
    void ShowExportWarning(const char* text);

    // Saves a document of this export; a file that cannot be written is
    // remembered, with its cause, for the warning at the end of the export.
    bool SaveDocument(TiXmlDocument& document, const CStr& fileName);
    // Remembers a file of this export that could not be written, and why.
    void NoteUnsavedFile(const UnwrittenFile& file);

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
    bool suppressPromptsNonZero = false;                 // DoExport's suppress-prompts argument was non-zero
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
    // The nodes whose elements were pushed on parentElements, innermost last:
    // the node that the next node element is written under, if any.
    std::vector<IGameNode*> parentNodes;
    TiXmlDocument bindingsDocument;
    TiXmlElement* bindingsElement = nullptr;
    // The top nodes in writing order (PrepareWritingOrder).
    std::vector<IGameNode*> topNodes;
    // What this export shares and writes, decided before the documents.
    ExportPlan plan;
    std::vector<ModelRecord*> models;                            // owned
    std::vector<INode*> excludedNodes;
    // The bones of every skin of the export, each with the first skinned
    // node whose skeleton holds it: parts of skeletons, and nodes only where
    // they carry an object or a written node aims at them.
    std::map<INode*, INode*> skinBones;
    std::set<INode*> aimedAtBones;
    // The siblings tied by a node whose element names another node: the
    // order they are written in.
    SiblingReferences siblingTies;
    // The nodes whose node elements are written so far, with the document
    // each went into.
    std::map<INode*, const TiXmlDocument*> writtenNodes;
    // A line for each reference left out of a document because what it
    // names is not there, for the warning at the end of the export.
    std::vector<CStr> leftOutReferences;
    // A line for each written node held at its start place under a bone.
    std::vector<CStr> heldUnderBones;
    // A line for each setting of the scene or of a prepared node that the
    // export read otherwise than written.
    // Alike faults of many nodes (copies of one prop) are one line.
    struct SettingFaultGroup {
        SettingFault fault;
        std::vector<CStr> owners;  // the first few
        int count = 0;
    };
    std::vector<SettingFaultGroup> settingsReadOtherwise;
    std::map<CStr, size_t> settingFaultIndexes;  // by the fault's line without its owner
    // Adds a line for each fault of the settings of `node` (null: the scene).
    void NoteSettingFaults(INode* node, const std::vector<SettingFault>& faults);
    // A written node as the engine places it in the world: its scale along
    // its own axes and its rotation (of row vectors), each its parents'
    // and its own, its position, and the nearest node of the chain, itself
    // included, whose own scale is uneven.
    struct EngineFrame {
        Point3 scale{1, 1, 1};
        Matrix3 rotation{1};
        Point3 position;
        IGameNode* unevenlyScaled = nullptr;
    };
    std::map<IGameNode*, EngineFrame> engineFrames;
    // Each mesh node the host shears, which the engine cannot: how far off
    // the engine shows it, and the parent to scale evenly.
    struct ShearedNode {
        CStr node;
        CStr parent;
        float off = 0;
    };
    std::vector<ShearedNode> shearedNodes;
    std::map<CStr, IGameMaterial*> usedMaterials;                // first of a name wins
    PhysicsDocument physics;
    // Files of this export that could not be written, with their causes, in
    // the order found.
    std::vector<UnwrittenFile> unsavedFiles;

private:
    void ReportUnsavedFiles();
    // Names every node with a number left out of a document, as not finite.
    void ReportLeftOutNumbers();
    // Names every node whose reference was left out, and why.
    void ReportLeftOutReferences();
    // Names every node held at its start place under a bone.
    void ReportNodesHeldUnderBones();
    // Names every setting read otherwise than written, and how it was read.
    void ReportSettingsReadOtherwise();
    // Names every mesh node the host shears.
    void ReportShearedNodes();
    // A warning of the format's text around the lines, when there are any.
    void ShowListWarning(UINT format, const std::vector<CStr>& lines);
};

// Frees a model record; defined with the model documents.
void DeleteModelRecord(ModelRecord* record);

}  // namespace Tavrel
