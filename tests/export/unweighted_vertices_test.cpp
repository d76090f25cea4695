// A skinned vertex that its skin gives no weight stays with the mesh in the
// host, while the engine moves it with a bone: the export writes the mesh
// all the same and its warning names every such mesh and how many of its
// vertices have no weights.
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <functional>
#include <set>
#include <string>

#include "ConversionTestSupport.h"
#include "SkinnedCharacter.h"
#include "SkinnedLimb.h"
#include "message_boxes.h"
#include "scene_export_fixture.h"

namespace {

using testexport::SkinnedCharacter;

struct UnweightedCase {
    const char* name;
    // Leaves vertices of the character's skin (and of a limb's, when the
    // case adds one) without weights.
    std::function<void(HostScene&, SkinnedCharacter&)> spoil;
    // The vertices of the character's mesh the engine gets without weights.
    size_t unweighted;
    // The export's warning; empty: none.
    const char* warning;
};
void PrintTo(const UnweightedCase& c, std::ostream* os) { *os << c.name; }

const std::string kWarningStart = "The skins of these meshes give some of their vertices no weight:";
const std::string kWarningEnd =
    "\n\nThe engine moves such a vertex with a bone of the skeleton, while the host leaves it where the mesh is. "
    "The meshes are written; weight every vertex to a bone and export again.";

class UnweightedVerticesTest : public testexport::SceneExportTest,
                               public ::testing::WithParamInterface<UnweightedCase> {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }
};

TEST_P(UnweightedVerticesTest, TheMeshIsWrittenAndTheWarningCountsItsVerticesWithoutWeights) {
    SkinnedCharacter c = testexport::BuildSkinnedCharacter(*scene, false);
    GetParam().spoil(*scene, c);
    SetSceneSettings("upAxis=y");
    EXPECT_EQ(ExportFromFolder(), 1);

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    EXPECT_EQ(boxes, GetParam().warning[0] ? kWarningStart + GetParam().warning + kWarningEnd : "");

    // The engine reads the mesh, linked to its skeleton; the vertices
    // without weights are the ones it has no bone assignments for.
    const Tavrel::Testing::BinaryMesh mesh((directory / "Body.mesh").string(), (directory / "reader.log").string());
    EXPECT_EQ(mesh->getSkeletonName(), "Body.skeleton");
    size_t unassigned = 0;
    for (unsigned short i = 0; i < mesh->getNumSubMeshes(); ++i) {
        Ogre::SubMesh* submesh = mesh->getSubMesh(i);
        std::set<size_t> assigned;
        for (const auto& entry : submesh->getBoneAssignments()) assigned.insert(entry.second.vertexIndex);
        unassigned += submesh->vertexData->vertexCount - assigned.size();
    }
    EXPECT_EQ(unassigned, GetParam().unweighted);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, UnweightedVerticesTest,
    ::testing::Values(
        UnweightedCase{"EveryVertexWeighted", [](HostScene&, SkinnedCharacter&) {}, 0, ""},
        UnweightedCase{"VerticesWithoutInfluences",
                       [](HostScene&, SkinnedCharacter& c) {
                           c.skin->weights[3].clear();
                           c.skin->weights[4].clear();
                       },
                       2, "\nthe mesh \"Body\" of the node \"Body\": 2 of its 20 vertices"},
        // A weight too small to keep is none.
        UnweightedCase{"OnlyAWeightTooSmallToKeep",
                       [](HostScene&, SkinnedCharacter& c) { c.skin->weights[7] = {{1, 0.00001f}}; }, 1,
                       "\nthe mesh \"Body\" of the node \"Body\": 1 of its 20 vertices"},
        UnweightedCase{"VerticesBeyondTheSkinsWeights",
                       [](HostScene&, SkinnedCharacter& c) { c.skin->weights.resize(17); }, 3,
                       "\nthe mesh \"Body\" of the node \"Body\": 3 of its 20 vertices"},
        // A vertex counts once, whichever submeshes it is written in, and
        // only in those.
        UnweightedCase{"TwoMaterials",
                       [](HostScene& scene, SkinnedCharacter& c) {
                           auto* multi = scene.Create<MultiMtl>();
                           multi->SetName("Clothes");
                           multi->SetNumSubMtls(2);
                           for (int i = 0; i < 2; ++i) {
                               StdMat* sub = scene.Create<StdMat>();
                               sub->SetName(i == 0 ? "Shirt" : "Sleeve");
                               multi->SetSubMtl(i, sub);
                           }
                           c.body->SetMtl(multi);
                           // The arm's faces, which share vertices 7 and 9 with the body's.
                           std::vector<Face>& faces = static_cast<TriObject*>(c.derived->GetObjRef())->mesh.faces;
                           for (size_t f = 12; f < faces.size(); ++f) faces[f].setMatID(1);
                           c.skin->weights[0].clear();
                       },
                       1, "\nthe mesh \"Body\" of the node \"Body\": 1 of its 20 vertices"},
        // Every such mesh is named, in the order written.
        UnweightedCase{"TwoMeshes",
                       [](HostScene& scene, SkinnedCharacter& c) {
                           c.skin->weights[0].clear();
                           testexport::SkinnedLimb limb = testexport::BuildSkinnedLimb(scene, {});
                           limb.skin->weights[6].clear();
                           limb.skin->weights[7].clear();
                           scene.animRange = Interval(0, 14400);
                       },
                       1,
                       "\nthe mesh \"Body\" of the node \"Body\": 1 of its 20 vertices"
                       "\nthe mesh \"Limb\" of the node \"Limb\": 2 of its 8 vertices"},
        // Each mesh counts its own vertices only: one written after a mesh
        // with unweighted vertices, or before one, is named for none.
        UnweightedCase{"OnlyTheFirstOfTwoMeshes",
                       [](HostScene& scene, SkinnedCharacter& c) {
                           c.skin->weights[0].clear();
                           c.skin->weights[5].clear();
                           testexport::BuildSkinnedLimb(scene, {});
                           scene.animRange = Interval(0, 14400);
                       },
                       2, "\nthe mesh \"Body\" of the node \"Body\": 2 of its 20 vertices"},
        UnweightedCase{"OnlyTheLaterOfTwoMeshes",
                       [](HostScene& scene, SkinnedCharacter&) {
                           testexport::SkinnedLimb limb = testexport::BuildSkinnedLimb(scene, {});
                           limb.skin->weights[1].clear();
                           scene.animRange = Interval(0, 14400);
                       },
                       0, "\nthe mesh \"Limb\" of the node \"Limb\": 1 of its 8 vertices"}),
    [](const ::testing::TestParamInfo<UnweightedCase>& info) { return std::string(info.param.name); });

}  // namespace
