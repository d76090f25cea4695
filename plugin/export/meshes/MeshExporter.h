// Turns every mesh of the export's plan into the engine's mesh files, each
// from the node the plan names: the ".mesh.xml" text, then the binary
// ".mesh" through the conversion driver, with one log per conversion. Files
// are written only when every mesh was built (until then each text waits in
// a temporary file, and what its mesh was built from is given back); the
// materials the meshes use join the export's used-material map on the way.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ConversionDriver.h"
#include "ReplacingFile.h"
#include "WriteFailure.h"
#include "ExporterBase.h"
#include "MeshAnimations.h"
#include "ExportPlan.h"
#include "SkeletonBones.h"
#include "VertexNormalTable.h"
#include "point3.h"
#include "strclass.h"

class GMatrix;
class IGameMaterial;
class IGameMorpher;
class IGameMesh;
class IGameNode;
class IGameObject;
class IGameSkin;
class INode;

namespace Tavrel {

struct NodeInfo;
class TextStream;

// For every vertex of the initial pose, the exported vertices made from it.
using VertexMap = std::vector<std::vector<int>>;
// For every exported vertex, in export order, the initial-pose vertex it was
// made from.
using SourceList = std::vector<int>;

struct SubmeshEntry {
    CStr name;
    int index = 0;
    VertexMap vertexMap;
    SourceList sourceList;
};
using SubmeshList = std::vector<SubmeshEntry>;

// An exported vertex moved by a bone (its position in the skeleton the mesh
// links).
struct BoneAssignment {
    int vertex = 0;
    int bone = 0;
    float weight = 0;
};
using BoneAssignmentList = std::vector<BoneAssignment>;

// Includes or excludes a bone's animation; a tree rule covers the bone's
// descendants too.
struct BoneAnimationRule {
    INode* bone = nullptr;
    bool include = true;
    bool tree = false;
};
using BoneAnimationRules = std::vector<BoneAnimationRule>;

// The vertex of the mesh (in object space, the export's axes) nearest to
// `point`, the first of equal distances; -1 for a mesh without vertices.
// `distance` receives the distance to it.
int FindNearestVertex(IGameMesh* mesh, const Point3& point, float& distance);

// A name as it stands inside an XML attribute of the mesh and skeleton texts.
std::string XmlEscapedName(const CStr& name);

// IGame's view of the morpher the node's poses come from (FindNodeMorpher);
// none when it has none.
IGameMorpher* FindMorpher(IGameNode* node, IGameObject* object);

// One built mesh, kept until its files are written.
struct MeshFileRecord {
    CStr meshName;
    CStr meshFilePath;       // mesh directory + mesh name + ".mesh.xml"; empty when only a skeleton is kept
    // The texts in the pieces they were built in (TextStream::TakePieces).
    std::vector<std::string> meshText;
    CStr skeletonName;
    CStr skeletonFilePath;   // skeleton name + ".skeleton.xml"; empty without a skin
    std::vector<std::string> skeletonText;  // empty when another mesh of the export built it
    IGameNode* node = nullptr;
    bool allowTangents = false;  // the mesh has texture vertices
};

// The generated levels of detail a node's mesh gets, from the node's
// settings and the scene's; none when a value cannot be used, and then each
// such value, "numLodLevels=two, not a number", and whether it is the node's
// (else the scene's).
struct LodChoice {
    std::uint16_t levelCount = 0;
    float distanceStep = 0;
    bool byPercent = false;
    float percent = 0;
    std::uint32_t vertexCount = 0;
    struct Unusable {
        CStr setting;
        bool ofNode = false;
    };
    std::vector<Unusable> unusable;
};

class MeshExporter : public ExporterBase {
public:
    using NodeInfoMap = std::map<INode*, NodeInfo*>;
    using MaterialMap = std::map<CStr, IGameMaterial*>;

    MeshExporter(const ExportSettings& settings, IGameScene* scene, Interface* hostInterface,
                 const KeyedValues& sceneSettings, const NodeInfoMap& nodeInfos, const ExportPlan& plan);

    // False when building failed: then no mesh or skeleton file is written.
    bool Export(MaterialMap& usedMaterials);
    // False after an exception, which has been shown to the user. The
    // records keep their texts.
    bool BuildMeshes(std::vector<MeshFileRecord>& records, MaterialMap& usedMaterials) {
        return BuildMeshes(records, usedMaterials, nullptr);
    }

    LodChoice ChooseLod(IGameNode* node) const;
    // What the conversion driver gets for a record's skeleton and mesh text.
    ConversionOptions SkeletonConversionOptions(const MeshFileRecord& record) const;
    ConversionOptions MeshConversionOptions(const MeshFileRecord& record) const;
    // `text`: where the text lies, when not at the record's path.
    void ConvertSkeleton(const MeshFileRecord& record, const CStr& text = CStr());
    void ConvertMesh(const MeshFileRecord& record, const CStr& text = CStr());

