// Vertex animation in the mesh text: the morpher's targets as poses with one
// pose animation per animation (pose mode), or the whole mesh's positions at
// evenly spaced samples (morph mode).
#include <algorithm>
#include <optional>

#include "IGame/IGame.h"
#include "InitialPose.h"
#include "KeyTimes.h"
#include "MeshAnimations.h"
#include "MeshExporter.h"
#include "NodeInfo.h"
#include "ObjectPlacement.h"
#include "TextStream.h"
#include "export_settings.h"
#include "node_lookups.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

struct PoseOffset {
    int vertex = 0;
    Point3 offset;
};

// A morph target that became poses: its channel's weight and the index of
// its first pose (one pose per submesh follows).
struct WrittenTarget {
    Control* weight = nullptr;
    int firstPose = 0;
};

// The first submesh's track as the export's messages name it; every track
// of a vertex animation holds as many key frames as the first.
CStr FirstSubmeshTrackName(const SubmeshList& submeshes) {
    return submeshes.empty() ? CStr() : CStr("submesh ") + IntToString(submeshes.front().index);
}

void WriteAnimationHeader(TextStream& out, const MeshAnimation& animation) {
    out << "\t\t<animation name=\"" << XmlEscapedName(animation.name) << "\" length=\"" << animation.LengthSeconds() << "\">\n"
        << "\t\t\t<tracks>\n";
}

void WriteAnimationFooter(TextStream& out) {
    out << "\t\t\t</tracks>\n"
        << "\t\t</animation>\n";
}

// The sampling time of sample n: the first one for the last when the
// animation copies its first key to its last.
TimeValue SamplingTime(const MeshAnimation& animation, const KeyTimeList& times, size_t n) {
    return animation.copyFirstKeyToLast && n + 1 == times.size() ? times.front() : times[n];
}

float WeightAt(Control* weight, TimeValue t) {
    float value = 0;
    Interval valid = FOREVER;
    weight->GetValue(t, &value, valid);
    return value;
}

// The key times of every channel weight of every morpher of the node's
// stack, sorted: a morph animation samples the whole stack.
KeyTimeList MorphWeightKeyTimes(IGameNode* node) {
    KeyTimeList times;
    IGameObject* object = node->GetIGameObject();
    for (int m = 0; object && m < object->GetNumModifiers(); ++m) {
        IGameModifier* modifier = object->GetIGameModifier(m);
        if (!modifier || modifier->GetModifierType() != IGameModifier::IGAME_MORPHER) continue;
        auto* morpher = static_cast<IGameMorpher*>(modifier);
        for (int i = 0; i < morpher->GetNumberOfMorphTargets(); ++i)
            if (IGameControl* weight = morpher->GetMorphWeight(i))
                CollectControllerKeyTimes(times, weight->GetMaxControl(IGAME_FLOAT));
    }
    SortUniqueKeyTimes(times);
    return times;
}

}  // namespace

IGameMorpher* FindMorpher(IGameNode* node, IGameObject* object) {
    Modifier* chosen = FindNodeMorpher(node->GetMaxNode());
    for (int i = 0; chosen && i < object->GetNumModifiers(); ++i) {
        IGameModifier* modifier = object->GetIGameModifier(i);
        if (modifier && modifier->GetMaxModifier() == chosen &&
            modifier->GetModifierType() == IGameModifier::IGAME_MORPHER)
            return static_cast<IGameMorpher*>(modifier);
    }
    return nullptr;
}

