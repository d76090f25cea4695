// The scale setting multiplies every position, size and distance that the
// export writes. A scale that turns a finite number of the scene into one
// that a float cannot hold would leave "inf" in the documents and the mesh
// texts, so such a setting stops the export in its set-up, before anything
// is written, naming the setting, its value and the first number it breaks.
// Only what truly overflows is refused: a large scale whose products all
// stay finite goes ahead.
#include <cmath>
#include <vector>

#include "IGame/IGame.h"
#include "InitialPose.h"
#include "KeyTimes.h"
#include "NodeInfo.h"
#include "ObjectPlacement.h"
#include "SceneGeometry.h"
#include "TavrelSceneExporter.h"
#include "messages.h"
#include "resource.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// A finite number that the scale makes one that is not.
bool Overflows(float value, float scale) { return std::isfinite(value) && !std::isfinite(value * scale); }

bool Overflows(const Point3& p, float scale) {
    return Overflows(p.x, scale) || Overflows(p.y, scale) || Overflows(p.z, scale);
}

CStr OfNode(const char* what, INode* node) { return CStr(what) + " of \"" + CStr(node->GetName()) + "\""; }

}  // namespace

CStr TavrelSceneExporter::FindNumberBrokenByScale() {
    const float scale = settings.scale;
    if (!std::isfinite(scale)) return CStr("the scale itself");
    if (settings.physicsExportType == ExportSettings::kPhysicsOpal && !std::isfinite(settings.unitsPerMeter))
        return CStr("the physics document's units per meter");
    for (const CStr* key : {&Key::kEnvironmentNear, &Key::kEnvironmentFar}) {
        CStr value;
        if (sceneSettings.Get(*key, value) && Overflows(ParseFloat(value), scale))
            return CStr("the scene setting ") + *key;
    }
    std::vector<NodeReference> references;
    CollectBonesAndReferences(references);
    std::vector<Point3> vertices;
    for (const auto& [hostNode, info] : nodeInfos) {
        IGameNode* node = scene->GetIGameNode(hostNode);
        if (!node || !info) continue;
        // Where the node is written: at the top, under its parent, and in
        // the key frames of its animation, at every key time. A bone that
        // is no scene node moves in its skeleton, whose writer names the
        // bone and the time of a key that is not finite.
        KeyTimeList times{0};
        if (IsSceneNode(node, info->settings))
            CollectTransformKeyTimes(times, node);
        for (const TimeValue t : times) {
            GMatrix world = node->GetWorldTM(t);
            FixMirroredMatrix(world);
            if (Overflows(world.Translation(), scale)) return OfNode("the position", hostNode);
        }
        INode* hostParent = hostNode->GetParentNode();
        IGameNode* parent = hostParent && !hostParent->IsRootNode() ? scene->GetIGameNode(hostParent) : nullptr;
        if (parent && Overflows(GetRelativeTransform(node, parent, 0).Translation(), scale))
            return OfNode("the position", hostNode);
        // The vertices as the mesh text holds them, read one node at a time:
        // no node keeps its pose. A scale of at most 1 makes nothing larger.
        if (!(std::fabs(scale) > 1)) continue;
        vertices.clear();  // an object that is no mesh reads none
        GetInitialPoseVertices(hostNode, settings.zUp, vertices);
        const ObjectPlacement placement = ObjectPlacement::InExportAxes(node, settings.zUp);
        for (const Point3& vertex : vertices)
            if (Overflows(placement.Position(vertex), scale)) return OfNode("a vertex", hostNode);
    }
    return CStr();
}

bool TavrelSceneExporter::CheckScaledNumbers() {
    const CStr broken = FindNumberBrokenByScale();
    if (broken.isNull()) return true;
    CStr value;
    sceneSettings.Get(Key::kScale, value);
    const char* format = LoadResourceString(IDS_SETTING_NOT_FINITE);
    CStr text;
    text.printf(format ? format : "%s %s %s", Key::kScale.data(), value.data(), broken.data());
    ShowExportWarning(text.data());
    return false;
}

}  // namespace Tavrel