    // The mesh text (MeshTextWriter.cpp).
    void WriteMeshHeader(TextStream& out);
    // False, with nothing written, when no face has the material.
    bool WriteSubmesh(TextStream& out, IGameNode* node, IGameMesh* mesh, IGameSkin* skin, IGameMaterial* material,
                      const CStr& materialName, bool mirrored, VertexMap& vertexMap, SourceList& sourceList);
    void WriteMeshFooter(TextStream& out, const SubmeshList& submeshes, IGameMesh* mesh, IGameNode* node,
                         bool morphMode, bool morphOnly, const CStr& skeletonLinkName, float vertexSampleInterval);

    // The skeleton (SkeletonWriter.cpp): a submesh's bone assignments, the
    // skeleton text with its bones' initial pose and hierarchy, and one
    // skeleton animation per note-key pair of the skin.
    void WriteBoneAssignments(IGameNode* node, TextStream& out, IGameSkin* skin, IGameMesh* mesh,
                              const VertexMap& vertexMap);
    static void AddBoneAssignment(BoneAssignmentList& list, int vertex, int bone, float weight);
    // `node` and `skin` build the skeleton of `bones`: their note track gives
    // its animations, and its root bones move relative to `node`.
    void WriteSkeleton(TextStream& out, IGameNode* node, IGameSkin* skin, const SkeletonBones& bones,
                       float sampleInterval);
    // The skeleton text, or, when a bone's transform in it is not finite,
    // false with `out` empty and the user told which bone of which skin.
    bool BuildSkeleton(TextStream& out, IGameNode* node, IGameSkin* skin, const SkeletonBones& bones,
                       float sampleInterval, const CStr& skeletonLinkName);
    // False, with the user told which bone and vertex, when a weight of the
    // skin is not finite: the mesh does not link the skeleton then.
    bool SkinWeightsAreFinite(IGameNode* node, IGameSkin* skin, const CStr& skeletonLinkName);
    void WriteSkeletonAnimations(TextStream& out, IGameNode* node, IGameSkin* skin, const SkeletonBones& bones,
                                 float sampleInterval, const std::vector<GMatrix>& boneMatrices);
    static bool IsBoneAnimationIncluded(const BoneAnimationRules& rules, INode* bone);

    // Vertex animations (VertexAnimationWriter.cpp): the morpher's targets
    // as poses with their pose animations, or sampled morph animations.
    void WritePoses(TextStream& out, IGameMorpher* morpher, IGameMesh* mesh, IGameNode* node,
                    const SubmeshList& submeshes, float sampleInterval);
    void WriteMorphAnimations(TextStream& out, IGameNode* node, const SubmeshList& submeshes, bool morphOnly,
                              float sampleInterval);

    // Files of this export that could not be written in full (texts that
    // could not be opened or written, binary files the conversion could not
    // make), each with its cause, in the order found, for the export's warning.
    const std::vector<UnwrittenFile>& UnwrittenFiles() const { return unwrittenFiles; }
    // A mesh or skeleton was refused, or a mesh written without its
    // skeleton, and the user told why: the export is not whole.
    bool RefusedAny() const { return refusedAny; }
    // The files of the meshes and skeletons left out on purpose, each with
    // the cause its message gave, in the order left out. A shared skeleton one
    // mesh left out, a later one may write.
    const std::vector<UnwrittenFile>& LeftOutFiles() const { return leftOutFiles; }

private:
    // A node that names a mesh file another node's geometry was written to
    // (the holder), in building order.
    struct SharedMeshFile {
        CStr mesh;
        IGameNode* holder = nullptr;
        IGameNode* other = nullptr;
    };
    // What each mesh built holds besides its geometry: each submesh's
    // material name with its sub-material's index (-1 for a node material
    // that is no multi-material), and the skeleton it links.
    struct HeldMesh {
        std::vector<std::pair<int, CStr>> submeshMaterials;
        CStr skeletonLink;
    };

