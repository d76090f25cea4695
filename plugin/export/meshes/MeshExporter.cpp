#include "MeshExporter.h"

#include <OgreException.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "IGame/IGame.h"
#include "InitialPose.h"
#include "MeshAnimations.h"
#include "NodeInfo.h"
#include "ObjectPlacement.h"
#include "TextFile.h"
#include "TextStream.h"
#include "WrittenNumbers.h"
#include "ExportNames.h"
#include "export_settings.h"
#include "keyed_values.h"
#include "lod_values.h"
#include "number_text.h"
#include "path_helpers.h"
#include "text_helpers.h"
#include "vocabulary.h"
#include "messages.h"
#include "node_lookups.h"
#include "resource.h"
#include "interface.h"
#include "windows.h"

namespace Tavrel {

namespace {

// A copy of the string-table text, so that two texts can be held at once.
CStr LoadText(UINT id) { return CStr(LoadResourceString(id)); }

float Seconds(TimeValue t) { return static_cast<float>(static_cast<double>(t) / TIME_TICKSPERSEC); }

// The fields every conversion of this exporter shares; `path` names the text
// file, whose last extension is dropped for the binary file.
ConversionOptions BaseConversionOptions(const CStr& path, const ExportSettings& settings) {
    ConversionOptions options;
    options.sourcePath = path.str();
    const CStr destination = RemoveFileExtension(path);
    options.destinationPath = destination.str();
    options.sourceKind = GetFileExtension(path, false).toLower().str();
    options.destinationKind = GetFileExtension(destination, false).toLower().str();
    options.logFilePath = GetConversionLogPath(destination, settings.logPath).str();
    options.askQuestions = false;
    options.extremePointCount = 0;
    options.tangentElementSemantic = 9;
    options.optimiseSkeletonAnimations = true;
    options.silent = false;
    options.endianMode = settings.endian;
    return options;
}

// A level-of-detail value with the settings it is decoded from: the node's
// when the node has one of its keys, else the scene's.
struct LodValue {
    const ExportSettings& from;
    const KeyedValues& texts;
    CStr key;
    bool ofNode;
};

// The distances of the levels are the running sum of the step. The binary
// mesh holds each distance squared, in a float, which the engine reads back
// as infinite from about 1.8e19 on.
bool AreLodDistancesFinite(float step, unsigned levels) {
    float distance = 0.0f;
    for (unsigned i = 0; i < levels; ++i) {
        distance += step;
        if (!std::isfinite(distance * distance)) return false;
    }
    return true;
}

}  // namespace

void MeshExporter::WrittenBox::Add(const std::array<float, 3>& position) {
    for (int axis = 0; axis < 3; ++axis) {
        minimum[axis] = empty ? position[axis] : std::min(minimum[axis], position[axis]);
        maximum[axis] = empty ? position[axis] : std::max(maximum[axis], position[axis]);
    }
    empty = false;
}

bool MeshExporter::WrittenBox::IsHeldByEngine() const {
    // The engine keeps a box's corners in floats and works out its size and
    // its centre as floats: both must be finite.
    for (int axis = 0; axis < 3 && !empty; ++axis) {
        const float size = maximum[axis] - minimum[axis];
        const float centre = (maximum[axis] + minimum[axis]) * 0.5f;
        if (!std::isfinite(size) || !std::isfinite(centre)) return false;
    }
    return true;
}

MeshExporter::MeshExporter(const ExportSettings& settings, IGameScene* scene, Interface* hostInterface,
                           const KeyedValues& sceneSettings, const NodeInfoMap& nodeInfos, const ExportPlan& plan)
    : ExporterBase(settings, scene, hostInterface, sceneSettings), nodeInfos(nodeInfos), plan(plan) {
    // What the plan leaves out is left out on purpose, and the export is not
    // whole.
    leftOutFiles = plan.LeftOutFiles();
    refusedAny = !leftOutFiles.empty();
}

bool MeshExporter::Export(MaterialMap& usedMaterials) {
    std::vector<MeshFileRecord> records;
    // Each text waits in a temporary file from when its mesh is built, so
    // that no mesh holds its text in memory until the last one is built, and
    // none reaches its path when building fails.
    std::vector<WrittenTexts> written;
    if (!BuildMeshes(records, usedMaterials, &written)) return false;
    WarnOfLeftOutClips();
    WarnOfClipChanges();
    WarnOfSharedMeshFiles();
    WarnOfSharedSkeletons();
    ReleaseBuildData();
    // A skeleton whose builder's mesh was refused is written only where a
    // written mesh links it; its temporary text goes with its record.
    for (size_t i = records.size(); i-- > 0;)
        if (records[i].meshFilePath.isNull() && !IsLinkedByWrittenMesh(records[i].skeletonName)) {
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            written.erase(written.begin() + static_cast<std::ptrdiff_t>(i));
        }
    // Every text is in its file before the first conversion: a conversion
    // holds the whole parsed document of one text, many times the text's
    // size.
    for (size_t i = 0; i < records.size(); ++i) {
        KeepText(written[i].mesh, records[i].meshFilePath);
        if (!written[i].skeleton.path.isNull()) {
            KeepText(written[i].skeleton, records[i].skeletonFilePath);
            writtenSkeletons[records[i].skeletonFilePath] = written[i].skeleton.written;
        }
    }
    // A skeleton is converted before the first mesh that links it, which
    // may be built before the skeleton's builder, so that the mesh links
    // only what was written.
    std::map<CStr, size_t> skeletonBuiltBy;
    for (size_t i = 0; i < records.size(); ++i)
        if (written[i].skeleton.written) skeletonBuiltBy.emplace(records[i].skeletonName, i);
    for (size_t i = 0; i < records.size(); ++i) {
        const auto builder = settings.exportBinaryMesh ? skeletonBuiltBy.find(records[i].skeletonName)
                                                       : skeletonBuiltBy.end();
        if (builder != skeletonBuiltBy.end()) {
            ConvertSkeleton(records[builder->second], written[builder->second].skeleton.path);
            skeletonBuiltBy.erase(builder);
        }
        ConvertAndTidy(records[i], written[i]);
    }
    WarnOfUnweightedVertices();
    WarnOfUnlinkedMeshes();
    return true;
}

void MeshExporter::ReleaseBuildData() {
    skinnedPoseVertices = std::vector<Point3>();
    skinnedPoseNormals = VertexNormalTable();
    for (const MeshNode& entry : plan.meshNodes) {
        IGameNode* node = entry.node;
        auto found = nodeInfos.find(node->GetMaxNode());
        if (found != nodeInfos.end() && found->second) {
            found->second->initialPoseVertices = std::vector<Point3>();
            found->second->normalTable = VertexNormalTable();
        }
        node->ReleaseIGameObject();
    }
}

void MeshExporter::ReleaseBuiltMesh(const PlannedMesh& planned) {
    IGameNode* node = planned.builder;
    NodeInfo* info = nodeInfos.at(node->GetMaxNode());
    for (IGameNode* sharer : planned.sharers)
        if (PoseDiffersFromHolder(node, sharer)) posesDiffering.insert(sharer);
    info->initialPoseVertices = std::vector<Point3>();
    info->normalTable = VertexNormalTable();
    // A skin's bones are read from IGame's copy by every mesh that links its
    // skeleton.
    if (!node->GetIGameObject()->GetIGameSkin()) node->ReleaseIGameObject();
}

MeshExporter::WrittenTexts MeshExporter::HoldTexts(MeshFileRecord& record) {
    WrittenTexts written;
    // A skeleton whose builder's mesh was refused has no mesh text.
    if (!record.meshFilePath.isNull()) written.mesh = HoldText(record.meshFilePath, record.meshText);
    if (!record.skeletonFilePath.isNull() && !record.skeletonText.empty())
        written.skeleton = HoldText(record.skeletonFilePath, record.skeletonText);
    return written;
}

MeshExporter::WrittenText MeshExporter::HoldText(const CStr& path, std::vector<std::string>& text) {
    // A text that did not reach its file in full is not converted, and is
    // named in the export's warning. Its path is set once it was tried.
    WrittenText written;
    written.path = path;
    if ((written.unkept = WriteUnkeptTextFile(path, text))) {
        written.written = true;
        written.path = written.unkept->TemporaryPath();
    } else {
        unwrittenFiles.push_back(FailedWrite(path));
    }
    std::vector<std::string>().swap(text);
    return written;
}

void MeshExporter::KeepText(WrittenText& text, const CStr& path) {
    if (!settings.exportTextMesh || !text.written) return;
    text.written = text.unkept->Commit();
    if (!text.written) unwrittenFiles.push_back(FailedWrite(path));
    text.path = path;
    text.unkept.reset();
}

void MeshExporter::ConvertAndTidy(const MeshFileRecord& record, WrittenTexts& written) {
    if (settings.exportBinaryMesh && written.mesh.written) ConvertMesh(record, written.mesh.path);
    written.skeleton.unkept.reset();
    written.mesh.unkept.reset();
}

bool MeshExporter::BuildMeshes(std::vector<MeshFileRecord>& records, MaterialMap& usedMaterials,
                               std::vector<WrittenTexts>* held) {
    if (plan.meshes.empty()) return true;
    // Shared by every mesh of the export; emptied after each one.
    TextStream meshStream;
    TextStream skeletonStream;
    try {
        for (const PlannedMesh& planned : plan.meshes) {
            const size_t recordsBefore = records.size();
            BuildMesh(planned, records, usedMaterials, meshStream, skeletonStream);
            if (held && records.size() > recordsBefore) held->push_back(HoldTexts(records.back()));
            if (planned.IsBuilt()) ReleaseBuiltMesh(planned);
        }
    } catch (const TooManyKeyFrames& e) {
        CStr text;
        if (e.track.isNull())
            text.printf(LoadText(IDS_TOO_MANY_KEY_FRAMES).data(), e.animation.data(), e.node.data(),
                        static_cast<long long>(e.count), static_cast<long long>(e.limit));
        else
            text.printf(LoadText(IDS_TOO_MANY_TRACK_KEY_FRAMES).data(), e.animation.data(), e.node.data(),
                        static_cast<long long>(e.count), e.track.data(), static_cast<long long>(e.limit));
        ShowBuildFailure(text);
        return false;
    } catch (const Ogre::Exception& e) {
        CStr text;
        text.printf(LoadText(IDS_EXPORT_ENGINE_ERROR).data(), e.getFullDescription().c_str());
        ShowBuildFailure(text);
        return false;
    } catch (...) {
        ShowBuildFailure(LoadText(IDS_EXPORT_UNEXPECTED_ERROR));
        return false;
    }
    return true;
}

void MeshExporter::ShowBuildFailure(const char* text) {
    ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

void MeshExporter::WarnOfUnweightedVertices() {
    // The warning says the meshes are written: one whose file did not reach
    // the disk is not among them.
    auto unwritten = [this](const UnweightedMesh& entry) {
        const CStr text = MeshTextPath(entry.mesh);
        return std::any_of(unwrittenFiles.begin(), unwrittenFiles.end(), [&](const UnwrittenFile& file) {
            return file.path == text || file.path == RemoveFileExtension(text);
        });
    };
    unweightedMeshes.erase(std::remove_if(unweightedMeshes.begin(), unweightedMeshes.end(), unwritten),
                           unweightedMeshes.end());
    if (unweightedMeshes.empty()) return;
    CStr list;
    for (const UnweightedMesh& entry : unweightedMeshes) {
        CStr line;
        line.printf(LoadText(IDS_UNWEIGHTED_MESH).data(), entry.mesh.data(), entry.node.data(), entry.unweighted,
                    entry.vertices);
        list += line;
    }
    CStr text;
    text.printf(LoadText(IDS_UNWEIGHTED_VERTICES).data(), list.data());
    ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

void MeshExporter::WarnOfLeftOutClips() {
    const std::vector<LeftOutClip>& leftOutClips = clipNotes.leftOut;
    if (leftOutClips.empty()) return;
    // What each reason says of its clip, and why clips of that reason are
    // left out, said once where any is.
    struct ReasonTexts {
        UINT line;
        UINT why;
    };
    static constexpr ReasonTexts kReasonTexts[] = {
        {IDS_CLIP_NAME_TAKEN, IDS_CLIPS_NAME_TAKEN_WHY},
        {IDS_CLIP_SETTING_NOT_FINITE, IDS_CLIPS_NOT_FINITE_WHY},
        {IDS_CLIP_LENGTH_OVERFLOWS, IDS_CLIPS_LENGTH_OVERFLOWS_WHY},
    };
    bool listed[std::size(kReasonTexts)] = {};
    // A track that two kinds read (a skeleton and the poses of one node)
    // leaves its clips out of both: each is named once.
    std::vector<LeftOutClip> named;
    CStr list;
    for (const LeftOutClip& clip : leftOutClips) {
        if (std::find(named.begin(), named.end(), clip) != named.end()) continue;
        named.push_back(clip);
        const auto reason = static_cast<std::size_t>(clip.reason);
        listed[reason] = true;
        CStr line;
        line.printf(LoadText(kReasonTexts[reason].line).data(), clip.clip.data(), clip.node.data(),
                    FloatToString(Seconds(clip.start)).data(), FloatToString(Seconds(clip.end)).data(),
                    clip.setting.data(), clip.value.data());
        list += line;
    }
    CStr why;
    for (std::size_t reason = 0; reason < std::size(kReasonTexts); ++reason)
        if (listed[reason]) why += LoadText(kReasonTexts[reason].why);
    CStr text;
    text.printf(LoadText(IDS_CLIPS_LEFT_OUT).data(), list.data(), why.data());
    ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

// One warning of the list's lines under the heading `text`; a record that
// two kinds of one node noted alike (a track that a skeleton and poses both
// read) is named once.
template <class Record, class Line>
void WarnOfEach(UINT text, const std::vector<Record>& records, Line line) {
    std::vector<Record> named;
    CStr list;
    for (const Record& record : records) {
        if (std::find(named.begin(), named.end(), record) != named.end()) continue;
        named.push_back(record);
        list += line(record);
    }
    if (list.isNull()) return;
    CStr warning;
    warning.printf(LoadText(text).data(), list.data());
    ShowMessage(warning, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

void MeshExporter::WarnOfClipChanges() {
    WarnOfEach(IDS_NOTE_TRACKS_UNCOUNTED, clipNotes.uncounted, UncountedNoteTrackLine);
    WarnOfEach(IDS_CLIPS_ADJUSTED, clipNotes.adjusted, AdjustedClipLine);
    WarnOfEach(IDS_MORPHERS_LEFT_OUT, clipNotes.leftOutMorphers, LeftOutMorpherLine);
    WarnOfEach(IDS_MORPH_KEYS_MISSED_WARNING, clipNotes.missedWeightKeys, MissedWeightKeysLine);
    WarnOfEach(IDS_CLIP_LENGTHS_DIFFER_WARNING, clipLengthsDiffer, ClipLengthsDifferLine);
}

void MeshExporter::CompareClipLengths(const CStr& meshName, const CStr& skeletonLinkName, bool morphMode) {
    const auto skeleton = skeletonClips.find(skeletonLinkName);
    if (skeletonLinkName.isNull() || skeleton == skeletonClips.end()) return;
    for (const auto& [name, length] : vertexClips)
        for (const auto& [skeletonClip, skeletonLength] : skeleton->second)
            // Compared as the texts write them.
            if (skeletonClip == name && FloatToString(skeletonLength) != FloatToString(length))
                clipLengthsDiffer.push_back({meshName, skeletonLinkName, name, skeletonLength,
                                             CStr(morphMode ? "morph" : "pose"), length});
}

void MeshExporter::RefuseSkeleton(IGameNode* node, const CStr& bone, const CStr& what, const CStr& skeletonLinkName,
                                  UINT cause, UINT statement) {
    CStr why;
    why.printf(LoadResourceString(cause), node->GetName(), bone.data(), what.data());
    CStr text;
    text.printf(LoadResourceString(statement), skeletonLinkName.data(), why.data());
    ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
    // Its files are left out on purpose, and the message says why: they are
    // no files that failed to be written. The export is still incomplete.
    LeaveOut(SkeletonTextPath(RemoveFileExtension(skeletonLinkName)), why);
}

void MeshExporter::RefuseMesh(IGameNode* node, const CStr& meshFilePath, UINT cause) {
    CStr why;
    why.printf(LoadResourceString(cause), node->GetName());
    // Named as the user would look for it: the text when it is kept, else
    // the binary file.
    const CStr named = settings.exportTextMesh ? meshFilePath : RemoveFileExtension(meshFilePath);
    CStr text;
    text.printf(LoadResourceString(IDS_MESH_NOT_WRITTEN), GetFileName(named).data(), why.data());
    ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
    // Left out on purpose, as a refused skeleton is: said once, not listed as
    // a failed write.
    LeaveOut(meshFilePath, why);
}

void MeshExporter::LeaveOut(const CStr& textPath, const CStr& why) {
    refusedAny = true;
    if (settings.exportTextMesh) leftOutFiles.push_back({textPath, why});
    if (settings.exportBinaryMesh) leftOutFiles.push_back({RemoveFileExtension(textPath), why});
}

const NodeInfo* MeshExporter::FindNodeInfo(IGameNode* node) const {
    auto found = nodeInfos.find(node->GetMaxNode());
    return found == nodeInfos.end() ? nullptr : found->second;
}

void MeshExporter::BuildMesh(const PlannedMesh& planned, std::vector<MeshFileRecord>& records,
                             MaterialMap& usedMaterials, TextStream& meshStream, TextStream& skeletonStream) {
    if (!planned.IsBuilt()) return;
    IGameNode* node = planned.builder;
    // The scene pass gave back IGame's copy of an unskinned mesh: it is read
    // again here.
    IGameObject* object = node->GetIGameObject();
    auto* mesh = dynamic_cast<IGameMesh*>(object);
    const KeyedValues& nodeSettings = FindNodeInfo(node)->settings;

    CStr vertexAnimationType;
    nodeSettings.Get(Key::kVertexAnimationType, vertexAnimationType);
    // A mirrored node's geometry, or one under an object offset that turns
    // space inside out, is written with every face's winding reversed.
    const bool mirrored = ObjectPlacement::InExportAxes(node, settings.zUp).ReversesWinding();

    const CStr& meshName = planned.name;
    // Only the node that builds a mesh reads its initial pose (a pose it was
    // given is kept), and gives it back with the other build data.
    if (NodeInfo* record = nodeInfos.at(node->GetMaxNode()); record->initialPoseVertices.empty())
        GetInitialPoseMesh(node->GetMaxNode(), settings.zUp, record->initialPoseVertices, record->normalTable);
    const ClipNotes::Mark clipsBefore = clipNotes.Here();
    vertexClips.clear();
    skinnedPoseVertices.clear();
    skinnedPoseNormals = VertexNormalTable();

    const bool morphOnly = IsMorphOnly(nodeSettings);
    const bool morphMode = morphOnly || EqualsNoCase(vertexAnimationType, Word::VertexAnimationType::kMorph);
    IGameSkin* skin = IsSkinned(object, nodeSettings) ? object->GetIGameSkin() : nullptr;

    float vertexSampleInterval = 0;
    float skeletonSampleInterval = 0;
    GetAnimationSampleIntervals(nodeSettings, vertexSampleInterval, skeletonSampleInterval);

    // A skeleton is built once per name and export, by the mesh the plan
    // names, with the bones of every later mesh it serves. The link is a
    // bare file name, which the engine looks up where it found the mesh: the
    // files go beside the meshes. It is built before the submeshes: a skin
    // that holds a number that is not finite leaves the mesh without skeleton
    // link and bone assignments. A weight is the skin's own: the plan leaves
    // the skeleton to the next mesh that links it.
    CStr skeletonLinkName;
    CStr skeletonFilePath;
    const CStr& skeletonName = planned.skeleton;
    bool skeletonBuiltHere = false;
    // What of the clips a refused mesh takes with it: its own, and the
    // skeleton's unless other meshes link the skeleton it built.
    ClipNotes::Mark refusedClips = clipsBefore;
    linkedBones = nullptr;
    if (skin) {
        skeletonLinkName = GetSkeletonFileName(skeletonName, false);
        skeletonFilePath = SkeletonTextPath(skeletonName);
        const bool weightsFinite = SkinWeightsAreFinite(node, skin, skeletonLinkName);
        const PlannedSkeleton* shared = plan.SkeletonNamed(skeletonName);
        if (shared && shared->builder == node && shared->leftOut.isNull()) {
            skeletonBuiltHere =
                BuildSkeleton(skeletonStream, node, skin, shared->bones, skeletonSampleInterval, skeletonLinkName);
            if (!skeletonBuiltHere) refusedSkeletons.insert(skeletonName);
            if (skeletonBuiltHere && shared->linked.size() > 1) refusedClips = clipNotes.Here();
        }
        const bool served = plan.LinksSkeleton(planned);
        if (served) linkedBones = &shared->bones;
        if (!weightsFinite || refusedSkeletons.count(skeletonName) || !served) {
            // A skin whose weights are not numbers shows nothing to copy.
            if (weightsFinite) ReadSkinnedPose(node, skin);
            linkedBones = nullptr;
            skin = nullptr;
            skeletonLinkName = CStr();
            skeletonFilePath = CStr();
        }
    }

    mesh->InitializeData();
    unweightedVertices.assign(skin ? static_cast<size_t>(std::max(mesh->GetNumberOfVerts(), 0)) : 0, false);
    SubmeshList submeshes;
    writtenBox = WrittenBox();
    UINT refusal = 0;
    try {
        WriteMeshHeader(meshStream);

        // Writes the faces of one material; the submesh keeps its tables only
        // when it got a face.
        HeldMesh held;
        held.skeletonLink = skeletonLinkName;
        auto writeSubmesh = [&](IGameMaterial* material, const CStr& submeshName, int subMaterial) {
            const CStr materialName = GetMaterialName(material, settings.noMaterialName);
            if (IsMaterialExported(materialName, sceneSettings)) usedMaterials.emplace(materialName, material);
            SubmeshEntry entry;
            if (!WriteSubmesh(meshStream, node, mesh, skin, material, materialName, mirrored, entry.vertexMap,
                              entry.sourceList))
                return;
            held.submeshMaterials.emplace_back(subMaterial, materialName);
            entry.name = submeshName;
            entry.index = static_cast<int>(submeshes.size());
            submeshes.push_back(std::move(entry));
        };

        IGameMaterial* material = node->GetNodeMaterial();
        if (material && material->IsMultiType()) {
            // The name carries the sub-material's index, the index counts only
            // the submeshes written.
            for (int i = 0; i < material->GetSubMaterialCount(); ++i)
                writeSubmesh(material->GetSubMaterial(i), meshName + "_" + IntToString(i), i);
        } else {
            writeSubmesh(material, meshName, -1);
        }
        if (!writtenBox.IsHeldByEngine()) throw UnboundedMesh{};
        heldMeshes[meshName] = std::move(held);
        WriteMeshFooter(meshStream, submeshes, mesh, node, morphMode, morphOnly, skeletonLinkName,
                        vertexSampleInterval);
        // Only a mesh that is built is named as written without weights.
        const int unweighted =
            static_cast<int>(std::count(unweightedVertices.begin(), unweightedVertices.end(), true));
        if (unweighted > 0)
            unweightedMeshes.push_back({meshName, CStr(node->GetName()), unweighted, mesh->GetNumberOfVerts()});
    } catch (const NonFiniteNumberInText&) {
        refusal = IDS_MESH_NOT_FINITE;
    } catch (const UnboundedMesh&) {
        refusal = IDS_MESH_BOX_TOO_LARGE;
    }
    if (refusal) {
        // A vertex, normal or key that is not finite once placed and scaled,
        // or a box the engine cannot hold: the mesh is not written. The fault
        // is the mesh's own, not the skeleton's: the skeleton it built is
        // written for the other meshes that link it, and left out when none
        // of them is written.
        meshStream.Clear();
        clipNotes.Rollback(refusedClips);
        RefuseMesh(node, MeshTextPath(meshName), refusal);
        refusedMeshes.insert(meshName);
        if (skeletonBuiltHere) {
            MeshFileRecord record;
            record.skeletonName = skeletonName;
            record.skeletonFilePath = skeletonFilePath;
            record.skeletonText = skeletonStream.TakePieces();
            record.node = node;
            records.push_back(std::move(record));
        }
        return;
    }

    CompareClipLengths(meshName, skeletonLinkName, morphMode);

    MeshFileRecord record;
    record.meshName = meshName;
    record.meshFilePath = MeshTextPath(meshName);
    record.meshText = meshStream.TakePieces();
    record.skeletonName = skeletonName;
    record.skeletonFilePath = skeletonFilePath;
    record.skeletonText = skeletonStream.TakePieces();
    record.node = node;
    record.allowTangents = mesh->GetNumberOfTexVerts() > 0;
    records.push_back(std::move(record));
}

bool MeshExporter::IsLinkedByWrittenMesh(const CStr& skeletonName) const {
    const PlannedSkeleton* skeleton = plan.SkeletonNamed(skeletonName);
    return skeleton && std::any_of(skeleton->linked.begin(), skeleton->linked.end(),
                                   [this](const CStr& mesh) { return !refusedMeshes.count(mesh); });
}

CStr MeshExporter::MeshTextPath(const CStr& meshName) const { return settings.meshPath + GetMeshFileName(meshName, true); }

CStr MeshExporter::SkeletonTextPath(const CStr& skeletonName) const {
    return settings.meshPath + GetSkeletonFileName(skeletonName, true);
}

ConversionOptions MeshExporter::SkeletonConversionOptions(const MeshFileRecord& record) const {
    ConversionOptions options = BaseConversionOptions(record.skeletonFilePath, settings);
    options.withEdgeLists = false;
    options.withTangents = false;
    options.relayoutVertexBuffers = false;
    options.direct3DColourOrder = false;
    options.openGLColourOrder = false;
    return options;
}

LodChoice MeshExporter::ChooseLod(IGameNode* node) const {
    // Only the level-of-detail values have node overrides: a node key that is
    // present, whatever its value, takes the node's decoded value.
    static const KeyedValues kNoSettings;
    const NodeInfo* info = FindNodeInfo(node);
    const KeyedValues& nodeValues = info ? info->settings : kNoSettings;
    ExportSettings nodeSettings;
    nodeSettings.Load(nodeValues);
    auto pick = [&](std::initializer_list<const CStr*> keys) -> LodValue {
        for (const CStr* key : keys)
            if (nodeValues.Has(*key)) return {nodeSettings, nodeValues, *key, true};
        for (const CStr* key : keys)
            if (sceneSettings.Has(*key)) return {settings, sceneSettings, *key, false};
        return {settings, sceneSettings, **keys.begin(), false};
    };

    LodChoice choice;
    CStr generateLod;
    const bool lodOn = nodeValues.Get(Key::kGenerateLod, generateLod) && !generateLod.isNull()
                           ? ParseBool(generateLod)
                           : settings.generateLod;
    const LodValue count = pick({&Key::kNumLodLevels});
    // Without a count (its default is 0) no level is asked for.
    if (!lodOn || (!count.texts.Has(count.key) && count.from.numLodLevels < 1)) return choice;

    const LodValue distance = pick({&Key::kLodDistance});
    const bool byPercent = !pick({&Key::kLodReductionType}).from.lodByVertexCount;
    const LodValue reduction = byPercent ? pick({&Key::kLodPercentReduction, &Key::kLodReductionAmount})
                                         : pick({&Key::kLodVertexReduction, &Key::kLodReductionAmount});
    const float step = distance.from.lodDistance * settings.scale;
    const unsigned levels = static_cast<unsigned>(std::max(count.from.numLodLevels, 0));

    // A value the engine cannot use leaves the mesh without generated
    // levels: each is named with its text, or its default when it has none.
    auto check = [&](const LodValue& value, const CStr& defaultText, auto fault) {
        CStr text = defaultText;
        const bool written = value.texts.Get(value.key, text);
        const LodFault found = fault(text, written);
        if (found != LodFault::None)
            choice.unusable.push_back({value.key + "=" + text + ", " + LodFaultText(found), value.ofNode});
    };
    check(count, CStr(), [](const CStr& text, bool written) {
        return written ? LodCountFault(text) : LodFault::None;
    });
    check(distance, FloatToString(distance.from.lodDistance), [&](const CStr& text, bool written) {
        const LodFault fault = written ? LodDistanceFault(text) : LodFault::None;
        if (fault != LodFault::None || !choice.unusable.empty()) return fault;
        return AreLodDistancesFinite(step, levels) ? LodFault::None : LodFault::TooFar;
    });
    check(reduction, CStr(), [&](const CStr& text, bool written) {
        return written ? LodReductionFault(text, !byPercent) : LodFault::None;
    });
    if (!choice.unusable.empty()) return choice;

    choice.levelCount = static_cast<std::uint16_t>(levels);
    choice.distanceStep = step;
    choice.byPercent = byPercent;
    choice.percent = reduction.from.lodPercentReduction;
    choice.vertexCount = static_cast<std::uint32_t>(reduction.from.lodVertexReduction);
    return choice;
}

ConversionOptions MeshExporter::MeshConversionOptions(const MeshFileRecord& record) const {
    ConversionOptions options = BaseConversionOptions(record.meshFilePath, settings);
    const LodChoice lod = ChooseLod(record.node);
    // The export's warning names each value that left the levels out.
    for (const LodChoice::Unusable& value : lod.unusable) {
        const NodeBeingWritten owner(value.ofNode ? CStr(record.node->GetName()) : CStr());
        NoteLeftOutNumber("LOD levels", ("(" + value.setting + ")").data());
    }
    options.lodLevelCount = lod.levelCount;
    options.lodDistanceStep = lod.distanceStep;
    options.lodReductionByPercent = lod.byPercent && lod.levelCount > 0;
    options.lodReductionPercent = lod.percent;
    options.lodReductionVertexCount = lod.vertexCount;

    options.withEdgeLists = settings.generateEdgeLists;
    options.withTangents = record.allowTangents && settings.generateTangents;
    options.relayoutVertexBuffers = true;
    options.direct3DColourOrder = !settings.openGLColours;
    options.openGLColourOrder = settings.openGLColours;
    return options;
}

void MeshExporter::ConvertSkeleton(const MeshFileRecord& record, const CStr& text) {
    ConversionOptions options = SkeletonConversionOptions(record);
    if (!text.isNull()) options.sourcePath = text.str();
    writtenSkeletons[record.skeletonFilePath] = Convert(options);
}

void MeshExporter::ConvertMesh(const MeshFileRecord& record, const CStr& text) {
    ConversionOptions options = MeshConversionOptions(record);
    if (!text.isNull()) options.sourcePath = text.str();
    // The engine would look for the skeleton in vain.
    options.dropSkeletonLink = LinksUnwrittenSkeleton(record);
    if (Convert(options) && options.dropSkeletonLink)
        unlinkedMeshes.emplace_back(CStr(options.destinationPath),
                                    GetFileName(RemoveFileExtension(record.skeletonFilePath)));
}

bool MeshExporter::LinksUnwrittenSkeleton(const MeshFileRecord& record) const {
    if (record.skeletonFilePath.isNull()) return false;
    const auto found = writtenSkeletons.find(record.skeletonFilePath);
    return found == writtenSkeletons.end() || !found->second;
}

bool MeshExporter::Convert(const ConversionOptions& options) {
    // A conversion that fails ends with its reason in its log; the binary
    // file it could not make is named in the export's warning.
    const ConversionResult result = RunConversion(options);
    const CStr destination(options.destinationPath.c_str()), log(options.logFilePath.c_str());
    if (!result.written) {
        // The engine's words where it refused; the system's reason where the
        // file could not be written; else what the conversion said.
        const CStr cause = !result.engineWords.empty() ? EngineRefusalCause(result.engineWords)
                           : result.writeFailed        ? WriteFailureCause(destination, result.writeError)
                                                       : CStr(result.failure.c_str());
        unwrittenFiles.push_back({destination, cause});
    }
    if (!result.logWritten) unwrittenFiles.push_back({log, WriteFailureCause(log, result.logError)});
    return result.written;
}

void MeshExporter::WarnOfUnlinkedMeshes() {
    if (unlinkedMeshes.empty()) return;
    CStr list;
    for (const auto& [mesh, skeleton] : unlinkedMeshes) {
        CStr line;
        line.printf(LoadText(IDS_UNLINKED_MESH).data(), mesh.data(), skeleton.data());
        list += line;
    }
    CStr text;
    text.printf(LoadText(IDS_UNLINKED_MESHES).data(), list.data());
    ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

void MeshExporter::WarnOfSharedSkeletons() {
    // In the order of the skeletons' names; a line only where both its mesh
    // and its skeleton are written.
    std::vector<const PlannedSkeleton*> skeletons;
    for (const PlannedSkeleton& skeleton : plan.skeletons) skeletons.push_back(&skeleton);
    std::sort(skeletons.begin(), skeletons.end(),
              [](const PlannedSkeleton* a, const PlannedSkeleton* b) { return a->name < b->name; });
    CStr list;
    for (const PlannedSkeleton* skeleton : skeletons) {
        if (!skeleton->leftOut.isNull() || refusedSkeletons.count(skeleton->name) ||
            !IsLinkedByWrittenMesh(skeleton->name))
            continue;
        for (const SkeletonNote& note : skeleton->notes)
            if (!refusedMeshes.count(note.mesh)) list += note.line;
    }
    if (list.isNull()) return;
    CStr text;
    text.printf(LoadResourceString(IDS_SHARED_SKELETONS), list.data());
    ShowMessage(text, LoadResourceCaption(IDS_EXPORT_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

}  // namespace Tavrel
