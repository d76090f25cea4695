// Model documents: the model records, the model node and its files, and the
// "modelInstance" elements that place a model in a scene.
#include <tinyxml.h>

#include "IGame/IGame.h"
#include "ModelRecord.h"
#include "ReplacingFile.h"
#include "TavrelSceneExporter.h"
#include "ExportNames.h"
#include "SceneElements.h"
#include "SceneGeometry.h"
#include "messages.h"
#include "path_helpers.h"
#include "resource.h"
#include "vocabulary.h"

namespace Tavrel {

ModelRecord::ModelRecord(const CStr& modelName, IGameNode* modelNode, int physicsExportType)
    : node(modelNode),
      name(modelName),
      modelElement(modelDocument.LinkEndChild(new TiXmlElement("node"))->ToElement()),
      bindingsElement(bindingsDocument.LinkEndChild(new TiXmlElement("bindings"))->ToElement()) {
    physics.Initialize(physicsExportType);
}

std::vector<CStr> ModelRecord::Save(const CStr& path) {
    std::vector<CStr> unsaved;
    if (!SaveXmlDocument(modelDocument, path)) unsaved.push_back(path);
    // The bindings pair the model's bodies with its nodes: they go with the
    // physics document, even when that one could not be written.
    switch (physics.Save(path)) {
        case PhysicsDocument::SaveResult::NotWritten:
            return unsaved;
        case PhysicsDocument::SaveResult::Failed:
            unsaved.push_back(PhysicsDocument::FileNameFor(path));
            break;
        case PhysicsDocument::SaveResult::Saved:
            break;
    }
    const CStr bindingsPath = GetBindingsFileName(path);
    if (!SaveXmlDocument(bindingsDocument, bindingsPath)) unsaved.push_back(bindingsPath);
    return unsaved;
}

std::vector<CStr> ModelRecord::FilesSaved(const CStr& path) const {
    if (!physics.IsWritten()) return {path};
    return {path, PhysicsDocument::FileNameFor(path), GetBindingsFileName(path)};
}

void DeleteModelRecord(ModelRecord* record) { delete record; }

CStr TavrelSceneExporter::ModelFilePath(const ModelRecord& record) const {
    // Whatever the name holds, the file stays in the model directory.
    CStr fileTitle = record.name;
    MakeValidName(fileTitle);
    return settings.modelPath + GetModelFileName(fileTitle);
}

TiXmlElement* TavrelSceneExporter::WriteModelNode(IGameNode* node, IGameObject* object,
                                                  const KeyedValues& nodeSettings, const CStr& typeText,
                                                  bool& handled) {
    CStr name = node->GetName();
    nodeSettings.Get(Key::kModelName, name);
    auto* record = new ModelRecord(name, node, settings.physicsExportType);
    models.push_back(record);
    // The model's root carries no placement of its own: an instance places it.
    WriteNodeElement(typeText, node, object, nodeSettings, handled, record->modelElement, record->physics.root,
                     record->bindingsElement, kNoPlacement | kNoLookTargets);
    return record->modelElement;
}

CStr TavrelSceneExporter::DocumentFileName(const TiXmlDocument* document) const {
    for (const ModelRecord* record : models)
        if (&record->modelDocument == document) return GetFileName(ModelFilePath(*record));
    return GetFileName(fileName);
}

void TavrelSceneExporter::ExportModels() {
    for (ModelRecord* record : models)
        for (const CStr& file : record->Save(ModelFilePath(*record))) NoteUnsavedFile(file);
}

TiXmlElement* TavrelSceneExporter::WriteModelInstance(const KeyedValues& nodeSettings, IGameNode* node) {
    TiXmlElement* instance = AddElement(GetNodesElement(), "modelInstance");
    CStr name = node->GetName();
    nodeSettings.Get(Key::kName, name);
    instance->SetAttribute("name", name.data());
    // The same name the model's file was given. Without a name the instance
    // names no file: ".model" would be a file that no model is written to.
    CStr modelName;
    nodeSettings.Get(Key::kModelName, modelName);
    if (modelName.isNull()) {
        CStr line;
        line.printf(LoadResourceString(IDS_MODEL_NAME_MISSING), node->GetName());
        leftOutReferences.push_back(line);
    } else {
        MakeValidName(modelName);
        instance->SetAttribute("modelName", GetModelFileName(modelName).data());
    }

    const GMatrix transform = GetPlacedTransform(node);
    const Point3 scaling = ScaleOf(transform);
    AddVectorElement(instance, "scale", scaling.x, scaling.y, scaling.z);
    AddQuaternionElement(instance, RotationOf(transform));
    const Point3 position = transform.Translation() * settings.scale;
    AddVectorElement(instance, "position", position.x, position.y, position.z);
    return instance;
}

}  // namespace Tavrel
