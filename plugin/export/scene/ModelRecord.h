// A node marked as a model: its subtree goes into a ".model" document of its
// own, with its own physics and bindings documents.
#pragma once

#include <vector>

#include <tinyxml.h>

#include "PhysicsDocument.h"
#include "WriteFailure.h"
#include "strclass.h"

class IGameNode;

namespace Tavrel {

class ModelRecord {
public:
    ModelRecord(const CStr& modelName, IGameNode* modelNode, int physicsExportType);
    ModelRecord(const ModelRecord&) = delete;
    ModelRecord& operator=(const ModelRecord&) = delete;

    // Saves the model document under `path`, then its physics document, and
    // its bindings document when the model's physics is written at all.
    // Returns the files that could not be written, with their causes.
    std::vector<UnwrittenFile> Save(const CStr& path);
    // The files Save writes under `path`.
    std::vector<CStr> FilesSaved(const CStr& path) const;

    IGameNode* node;
    CStr name;  // "modelName", else the node's name
    TiXmlDocument modelDocument;
    TiXmlElement* modelElement;  // root "node"
    TiXmlDocument bindingsDocument;
    TiXmlElement* bindingsElement;  // root "bindings"
    PhysicsDocument physics;
};

}  // namespace Tavrel