    // Builds the planned mesh into `records`.
    void BuildMesh(const PlannedMesh& planned, std::vector<MeshFileRecord>& records, MaterialMap& usedMaterials,
                   TextStream& meshStream, TextStream& skeletonStream);
    const NodeInfo* FindNodeInfo(IGameNode* node) const;
    // Names each mesh that shares a skeleton and what it changes or misses.
    void WarnOfSharedSkeletons();
    // Whether a mesh that is written links the skeleton: a skeleton whose
    // builder's mesh was refused is written only then.
    bool IsLinkedByWrittenMesh(const CStr& skeletonName) const;
    CStr MeshTextPath(const CStr& meshName) const;
    CStr SkeletonTextPath(const CStr& skeletonName) const;
    // The text and the binary file of `textPath` that the settings ask for,
    // recorded as left out, each with the cause its message gave.
    void LeaveOut(const CStr& textPath, const CStr& why);
    // Once every mesh is built, what is left of IGame's copies of the meshes
    // (the skinned ones, whose skins the plan's skeletons read) and of the
    // initial poses is not needed again, and the conversions that follow need
    // the memory: the node records keep their settings and modifier states.
    void ReleaseBuildData();
    // What the planned mesh was built from is given back once it is built:
    // its normals, its initial pose (its instances' poses were compared with
    // it then) and IGame's copy, unless its skin serves the plan's skeletons.
    void ReleaseBuiltMesh(const PlannedMesh& planned);
    // A text of a record that reached a file in full: while meshes are built
    // a temporary file beside the record's path, `unkept`, which removes it
    // unless it is put in the path's place; then, with text output on, the
    // record's path, else still the temporary file, removed once it was
    // converted (an earlier file at the record's path is not the export's to
    // replace then).
    struct WrittenText {
        bool written = false;
        CStr path;
        std::unique_ptr<ReplacingFile> unkept;
    };
    struct WrittenTexts {
        WrittenText mesh;
        WrittenText skeleton;
    };
    // With `held`, each record's texts go to temporary files as soon as it is
    // built (one WrittenTexts per record), and the record keeps none.
    bool BuildMeshes(std::vector<MeshFileRecord>& records, MaterialMap& usedMaterials,
                     std::vector<WrittenTexts>* held);
    // Writes the record's texts to temporary files and frees them.
    WrittenTexts HoldTexts(MeshFileRecord& record);
    WrittenText HoldText(const CStr& path, std::vector<std::string>& text);
    // Once every mesh is built: with text output on, each held text takes
    // its path's place.
    void KeepText(WrittenText& text, const CStr& path);
    // Converts the mesh text that was written, then drops the texts unless
    // text output is on.
    void ConvertAndTidy(const MeshFileRecord& record, WrittenTexts& written);
    // True when the binary file was written.
    bool Convert(const ConversionOptions& options);
    // The record links a skeleton whose file the engine would read (the
    // binary with binary output on, else the text) was not written.
    bool LinksUnwrittenSkeleton(const MeshFileRecord& record) const;
    // Names every binary mesh written without the skeleton its text links.
    void WarnOfUnlinkedMeshes();
    void ShowBuildFailure(const char* text);
    // Tells the user that the node's mesh is not written, as a number of it is
    // not finite or spans more than the engine can bound; its files (and a
    // skeleton only it links) are left out.
    // `cause`: IDS_MESH_NOT_FINITE, or IDS_MESH_BOX_TOO_LARGE for a box
    // the engine cannot hold.
    void RefuseMesh(IGameNode* node, const CStr& meshFilePath, UINT cause);
    // Names every mesh whose skin leaves vertices without weights, and how
    // many, once the meshes are written: those whose files reached the disk.
    void WarnOfUnweightedVertices();
    // Names every clip left out of a skeleton or mesh that was built, and why.
    void WarnOfLeftOutClips();
    // Names what of the clips set up was written otherwise: note tracks
    // without clips, clip settings not used as written and adjustments,
    // morphers left out of poses, and clips of one name and two lengths.
    void WarnOfClipChanges();
    // Notes every vertex clip of the mesh just built whose skeleton clip of
    // the same name has another length.
    void CompareClipLengths(const CStr& meshName, const CStr& skeletonLinkName, bool morphMode);
    // Names every mesh file that two nodes of different objects would both
    // write, the node whose geometry it holds and the one shown with it; and
    // every instance that shares a mesh file and differs from its holder in
    // geometry, material, levels of detail or skeleton, with what the engine
    // shows instead (SharedMeshes.cpp).
    void WarnOfSharedMeshFiles();
    // How an instance that shares a mesh file differs from the node the
    // file was written from, in the order the warning lists them; with the
    // words of what the engine shows and of the instance's own, where the
    // line gives them.
    enum class InstanceDifference { kGeometry, kMirror, kOffset, kMaterial, kLod, kSkeleton, kSkin };
    struct DifferingInstance {
        InstanceDifference kind;
        CStr shown;
        CStr own;
    };
    std::vector<DifferingInstance> DifferencesFromHolder(const CStr& mesh, IGameNode* holder, IGameNode* other,
                                                         const HeldMesh& held) const;
    // The instance's skin moves it as the skeleton the shared file links
    // moves the holder's: the same bones, bound alike, its node where the
    // skeleton's builder stands.
    bool PlaysLinkedSkeleton(const CStr& skeletonName, IGameNode* holder, IGameNode* other,
                             IGameSkin* otherSkin) const;
    // The material names the node's own mesh would give the holder's submeshes.
    std::vector<CStr> OwnSubmeshMaterials(IGameNode* node, const HeldMesh& held) const;
    CStr DescribeLod(const LodChoice& lod) const;
    // Tells the user that the skeleton is not written (IDS_SKELETON_NOT_WRITTEN),
    // or not linked by the node's mesh (IDS_SKELETON_NOT_LINKED), and why:
    // `what` of `bone` in the node's skin is not finite (IDS_SKELETON_NOT_FINITE)
    // or flattens space (IDS_SKELETON_FLATTENS_SPACE, for a bone without
    // children IDS_SKELETON_LEAF_FLATTENS_SPACE), or the skin's own
    // transform cannot be undone (IDS_SKELETON_SKIN_TRANSFORM, `bone` and
    // `what` unused).
    void RefuseSkeleton(IGameNode* node, const CStr& bone, const CStr& what, const CStr& skeletonLinkName,
                        UINT cause, UINT statement);

