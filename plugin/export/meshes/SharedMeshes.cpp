// What the export says of nodes that share a mesh file: the file is written
// once, from its first node (the holder), and every entity that names it
// shows what it holds. A node of another object is told of as showing the
// holder's geometry; an instance, as showing the holder's geometry (where
// modifiers shape the two otherwise), material, levels of detail or
// skeleton where its own differ.
#include "MeshExporter.h"

#include "IGame/IGame.h"
#include "InitialPose.h"
#include "NodeInfo.h"
#include "ExportNames.h"
#include "export_settings.h"
#include "messages.h"
#include "node_lookups.h"
#include "resource.h"
#include "text_helpers.h"
#include "windows.h"

namespace Tavrel {

namespace {

CStr LoadText(UINT id) { return CStr(LoadResourceString(id)); }

CStr Quoted(const std::vector<CStr>& names) {
    CStr text;
    for (const CStr& name : names) text += (text.isNull() ? "\"" : ", \"") + name + "\"";
    return text;
}

bool SameLod(const LodChoice& a, const LodChoice& b) {
    if (a.levelCount == 0 || b.levelCount == 0) return a.levelCount == b.levelCount;
    return a.levelCount == b.levelCount && a.distanceStep == b.distanceStep && a.byPercent == b.byPercent &&
           (a.byPercent ? a.percent == b.percent : a.vertexCount == b.vertexCount);
}

}  // namespace

std::vector<CStr> MeshExporter::OwnSubmeshMaterials(IGameNode* node, const HeldMesh& held) const {
    IGameMaterial* material = node->GetNodeMaterial();
    if (!material || !material->IsMultiType()) return {GetMaterialName(material, settings.noMaterialName)};
    // The faces are the holder's: of a multi-material, the sub-materials of
    // the holder's submeshes; all of them when the holder had one material.
    std::vector<CStr> names;
    const int count = material->GetSubMaterialCount();
    for (const auto& [subMaterial, name] : held.submeshMaterials)
        if (subMaterial >= 0 && subMaterial < count)
            names.push_back(GetMaterialName(material->GetSubMaterial(subMaterial), settings.noMaterialName));
    if (names.empty())
        for (int i = 0; i < count; ++i)
            names.push_back(GetMaterialName(material->GetSubMaterial(i), settings.noMaterialName));
    return names;
}

CStr MeshExporter::DescribeLod(const LodChoice& lod) const {
    CStr text;
    if (lod.levelCount == 0) return LoadText(IDS_NONE_SHOWN);
    const char* plural = lod.levelCount == 1 ? "" : "s";
    if (lod.byPercent)
        text.printf(LoadText(IDS_REDUCED_LEVELS_BY_PERCENT).data(), int(lod.levelCount), plural,
                    FloatToString(lod.distanceStep).data(), FloatToString(lod.percent).data());
    else
        text.printf(LoadText(IDS_REDUCED_LEVELS_BY_VERTICES).data(), int(lod.levelCount), plural,
                    FloatToString(lod.distanceStep).data(), static_cast<int>(lod.vertexCount));
    return text;
}

bool MeshExporter::PoseDiffersFromHolder(IGameNode* holder, IGameNode* other) const {
    const NodeInfo* holderInfo = FindNodeInfo(holder);
    const NodeInfo* otherInfo = FindNodeInfo(other);
    // Only instances are compared; a node of another object is told of as such.
    if (!holderInfo || !otherInfo || FindBaseObject(holder->GetMaxNode()) != FindBaseObject(other->GetMaxNode()))
        return false;
    // The initial pose is read with skin and morpher off: instances under
    // other modifiers that shape them differ here. Only the holder keeps its
    // pose; the other node's is read for the comparison alone (a pose it was
    // given is kept).
    std::vector<Point3> otherPose = otherInfo->initialPoseVertices;
    if (otherPose.empty()) GetInitialPoseVertices(other->GetMaxNode(), settings.zUp, otherPose);
    return holderInfo->initialPoseVertices != otherPose;
}

CStr MeshExporter::DifferencesFromHolder(const SharedMeshFile& entry) const {
    const auto held = heldMeshes.find(entry.mesh);
    const NodeInfo* otherInfo = FindNodeInfo(entry.other);
    if (held == heldMeshes.end() || !FindNodeInfo(entry.holder) || !otherInfo) return CStr();

    // Each aspect in which the node differs: its line, what the engine
    // shows, and what the node's own would be.
    struct Difference {
        UINT line;
        CStr shown;
        CStr own;
    };
    std::vector<Difference> differences;

    if (entry.otherPose)
        differences.push_back({IDS_SHARED_MESH_GEOMETRY, CStr(), CStr()});

    std::vector<CStr> shownMaterials;
    for (const auto& submesh : held->second.submeshMaterials) shownMaterials.push_back(submesh.second);
    const std::vector<CStr> ownMaterials = OwnSubmeshMaterials(entry.other, held->second);
    if (ownMaterials != shownMaterials)
        differences.push_back({IDS_SHARED_MESH_MATERIAL, Quoted(shownMaterials), Quoted(ownMaterials)});

    const LodChoice shownLod = ChooseLod(entry.holder), ownLod = ChooseLod(entry.other);
    if (!SameLod(shownLod, ownLod))
        differences.push_back({IDS_SHARED_MESH_LOD, DescribeLod(shownLod), DescribeLod(ownLod)});

    IGameObject* object = entry.other->GetIGameObject();
    const CStr ownLink = object && IsSkinned(object, otherInfo->settings)
                             ? GetSkeletonFileName(SkeletonName(entry.mesh, otherInfo->settings), false)
                             : CStr();
    const CStr& shownLink = held->second.skeletonLink;
    if (ownLink != shownLink) {
        const CStr none = LoadText(IDS_NONE_SHOWN);
        differences.push_back({IDS_SHARED_MESH_SKELETON, shownLink.isNull() ? none : shownLink,
                               ownLink.isNull() ? none : ownLink});
    }

    const CStr file = GetMeshFileName(entry.mesh, false);
    CStr lines;
    for (const Difference& d : differences) {
        CStr line;
        line.printf(LoadText(d.line).data(), entry.other->GetName(), file.data(), entry.holder->GetName(),
                    d.shown.data(), d.own.data());
        lines += line;
    }
    return lines;
}

void MeshExporter::WarnOfSharedMeshFiles() {
    CStr otherObjects, differingInstances;
    for (const SharedMeshFile& entry : sharedMeshFiles) {
        // A refused mesh has no file to hold anything; its refusal was told.
        if (refusedMeshes.count(entry.mesh)) continue;
        if (FindBaseObject(entry.holder->GetMaxNode()) == FindBaseObject(entry.other->GetMaxNode())) {
            differingInstances += DifferencesFromHolder(entry);
            continue;
        }
        CStr line;
        line.printf(LoadText(IDS_SHARED_MESH_FILE).data(), GetMeshFileName(entry.mesh, false).data(),
                    entry.holder->GetName(), entry.other->GetName());
        otherObjects += line;
    }
    for (const auto& [list, warning] : {std::pair{&otherObjects, IDS_SHARED_MESH_FILES},
                                        {&differingInstances, IDS_SHARED_MESH_DIFFERENCES}}) {
        if (list->isNull()) continue;
        CStr text;
        text.printf(LoadText(warning).data(), list->data());
        ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
    }
}

}  // namespace Tavrel
