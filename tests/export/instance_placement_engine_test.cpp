// Instances of one object that share a mesh file (one meshName) show the
// geometry as the file holds it: mirrored and offset as the node it was
// written from is, then placed by their own nodes. Each instance mirrored
// (on one axis or three) or offset otherwise than that node is shown
// elsewhere than the host has it, as the engine cannot carry a mirror on a
// node's scale nor an offset on a node without its children: the export's
// warning names each such instance, and only those. Each kind of instance is
// the first written in turn, so every pair is seen in both orders; the
// engine loads the scene and its meshes, and every entity's world vertices
// are held against the host's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../platform/scene_builders.h"
#include "WorldTriangles.h"
#include "engine_scene_loader.h"
#include "message_boxes.h"
#include "scene_export_fixture.h"

namespace {

using testexport::SetLocal;

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// A kind of instance: how its node is scaled (a negative scale mirrors) and
// the object offset of its pivot, if any: kinds of one offset number have
// one offset transform, given by the same turn or its negated quaternion,
// and a uniform scale about any axis.
struct Kind {
    const char* name;
    Point3 scale;
    int offset;  // 0: none; 1 and 2 scaled per axis, 3 uniformly
    bool negatedTurn = false;
    bool turnedScaleAxis = false;
};
const Kind kKinds[] = {
    {"Plain", Point3(1.1f, 0.9f, 1.2f), 0},
    {"MirroredOnX", Point3(-1.1f, 0.9f, 1.2f), 0},
    {"MirroredOnThree", Point3(-0.8f, -1.3f, -1.0f), 0},
    {"Offset", Point3(1, 1, 1), 1},
    {"OffsetByTheNegatedTurn", Point3(0.9f, 1, 1), 1, true},
    {"MirroredOnYAndOffset", Point3(1.2f, -1, 0.9f), 2},
    {"UniformlyScaledOffset", Point3(1, 1, 1), 3},
    {"UniformlyScaledOffsetAboutAnotherAxis", Point3(1, 1.1f, 1), 3, false, true},
    // Mirrored otherwise, and offset alike in other values.
    {"MirroredOnXAndOffsetByTheNegatedTurn", Point3(-1, 1, 1), 1, true},
    {"MirroredOnZAndUniformlyScaledOffsetAboutAnotherAxis", Point3(1, 1, -1), 3, false, true},
};

bool IsMirrored(const Kind& kind) { return kind.scale.x * kind.scale.y * kind.scale.z < 0; }

struct PlacementCase {
    const Kind* holder;
    bool zUp;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.holder->name << (c.zUp ? " ZUp" : " YUp"); }

// The warning's line for the mesh file and a kind of difference: its count
// and the names it gives.
struct Line {
    int count = 0;
    std::set<std::string> names;
    int more = 0;
};

// The lines of the differing instances' warning by their words of the kind
// ("mirrored otherwise than", ...), for the one file "Crate.mesh" written
// from `holder`.
std::map<std::string, Line> ReadLines(const std::string& boxes, const std::string& holder) {
    std::map<std::string, Line> lines;
    const std::regex pattern("\nCrate\\.mesh: (\\d+) instances? (mirrored otherwise than|with an object offset other "
                             "than that of) \"" +
                             holder + "\", which it was written from, [^:\n]*: ([^;\n]*); give");
    for (std::sregex_iterator it(boxes.begin(), boxes.end(), pattern), end; it != end; ++it) {
        Line& line = lines[(*it)[2]];
        line.count = std::stoi((*it)[1]);
        const std::string names = (*it)[3];
        const std::regex quoted("\"([^\"]+)\"");
        for (std::sregex_iterator n(names.begin(), names.end(), quoted); n != end; ++n) line.names.insert((*n)[1]);
        std::smatch more;
        if (std::regex_search(names, more, std::regex(" and (\\d+) more$"))) line.more = std::stoi(more[1]);
    }
    return lines;
}

class InstancePlacementTest : public testexport::SceneExportTest,
                              public ::testing::WithParamInterface<PlacementCase> {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }
};

