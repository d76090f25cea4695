// Nodes the engine cannot show as the host does. The host places a node by
// its local matrix times its parent's, so a node turned under a parent that
// is scaled unevenly is sheared. The engine's scene nodes keep a scale and a
// rotation apart: a node's scale in the world is its parents' scales times
// its own, axis by axis, and its rotation their rotations and its own, so it
// can show no shear. Each written node's frame is composed here as the
// engine composes it, and every mesh node whose box the engine shows
// elsewhere than the host is named.
#include <algorithm>
#include <cmath>
#include <map>

#include "IGame/IGame.h"
#include "ObjectPlacement.h"
#include "SceneGeometry.h"
#include "TavrelSceneExporter.h"
#include "messages.h"
#include "resource.h"
#include "text_helpers.h"

namespace Tavrel {

namespace {

// Of the farthest corner of the box from the node's origin: rounding alone
// stays far below it.
constexpr float kShownOffRatio = 1e-3f;

bool IsUneven(const Point3& scale) {
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const float smallest = std::min({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return largest - smallest > kShownOffRatio * largest;
}

}  // namespace

void TavrelSceneExporter::NoteShearedNode(IGameNode* node, IGameObject* object, const GMatrix& world,
                                          const GMatrix& local, bool placed) {
    IGameNode* under = parentNodes.empty() ? nullptr : parentNodes.back();
    const auto parentFrame = under ? engineFrames.find(under) : engineFrames.end();
    const EngineFrame parent = parentFrame != engineFrames.end() ? parentFrame->second : EngineFrame();

    // A node without a placement of its own (a model's root) is placed by
    // its instances: its frame is the host's.
    const GMatrix& own = placed ? local : world;
    const Point3 scale = ScaleOf(own);
    Matrix3 turn(1);
    RotationOf(own).MakeMatrix(turn);
    EngineFrame frame;
    frame.scale = placed ? Point3(scale.x * parent.scale.x, scale.y * parent.scale.y, scale.z * parent.scale.z) : scale;
    frame.rotation = placed ? turn * parent.rotation : turn;
    const Point3 at = own.Translation();
    frame.position = placed ? Point3(at.x * parent.scale.x, at.y * parent.scale.y, at.z * parent.scale.z) *
                                      parent.rotation +
                                  parent.position
                            : at;
    frame.unevenlyScaled = IsUneven(scale) ? node : parent.unevenlyScaled;
    engineFrames[node] = frame;
    if (!placed || !AsMesh(object)) return;

    // The corners of the mesh's box as the node holds it, in the export's
    // axes, placed as the host shows them and as the engine does. Whether
    // the engine shows them otherwise is judged without the move, whose
    // rounding far from the origin is no shear; how far, with it, as a node
    // under a sheared one is also placed elsewhere.
    Matrix3 held = ObjectPlacement::InHostAxes(node).Transform();
    const Box3 box = AsMesh(object)->GetMaxMesh()->getBoundingBox(&held);
    if (box.IsEmpty()) return;
    Matrix3 host = world.ExtractMatrix3();
    host.NoTrans();
    const Matrix3 shown = ScaleMatrix(frame.scale) * frame.rotation;
    bool sheared = false;
    float off = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Point3 p = HostToExportAxes(Point3(corner & 1 ? box.pmax.x : box.pmin.x,
                                                 corner & 2 ? box.pmax.y : box.pmin.y,
                                                 corner & 4 ? box.pmax.z : box.pmin.z),
                                          settings.zUp);
        sheared = sheared || Length(p * host - p * shown) > kShownOffRatio * Length(p * host);
        off = std::max(off, Length(p * host + world.Translation() - (p * shown + frame.position)));
    }
    if (!sheared) return;

    // The parent to scale evenly: the nearest written one that is not, else
    // the host's own parent (a bone or a node left out of the document).
    IGameNode* scaled = parent.unevenlyScaled;
    INode* hostParent = node->GetMaxNode()->GetParentNode();
    const CStr parentName = scaled ? GetWrittenNodeName(scaled->GetMaxNode())
                            : hostParent ? CStr(hostParent->GetName())
                                         : CStr();
    shearedNodes.push_back({GetWrittenNodeName(node->GetMaxNode()), parentName, off * settings.scale});
}

void TavrelSceneExporter::ReportShearedNodes() {
    // A line per parent to scale evenly, in the order the nodes were
    // written, with how many it shears, how far off the farthest is shown
    // and the first few by name: a level of thousands of props under one
    // stretched group stays a few lines.
    struct Group {
        CStr parent;
        std::vector<const ShearedNode*> nodes;
        float off = 0;
    };
    std::vector<Group> groups;
    std::map<CStr, size_t> groupOf;
    for (const ShearedNode& sheared : shearedNodes) {
        const auto [index, added] = groupOf.emplace(sheared.parent, groups.size());
        if (added) groups.push_back({sheared.parent, {}, 0});
        Group& group = groups[index->second];
        group.nodes.push_back(&sheared);
        group.off = std::max(group.off, sheared.off);
    }
    auto distance = [](float off) { return FloatToString(std::round(off * 1000.0f) / 1000.0f); };
    std::vector<CStr> lines;
    for (const Group& group : groups) {
        std::vector<CStr> named;
        for (size_t i = 0; i < std::min(group.nodes.size(), kNamesPerLine); ++i) {
            CStr name;
            name.printf(LoadResourceString(IDS_SHEARED_NODE_NAMED), group.nodes[i]->node.data(),
                        distance(group.nodes[i]->off).data());
            named.push_back(name);
        }
        const int count = static_cast<int>(group.nodes.size());
        CStr line;
        line.printf(LoadResourceString(IDS_SHEARED_NODE), count, count == 1 ? "" : "s", group.parent.data(),
                    distance(group.off).data(), FirstNamesAndCount(named, count).data(), group.parent.data(),
                    group.parent.data());
        lines.push_back(line);
    }
    ShowListWarning(IDS_SHEARED_NODES, lines);
}

}  // namespace Tavrel