    // The box of the positions the mesh being built writes (WriteSubmesh),
    // in the floats the engine keeps it in.
    struct WrittenBox {
        void Add(const std::array<float, 3>& position);
        // Its size and centre are finite floats: the engine can bound and
        // show the mesh. An empty box holds nothing to bound.
        bool IsHeldByEngine() const;
        std::array<float, 3> minimum{}, maximum{};
        bool empty = true;
    };
    // Thrown by BuildMesh for a mesh whose box the engine cannot hold.
    struct UnboundedMesh {};
    WrittenBox writtenBox;
    const NodeInfoMap& nodeInfos;
    const ExportPlan& plan;
    // Meshes not written for a number that is not finite.
    std::set<CStr> refusedMeshes;
    // The instances whose modifiers shape them otherwise than the node their
    // mesh file was built from, found while its initial pose was at hand.
    std::set<IGameNode*> posesDiffering;
    // Whether `other`, an instance of the holder's object, has another
    // initial pose than the holder's, which must still be read.
    bool PoseDiffersFromHolder(IGameNode* holder, IGameNode* other) const;
    std::map<CStr, HeldMesh> heldMeshes;
    // Where the host shows the skinned mesh being built at time 0, for one
    // written without its skeleton: its positions and normals are written
    // from these, not from the initial pose. Empty for every other mesh.
    void ReadSkinnedPose(IGameNode* node, IGameSkin* skin);
    std::vector<Point3> skinnedPoseVertices;
    VertexNormalTable skinnedPoseNormals;
    // The bones the skinned mesh being built assigns its vertices to; none
    // when it links no skeleton.
    const SkeletonBones* linkedBones = nullptr;
    // Skeletons not written for a number of their own that is not finite;
    // the meshes that link them are written without skeleton.
    std::set<CStr> refusedSkeletons;
    std::vector<UnwrittenFile> unwrittenFiles;
    std::vector<UnwrittenFile> leftOutFiles;
    // By skeleton text path, whether the skeleton's file the engine reads
    // was written; set by the mesh that built it, before the meshes that
    // link it are converted.
    std::map<CStr, bool> writtenSkeletons;
    // The binary meshes written without their skeleton link, each with the
    // skeleton it would link.
    std::vector<std::pair<CStr, CStr>> unlinkedMeshes;
    // Per vertex of the skinned mesh being built, whether it is written
    // without any weight; set by WriteBoneAssignments.
    std::vector<bool> unweightedVertices;
    // The skinned meshes written with vertices without weights, in building
    // order, for the warning once every mesh is built.
    struct UnweightedMesh {
        CStr mesh;
        CStr node;
        int unweighted = 0;
        int vertices = 0;
    };
    std::vector<UnweightedMesh> unweightedMeshes;
    // What became of the clips of the skeletons and meshes built, in
    // building order; a skeleton or mesh that is not written takes its own
    // with it.
    ClipNotes clipNotes;
    // The clips written, with their lengths: of each skeleton by its link
    // name, of the one being built, and of the mesh being built.
    using ClipLengths = std::vector<std::pair<CStr, float>>;
    std::map<CStr, ClipLengths> skeletonClips;
    ClipLengths builtSkeletonClips;
    ClipLengths vertexClips;
    std::vector<ClipLengthsDiffer> clipLengthsDiffer;
    bool refusedAny = false;
};

}  // namespace Tavrel