TEST_P(InstancePlacementTest, EveryInstanceIsShownWhereTheHostHasItOrNamed) {
    const PlacementCase& c = GetParam();
    // An irregular mesh, so that no mirror or turn maps it onto itself.
    TriObject* crate = testscene::MakeMesh(*scene,
                                           {{0, 0, 0}, {2, 0.3f, 0.1f}, {0.4f, 1.5f, -0.2f}, {0.2f, 0.5f, 1.2f},
                                            {1.1f, 0.9f, 0.8f}},
                                           {{0, 2, 1, 1, 0}, {0, 1, 3, 2, 0}, {1, 2, 4, 4, 0}, {0, 3, 2, 8, 0},
                                            {1, 4, 3, 16, 0}, {2, 3, 4, 32, 0}});
    // The holder first, then every kind, the holder's own too.
    std::vector<const Kind*> order{c.holder};
    for (const Kind& kind : kKinds) order.push_back(&kind);
    std::vector<INode*> nodes;
    std::map<std::string, const Kind*> kinds;
    for (size_t i = 0; i < order.size(); ++i) {
        const Kind& kind = *order[i];
        const std::string name = std::string("Crate ") + std::to_string(i) + " " + kind.name;
        INode* node = scene->CreateNode(name.c_str());
        node->SetObjectRef(crate);
        node->SetUserPropBuffer("meshName=Crate");
        const float f = static_cast<float>(i);
        SetLocal(node, Point3(4 * f, -2 + f, 0.5f * f), Quat(AngAxis(Normalize(Point3(0.3f, 1, 0.2f * f)), (20 + 17 * f) * kDegrees)),
                 kind.scale);
        if (kind.offset) {
            const float o = static_cast<float>(kind.offset);
            node->SetObjOffsetPos(Point3(1.5f * o, -2, 0.5f));
            const Quat turn(AngAxis(Normalize(Point3(1, 2, -o)), 40 * o * kDegrees));
            node->SetObjOffsetRot(kind.negatedTurn ? Quat(-turn.x, -turn.y, -turn.z, -turn.w) : turn);
            const Quat axis = kind.turnedScaleAxis ? Quat(AngAxis(Point3(0, 0, 1), 30 * kDegrees)) : Quat();
            node->SetObjOffsetScale(ScaleValue(kind.offset == 3 ? Point3(1.1f, 1.1f, 1.1f) : Point3(1.2f, 0.8f, 1.1f), axis));
        }
        nodes.push_back(node);
        kinds[name] = &kind;
    }
    if (c.zUp) SetSceneSettings("upAxis=z");
    ASSERT_EQ(Export(), 1);

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    const std::string holder = nodes[0]->GetName();
    const std::map<std::string, Line> lines = ReadLines(boxes, holder);
    const Line none;
    const Line& mirrored = lines.count("mirrored otherwise than") ? lines.at("mirrored otherwise than") : none;
    const Line& offset = lines.count("with an object offset other than that of")
                             ? lines.at("with an object offset other than that of")
                             : none;

    testengine::EngineScene engine(directory.string(), "Level.scene");
    int shownRight = 0, shownElsewhere = 0, expectedMirrored = 0, expectedOffset = 0;
    for (INode* node : nodes) {
        const std::string name = node->GetName();
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine.Manager().hasEntity(name));
        const auto placed = testengine::EngineTriangles(engine.Manager().getEntity(name));
        const auto host = testengine::HostTriangles(node, c.zUp);
        ASSERT_EQ(placed.size(), host.size());
        // Each corner the engine places is one of its face's corners in the
        // host (a reversed winding lists them in another order).
        bool right = true;
        for (size_t f = 0; f < host.size(); ++f)
            for (const Ogre::Vector3& corner : placed[f]) {
                float nearest = 1e30f;
                for (const Ogre::Vector3& h : host[f].corners) nearest = std::min(nearest, corner.distance(h));
                right = right && nearest < 1e-3f;
            }
        right ? ++shownRight : ++shownElsewhere;

        // What the host says of the two nodes, not what the export computed.
        const Kind& kind = *kinds.at(name);
        const Kind& held = *c.holder;
        const bool mirroredOtherwise = IsMirrored(kind) != IsMirrored(held);
        const bool offsetOtherwise = kind.offset != held.offset;
        expectedMirrored += mirroredOtherwise;
        expectedOffset += offsetOtherwise;
        // Every instance shown elsewhere is named (or counted past the first
        // three of its line), each as it differs, and no instance shown right.
        EXPECT_EQ(right, !mirroredOtherwise && !offsetOtherwise);
        for (const auto& [line, differs] : {std::pair{&mirrored, mirroredOtherwise}, {&offset, offsetOtherwise}})
            if (!differs || line->count <= 3) {
                EXPECT_EQ(line->names.count(name), differs ? 1u : 0u);
            }
    }
    EXPECT_EQ(mirrored.count, expectedMirrored);
    EXPECT_EQ(offset.count, expectedOffset);
    for (const Line* line : {&mirrored, &offset}) {
        EXPECT_EQ(line->names.size(), size_t(std::min(line->count, 3)));
        EXPECT_EQ(int(line->names.size()) + line->more, line->count);
    }
    EXPECT_EQ(boxes.empty(), shownElsewhere == 0) << boxes;
    // The holder and its own kind at least are shown right; every case
    // shows some instances elsewhere.
    EXPECT_GE(shownRight, 2);
    EXPECT_GE(shownElsewhere, 2);
}

