// What the export says of nodes that share a mesh file: the file is written
// once, from its first node (the holder), and every entity that names it
// shows what it holds. A node of another object is told of as showing the
// holder's geometry; an instance, as showing the holder's geometry (where
// modifiers shape the two otherwise), mirror, object offset, material,
// levels of detail, skeleton or skin where its own differ.
#include "MeshExporter.h"

#include <algorithm>
#include <map>
#include <set>

#include "IGame/IGame.h"
#include "InitialPose.h"
#include "NodeInfo.h"
#include "ObjectPlacement.h"
#include "SkeletonBones.h"
#include "KeyTimes.h"
#include "SceneGeometry.h"
#include "ExportNames.h"
#include "export_settings.h"
#include "messages.h"
#include "node_lookups.h"
#include "resource.h"
#include "text_helpers.h"
#include "windows.h"
#include "inode.h"

namespace Tavrel {

namespace {

CStr LoadText(UINT id) { return CStr(LoadResourceString(id)); }

CStr Quoted(const std::vector<CStr>& names) {
    CStr text;
    for (const CStr& name : names) text += (text.isNull() ? "\"" : ", \"") + name + "\"";
    return text;
}

// The host's own values of the two object offsets give one transform: a
// turn and its negated quaternion are one, and so is a uniform scale about
// any axis. They are compared as the host keeps them: the offset as the
// export computes it, from the node's transforms, carries their rounding.
bool SameObjectOffset(INode* a, INode* b) {
    const Quat ra = a->GetObjOffsetRot(), rb = b->GetObjOffsetRot();
    const ScaleValue sa = a->GetObjOffsetScale(), sb = b->GetObjOffsetScale();
    const bool uniform = sa.s.x == sa.s.y && sa.s.y == sa.s.z;
    return a->GetObjOffsetPos() == b->GetObjOffsetPos() && (ra == rb || ra == Quat(-rb.x, -rb.y, -rb.z, -rb.w)) &&
           sa.s == sb.s && (sa.q == sb.q || uniform);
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

bool MeshExporter::PlaysLinkedSkeleton(const CStr& skeletonName, IGameNode* holder, IGameNode* other,
                                       IGameSkin* otherSkin) const {
    const PlannedSkeleton* planned = plan.SkeletonNamed(skeletonName);
    IGameObject* holderObject = holder->GetIGameObject();
    IGameSkin* holderSkin = holderObject ? holderObject->GetIGameSkin() : nullptr;
    if (!planned || planned->bones.Count() == 0 || !holderSkin) return true;
    const SkeletonBones& bones = planned->bones;

    // The file's bone assignments are the holder's: each vertex must hang on
    // the same bones, as nodes, with the same weights. (Instances whose skins
    // cover other vertex counts are shaped otherwise too, and named so.)
    if (holderSkin->GetNumOfSkinnedVerts() != otherSkin->GetNumOfSkinnedVerts()) return false;
    auto influences = [](IGameSkin* skin, int vertex) {
        std::vector<std::pair<INode*, float>> list;
        for (int k = 0; k < skin->GetNumberOfBones(vertex); ++k)
            list.emplace_back(skin->GetBone(vertex, k), skin->GetWeight(vertex, k));
        std::sort(list.begin(), list.end());
        return list;
    };
    std::set<INode*> used;
    for (int v = 0; v < holderSkin->GetNumOfSkinnedVerts(); ++v) {
        const auto own = influences(otherSkin, v);
        if (influences(holderSkin, v) != own) return false;
        for (const auto& influence : own) used.insert(influence.first);
    }

    // Each bone that moves a vertex bound where the skeleton binds it, in
    // the mesh's frame. The skeleton holds every bone of the holder's skin.
    const GMatrix frame = SkinBindFrame(other, otherSkin, settings.zUp);
    for (INode* bone : used) {
        const int held = bones.IndexOf(bone);
        if (held < 0) return false;
        const SkeletonBone& b = bones[held];
        if (!AreSameTransform(BoneBindInMeshFrame(otherSkin, bone, frame),
                              BoneBindInMeshFrame(b.skin, bone, SkinBindFrame(b.skinNode, b.skin, settings.zUp))))
            return false;
    }

    // The skeleton's root bones move relative to its builder's node, and the
    // entity plays them relative to its own: the two must stand alike at
    // every key either has.
    IGameNode* builder = bones[0].skinNode;
    KeyTimeList times{0};
    for (IGameNode* chain : {builder, other})
        for (IGameNode* n = chain; n; n = n->GetNodeParent()) CollectTransformKeyTimes(times, n);
    SortUniqueKeyTimes(times);
    for (TimeValue t : times) {
        GMatrix builderFrame = builder->GetWorldTM(t), otherFrame = other->GetWorldTM(t);
        FixMirroredMatrix(builderFrame);
        FixMirroredMatrix(otherFrame);
        if (!AreSameTransform(builderFrame, otherFrame)) return false;
    }
    return true;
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

std::vector<MeshExporter::DifferingInstance> MeshExporter::DifferencesFromHolder(const CStr& mesh, IGameNode* holder,
                                                                                 IGameNode* other,
                                                                                 const HeldMesh& held) const {
    const NodeInfo* holderInfo = FindNodeInfo(holder);
    const NodeInfo* otherInfo = FindNodeInfo(other);
    if (!holderInfo || !otherInfo) return {};
    std::vector<DifferingInstance> differences;

    if (posesDiffering.count(other)) differences.push_back({InstanceDifference::kGeometry, {}, {}});

    // The file holds the geometry as the holder's node places it (its
    // object offset, and its mirror, which the scene document takes out of
    // every node's transform); the other node's transform places it then.
    // Two nodes mirrored on different axes place it alike: the mirror fix
    // negates X for both.
    const ObjectPlacement shownPlacement = ObjectPlacement::InExportAxes(holder, settings.zUp);
    const ObjectPlacement ownPlacement = ObjectPlacement::InExportAxes(other, settings.zUp);
    const bool mirroredOtherwise = shownPlacement.IsMirrored() != ownPlacement.IsMirrored();
    const bool offsetOtherwise = !SameObjectOffset(holder->GetMaxNode(), other->GetMaxNode());
    // An offset that mirrors may make up for a node's mirror.
    if ((mirroredOtherwise || offsetOtherwise) &&
        !AreSameTransform(GMatrix(shownPlacement.Transform()), GMatrix(ownPlacement.Transform()))) {
        if (mirroredOtherwise) differences.push_back({InstanceDifference::kMirror, {}, {}});
        if (offsetOtherwise) differences.push_back({InstanceDifference::kOffset, {}, {}});
    }

    std::vector<CStr> shownMaterials;
    for (const auto& submesh : held.submeshMaterials) shownMaterials.push_back(submesh.second);
    const std::vector<CStr> ownMaterials = OwnSubmeshMaterials(other, held);
    if (ownMaterials != shownMaterials)
        differences.push_back({InstanceDifference::kMaterial, Quoted(shownMaterials), Quoted(ownMaterials)});

    const LodChoice shownLod = ChooseLod(holder), ownLod = ChooseLod(other);
    if (!SameLod(shownLod, ownLod))
        differences.push_back({InstanceDifference::kLod, DescribeLod(shownLod), DescribeLod(ownLod)});

    IGameObject* object = other->GetIGameObject();
    IGameSkin* ownSkin = object && IsSkinned(object, otherInfo->settings) ? object->GetIGameSkin() : nullptr;
    const CStr ownLink = ownSkin ? GetSkeletonFileName(GetSkeletonName(mesh, otherInfo->settings), false) : CStr();
    const CStr& shownLink = held.skeletonLink;
    if (ownLink != shownLink) {
        const CStr none = LoadText(IDS_NONE_SHOWN);
        differences.push_back({InstanceDifference::kSkeleton, shownLink.isNull() ? none : shownLink,
                               ownLink.isNull() ? none : ownLink});
    } else if (ownSkin && !PlaysLinkedSkeleton(GetSkeletonName(mesh, otherInfo->settings), holder, other, ownSkin)) {
        differences.push_back({InstanceDifference::kSkin, shownLink, {}});
    }
    return differences;
}

void MeshExporter::WarnOfSharedMeshFiles() {
    // In the order the nodes are written; a file the export does not write
    // shows nobody anything.
    std::map<IGameNode*, const PlannedMesh*> shownBy;
    for (const PlannedMesh& mesh : plan.meshes)
        if (mesh.IsBuilt())
            for (IGameNode* sharer : mesh.sharers) shownBy.emplace(sharer, &mesh);
    std::vector<SharedMeshFile> sharedMeshFiles;
    for (const MeshNode& entry : plan.meshNodes)
        if (const auto mesh = shownBy.find(entry.node); mesh != shownBy.end())
            sharedMeshFiles.push_back({mesh->second->name, mesh->second->builder, entry.node});
    // The instances that differ in one way from the node one file was
    // written from, in the order the files are written: a line each, with
    // how many and the first few of them.
    struct Group {
        IGameNode* holder = nullptr;
        CStr shown;
        std::vector<CStr> named;
        int count = 0;
    };
    std::vector<CStr> fileOrder;
    std::map<CStr, size_t> fileIndexes;
    for (const PlannedMesh& mesh : plan.meshes) {
        fileIndexes.emplace(mesh.name, fileOrder.size());
        fileOrder.push_back(mesh.name);
    }
    std::map<std::pair<size_t, InstanceDifference>, Group> groups;
    // The nodes of other objects that name a file, by file.
    std::map<size_t, Group> otherObjectGroups;
    auto add = [&](Group& group, IGameNode* holder, const CStr& shown, const CStr& name) {
        group.holder = holder;
        group.shown = shown;
        if (group.named.size() < kNamesPerLine) group.named.push_back(name);
        ++group.count;
    };
    auto quoted = [](IGameNode* node) { return CStr("\"") + node->GetName() + "\""; };
    for (const SharedMeshFile& entry : sharedMeshFiles) {
        // A refused mesh has no file to hold anything; its refusal was told.
        if (refusedMeshes.count(entry.mesh)) continue;
        if (FindBaseObject(entry.holder->GetMaxNode()) == FindBaseObject(entry.other->GetMaxNode())) {
            const auto held = heldMeshes.find(entry.mesh);
            if (held == heldMeshes.end()) continue;
            const size_t fileIndex = fileIndexes.at(entry.mesh);
            for (const DifferingInstance& d : DifferencesFromHolder(entry.mesh, entry.holder, entry.other,
                                                                    held->second)) {
                CStr name = quoted(entry.other);
                if (!d.own.isNull())
                    name.printf(LoadText(IDS_SHARED_MESH_OWN).data(), entry.other->GetName(), d.own.data());
                add(groups[{fileIndex, d.kind}], entry.holder, d.shown, name);
            }
            continue;
        }
        add(otherObjectGroups[fileIndexes.at(entry.mesh)], entry.holder, {}, quoted(entry.other));
    }
    CStr otherObjects;
    for (const auto& [fileIndex, group] : otherObjectGroups) {
        CStr line;
        line.printf(LoadText(group.count == 1 ? IDS_SHARED_MESH_FILE : IDS_SHARED_MESH_FILE_MANY).data(),
                    GetMeshFileName(fileOrder[fileIndex], false).data(), group.holder->GetName(), FirstNamesAndCount(group.named, group.count).data());
        otherObjects += line;
    }

    static const std::map<InstanceDifference, UINT> kLines = {
        {InstanceDifference::kGeometry, IDS_SHARED_MESH_GEOMETRY}, {InstanceDifference::kMirror, IDS_SHARED_MESH_MIRROR},
        {InstanceDifference::kOffset, IDS_SHARED_MESH_OFFSET},     {InstanceDifference::kMaterial, IDS_SHARED_MESH_MATERIAL},
        {InstanceDifference::kLod, IDS_SHARED_MESH_LOD},           {InstanceDifference::kSkeleton, IDS_SHARED_MESH_SKELETON},
        {InstanceDifference::kSkin, IDS_SHARED_MESH_SKIN}};
    CStr differingInstances;
    for (const auto& [key, group] : groups) {
        const CStr file = GetMeshFileName(fileOrder[key.first], false);
        CStr count, head, line;
        count.printf(LoadText(IDS_SHARED_MESH_INSTANCES).data(), group.count, group.count == 1 ? "" : "s");
        head.printf(LoadText(kLines.at(key.second)).data(), file.data(), count.data(), group.holder->GetName(),
                    group.shown.data());
        line.printf(LoadText(IDS_SHARED_MESH_NAMED).data(), FirstNamesAndCount(group.named, group.count).data(),
                    LoadText(group.count == 1 ? IDS_SHARED_MESH_ADVICE_ONE : IDS_SHARED_MESH_ADVICE_MANY).data());
        differingInstances += head + line;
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
