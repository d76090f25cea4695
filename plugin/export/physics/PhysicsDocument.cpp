/*
 * Wraps the TinyXML document of the physics export: Initialize fixes the type and creates the root
 * once. Unless that first call gave the OPAL type, GetSimulatorInfo returns null and Save reports
 * NotWritten without writing any file.
 */
#include "PhysicsDocument.h"

#include "ReplacingFile.h"
#include "export_settings.h"
#include "path_helpers.h"

namespace Tavrel {

void PhysicsDocument::Initialize(int type) {
    if (root) return;
    exportType = type;
    // Other types still get a root, but IsWritten keeps it from being used or saved.
    root = new TiXmlElement(type == ExportSettings::kPhysicsOpal ? "OpalBlueprint" : "NotUsed");
    LinkEndChild(root);
}

TiXmlElement* PhysicsDocument::GetSimulatorInfo() {
    if (!IsWritten()) return nullptr;
    if (!simulatorInfo) {
        simulatorInfo = new TiXmlElement("SimulatorInfo");
        root->LinkEndChild(simulatorInfo);
    }
    return simulatorInfo;
}

bool PhysicsDocument::IsWritten() const { return root && exportType == ExportSettings::kPhysicsOpal; }

CStr PhysicsDocument::FileNameFor(const CStr& baseName) { return WithKeepableFileName(baseName + ".physics.opal"); }

PhysicsDocument::SaveResult PhysicsDocument::Save(const CStr& baseName) {
    if (!IsWritten()) return SaveResult::NotWritten;
    return SaveXmlDocument(*this, FileNameFor(baseName)) ? SaveResult::Saved : SaveResult::Failed;
}

}  // namespace Tavrel