void MeshExporter::WritePoses(TextStream& out, IGameMorpher* morpher, IGameMesh* /*mesh*/, IGameNode* node,
                              const SubmeshList& submeshes, float sampleInterval) {
    if (!morpher || morpher->GetMorphType() != IGameMorpher::MAX_MORPHER_OBJECT) return;
    const NodeInfo* info = FindNodeInfo(node);
    if (!info) return;
    for (const LeftOutMorpher& leftOut : LeftOutMorphers(node->GetMaxNode())) clipNotes.leftOutMorphers.push_back(leftOut);
    const std::vector<Point3>& initial = info->initialPoseVertices;
    // Offsets are differences of positions, placed like the mesh's own.
    const ObjectPlacement placement = ObjectPlacement::InExportAxes(node, settings.zUp);
    const int submeshCount = static_cast<int>(submeshes.size());

    std::vector<WrittenTarget> targets;
    out << "\t<poses>\n";
    for (int i = 0; i < morpher->GetNumberOfMorphTargets(); ++i) {
        IGameNode* target = morpher->GetMorphTarget(i);
        IGameControl* weight = morpher->GetMorphWeight(i);
        Control* weightControl = weight ? weight->GetMaxControl(IGAME_FLOAT) : nullptr;
        IGameObject* object = target ? target->GetIGameObject() : nullptr;
        if (!weightControl || !object || object->GetIGameType() != IGameObject::IGAME_MESH) continue;
        auto* targetMesh = static_cast<IGameMesh*>(object);
        targetMesh->InitializeData();
        // Pose indices count only the targets written, so every reference
        // names its own pose.
        targets.push_back({weightControl, static_cast<int>(targets.size()) * submeshCount});
        for (const SubmeshEntry& entry : submeshes) {
            const int n = std::min(targetMesh->GetNumberOfVerts(), static_cast<int>(initial.size()));
            std::vector<PoseOffset> offsets;
            for (int j = 0; j < n && j < static_cast<int>(entry.vertexMap.size()); ++j) {
                const std::vector<int>& exported = entry.vertexMap[static_cast<size_t>(j)];
                if (exported.empty()) continue;
                const Point3 offset = (targetMesh->GetVertex(j, true) - initial[static_cast<size_t>(j)]) * settings.scale;
                if (offset == Point3(0, 0, 0)) continue;
                for (int e : exported) offsets.push_back({e, placement.Direction(offset)});
            }
            CStr name(target->GetName());
            if (submeshCount > 1) name = name + "_" + IntToString(entry.index);
            out << "\t\t<pose target=\"submesh\" index=\"" << entry.index << "\" name=\"" << XmlEscapedName(name)
                << "\">\n";
            for (const PoseOffset& p : offsets)
                out << "\t\t\t<poseoffset index=\"" << p.vertex << "\" x=\"" << p.offset.x << "\" y=\"" << p.offset.y
                    << "\" z=\"" << p.offset.z << "\" />\n";
            out << "\t\t</pose>\n";
        }
    }
    out << "\t</poses>\n";

    out << "\t<animations>\n";
    for (const MeshAnimation& animation :
         CollectMeshAnimations(morpher->GetMaxModifier(), node, hostInterface, sampleInterval, clipNotes)) {
        KeyTimeList times;
        if (animation.sampleInterval > 0) {
            CheckKeyFrameCount(animation, node, SampleCount(animation.sampleInterval, animation.start, animation.end),
                               static_cast<std::int64_t>(submeshes.size()), FirstSubmeshTrackName(submeshes));
            times = SampleTimes(animation, animation.sampleInterval);
        } else {
            KeyTimeList keys;
            for (const WrittenTarget& target : targets) CollectControllerKeyTimes(keys, target.weight);
            SortUniqueKeyTimes(keys);
            ClipKeyTimes(keys, times, animation.start, animation.end);
            // The weights at the animation's start and end, wherever their
            // keys lie: the engine holds the first key frame before it.
            if (times.empty() || times.front() != animation.start) times.insert(times.begin(), animation.start);
            EndKeyTimesAt(times, animation.end);
            CheckKeyFrameCount(animation, node, static_cast<std::int64_t>(times.size()), submeshes.empty() ? 0 : 1,
                               FirstSubmeshTrackName(submeshes));
        }
        vertexClips.push_back({animation.name, animation.LengthSeconds()});
        WriteAnimationHeader(out, animation);
        for (const SubmeshEntry& entry : submeshes) {
            out << "\t\t\t\t<track target=\"submesh\" index=\"" << entry.index << "\" type=\"pose\">\n"
                << "\t\t\t\t\t<keyframes>\n";
            // A key frame without pose references, where every weight is 0,
            // shows the mesh as it is; left out, the engine would blend the
            // poses of the key frames around it over that time instead.
            for (size_t n = 0; n < times.size(); ++n) {
                const TimeValue sampled = SamplingTime(animation, times, n);
                out << "\t\t\t\t\t\t<keyframe time=\"" << animation.KeyTime(times[n]) << "\">\n";
                for (const WrittenTarget& target : targets) {
                    const float w = WeightAt(target.weight, sampled);
                    if (!(w > 0)) continue;
                    out << "\t\t\t\t\t\t\t<poseref poseindex=\"" << target.firstPose + entry.index
                        << "\" influence=\"" << w / 100 << "\" />\n";
                }
                out << "\t\t\t\t\t\t</keyframe>\n";
            }
            out << "\t\t\t\t\t</keyframes>\n"
                << "\t\t\t\t</track>\n";
        }
        WriteAnimationFooter(out);
    }
    out << "\t</animations>\n";
}