// Two offsets alike in position, turn and scale, the scale equal on two
// axes only and about other axes: they are two transforms, and the
// instance is shown at the holder's, elsewhere than the host has it, and
// named. Alike scales about other axes are one transform only when equal
// on all three.
TEST_F(InstancePlacementTest, AnOffsetScaledAboutOtherAxesIsAnotherOffset) {
    TriObject* crate = testscene::MakeMesh(*scene, {{0, 0, 0}, {2, 0.3f, 0.1f}, {0.4f, 1.5f, -0.2f}, {0.2f, 0.5f, 1.2f}},
                                           {{0, 2, 1, 1, 0}, {0, 1, 3, 2, 0}});
    std::vector<INode*> nodes;
    // "Crate A", written first, holds the file.
    for (const char* name : {"Crate A", "Crate B"}) {
        INode* node = scene->CreateNode(name);
        node->SetObjectRef(crate);
        node->SetUserPropBuffer("meshName=Crate");
        SetLocal(node, Point3(nodes.empty() ? 0.0f : 5.0f, 0, 0), Quat(), Point3(1, 1, 1));
        node->SetObjOffsetPos(Point3(1, -2, 0.5f));
        const Quat axis = nodes.empty() ? Quat() : Quat(AngAxis(Point3(1, 0, 0), 30 * kDegrees));
        node->SetObjOffsetScale(ScaleValue(Point3(1.2f, 1.2f, 0.7f), axis));
        nodes.push_back(node);
    }
    ASSERT_EQ(Export(), 1);
    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    const std::map<std::string, Line> lines = ReadLines(boxes, "Crate A");
    ASSERT_EQ(lines.count("with an object offset other than that of"), 1u) << boxes;
    EXPECT_EQ(lines.at("with an object offset other than that of").names, std::set<std::string>{"Crate B"});

    testengine::EngineScene engine(directory.string(), "Level.scene");
    const auto placed = testengine::EngineTriangles(engine.Manager().getEntity("Crate B"));
    const auto host = testengine::HostTriangles(nodes[1], false);
    float farthest = 0;
    for (size_t f = 0; f < host.size(); ++f)
        for (const Ogre::Vector3& corner : placed[f]) {
            float nearest = 1e30f;
            for (const Ogre::Vector3& h : host[f].corners) nearest = std::min(nearest, corner.distance(h));
            farthest = std::max(farthest, nearest);
        }
    EXPECT_GT(farthest, 1e-2f);
}

std::vector<PlacementCase> Cases() {
    std::vector<PlacementCase> cases;
    for (const Kind& kind : kKinds)
        for (bool zUp : {false, true}) cases.push_back({&kind, zUp});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Holders, InstancePlacementTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(info.param.holder->name) + (info.param.zUp ? "ZUp" : "YUp");
                         });

}  // namespace