void MeshExporter::WriteMorphAnimations(TextStream& out, IGameNode* node, const SubmeshList& submeshes,
                                        bool morphOnly, float sampleInterval) {
    INode* host = node->GetMaxNode();
    const ObjectPlacement placement = ObjectPlacement::InExportAxes(node, settings.zUp);
    const KeyTimeList weightKeys = MorphWeightKeyTimes(node);
    out << "\t<animations>\n";
    for (const MeshAnimation& animation :
         CollectMeshAnimations(host->GetObjectRef(), node, hostInterface, sampleInterval, clipNotes)) {
        // Morph animations always sample.
        const float interval = animation.sampleInterval > 0 ? animation.sampleInterval : sampleInterval;
        CheckKeyFrameCount(animation, node, SampleCount(interval, animation.start, animation.end),
                           static_cast<std::int64_t>(submeshes.size()), FirstSubmeshTrackName(submeshes));
        const KeyTimeList times = SampleTimes(animation, interval);
        if (std::optional<MissedWeightKeys> missed = FindMissedWeightKeys(animation, times, weightKeys, host))
            clipNotes.missedWeightKeys.push_back(*missed);
        std::vector<std::vector<Point3>> positions(times.size());
        for (size_t n = 0; n < times.size(); ++n) {
            const TimeValue sampled = SamplingTime(animation, times, n);
            if (morphOnly) ReadMeshVertices(positions[n], host->EvalWorldState(sampled).obj, sampled, settings.zUp, nullptr);
            else GetUnskinnedVertices(host, sampled, settings.zUp, positions[n]);
        }
        vertexClips.push_back({animation.name, animation.LengthSeconds()});
        WriteAnimationHeader(out, animation);
        for (const SubmeshEntry& entry : submeshes) {
            out << "\t\t\t\t<track target=\"submesh\" index=\"" << entry.index << "\" type=\"morph\">\n"
                << "\t\t\t\t\t<keyframes>\n";
            const int highest = entry.sourceList.empty()
                                    ? -1
                                    : *std::max_element(entry.sourceList.begin(), entry.sourceList.end());
            for (size_t n = 0; n < times.size(); ++n) {
                // A sample whose mesh lacks a vertex the submesh was made
                // from (the topology changed) is left out whole.
                if (highest >= static_cast<int>(positions[n].size())) continue;
                out << "\t\t\t\t\t\t<keyframe time=\"" << animation.KeyTime(times[n]) << "\">\n";
                for (int source : entry.sourceList) {
                    const Point3 p = placement.Position(positions[n][static_cast<size_t>(source)]) * settings.scale;
                    out << "\t\t\t\t\t\t\t<position x=\"" << p.x << "\" y=\"" << p.y << "\" z=\"" << p.z << "\" />\n";
                }
                out << "\t\t\t\t\t\t</keyframe>\n";
            }
            out << "\t\t\t\t\t</keyframes>\n"
                << "\t\t\t\t</track>\n";
        }
        WriteAnimationFooter(out);
    }
    out << "\t</animations>\n";
}

}  // namespace Tavrel
