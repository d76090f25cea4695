// Instances of one object that share a mesh file (one meshName) show what
// the file holds: the geometry, material, levels of detail and skeleton of
// the first of them written. The export's warning names each instance whose
// own differ, with what the engine shows instead, and gives no advice the
// scene already follows (they are instances of one object). Every case runs
// in both node orders, and the warning's words are built from what the
// engine reads back from the mesh file.
#include <OgreMesh.h>
#include <OgreSubMesh.h>

#include <map>
#include <string>
#include <vector>

#include "ConversionTestSupport.h"
#include "message_boxes.h"
#include "mtl.h"
#include "scene_builders.h"
#include "scene_export_fixture.h"

namespace {

// What one of the two instances has of its own: its material ("A|B" a
// multi-material of A and B, whose first the faces use), its settings, and
// what each LOD level of its settings reduces, in the warning's words.
struct Instance {
    const char* material = "Stone";
    const char* settings = "";
    bool skinned = false;
    const char* reduction = "20%";
};

// The skeleton a skinned instance links of its own: its skeletonName
// setting's, else the mesh's name.
std::string OwnSkeleton(const Instance& instance) {
    const std::string settings = instance.settings, key = "skeletonName=";
    const size_t at = settings.find(key);
    if (at == std::string::npos) return "Crate.skeleton";
    const size_t end = settings.find('\r', at);
    return settings.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size()) +
           ".skeleton";
}

// The material the faces show: the first of a multi-material.
std::string FaceMaterial(const Instance& instance) {
    const std::string material = instance.material;
    return material.substr(0, material.find('|'));
}

struct DifferingCase {
    const char* name;
    Instance first, second;
    // The aspects the warning names, in its order.
    bool material, lod, skeleton;
};
void PrintTo(const DifferingCase& c, std::ostream* os) { *os << c.name; }

const std::string kWarningStart =
    "These instances share a mesh file with the node it was written from, and differ from that node; the engine "
    "shows each as the file holds it:";
const std::string kWarningEnd =
    "\n\nA mesh file is written once, from the first node that names it (its meshName setting, else its name), with "
    "that node's geometry, material, levels of detail and skeleton, mirrored (a negative scale) and offset (its pivot "
    "moved) as that node is. Give an instance that differs a mesh name of its own, shared only with instances alike, "
    "and export again.";

class DifferingInstancesTest : public testexport::SceneExportTest,
                               public ::testing::WithParamInterface<std::tuple<DifferingCase, bool>> {
protected:
    void SetUp() override {
        SceneExportTest::SetUp();
        Win32StandIn::ResetMessageBoxes();
    }
    void TearDown() override { Win32StandIn::ResetMessageBoxes(); }

    // A flat grid of 8 x 8 quads, enough for the engine to reduce.
    TriObject* Grid() {
        const int n = 8;
        std::vector<Point3> verts;
        for (int y = 0; y <= n; ++y)
            for (int x = 0; x <= n; ++x) verts.emplace_back(float(x), float(y), 0.0f);
        return testscene::MakeMesh(*scene, verts, testscene::GridFaces(n));
    }

    Mtl* Material(const std::string& name) {
        Mtl*& material = materials[name];
        if (!material) {
            StdMat* made = scene->Create<StdMat>();
            made->SetName(name.c_str());
            material = made;
        }
        return material;
    }

    INode* Place(const char* name, const Instance& instance, TriObject* object, INode* bone) {
        INode* node = scene->CreateNode(name);
        if (instance.skinned)
            testscene::SkinToOneBone(*scene, node, object, bone);
        else
            node->SetObjectRef(object);
        const std::string material = instance.material;
        if (const size_t bar = material.find('|'); bar != std::string::npos) {
            MultiMtl* multi = scene->Create<MultiMtl>();
            multi->SetName((material + " Multi").c_str());
            multi->SetNumSubMtls(2);
            multi->SetSubMtl(0, Material(material.substr(0, bar).c_str()));
            multi->SetSubMtl(1, Material(material.substr(bar + 1).c_str()));
            node->SetMtl(multi);
        } else {
            node->SetMtl(Material(instance.material));
        }
        node->SetUserPropBuffer(std::string("meshName=Crate\r\n") + instance.settings);
        return node;
    }

    std::map<std::string, Mtl*> materials;
};

// The engine's words for what a mesh holds, as the warning writes them,
// with the reduction its holder's settings give.
std::string LevelsOf(const Ogre::Mesh& mesh, const char* reduction) {
    const unsigned reduced = mesh.getNumLodLevels() - 1u;
    if (reduced == 0) return "none";
    // Each level at a multiple of the first one's distance.
    const float step = mesh.getLodLevel(1).userValue;
    for (unsigned short level = 1; level <= reduced; ++level)
        EXPECT_FLOAT_EQ(mesh.getLodLevel(level).userValue, step * float(level));
    char text[128];
    std::snprintf(text, sizeof text, "%u reduced level%s %g apart, each reduced by %s", reduced,
                  reduced == 1 ? "" : "s", double(step), reduction);
    return text;
}

std::string SkeletonOf(const Ogre::Mesh& mesh) { return mesh.hasSkeleton() ? mesh.getSkeletonName() : "none"; }

TEST_P(DifferingInstancesTest, TheWarningNamesWhatTheEngineShowsInstead) {
    const auto& [c, swapped] = GetParam();
    INode* bone = scene->CreateNode("Crate Bone");
    TriObject* grid = Grid();
    // The holder is the first written: the first node of the tree.
    const Instance& holder = swapped ? c.second : c.first;
    const Instance& other = swapped ? c.first : c.second;
    const char* holderName = swapped ? "Crate B" : "Crate A";
    const char* otherName = swapped ? "Crate A" : "Crate B";
    Place(holderName, holder, grid, bone);
    Place(otherName, other, grid, bone);
    SetSceneSettings("upAxis=z");
    ASSERT_EQ(ExportFromFolder(), 1);

    // What the engine shows for both entities, from the one file.
    ASSERT_TRUE(testexport::fs::exists(directory / "Crate.mesh"));
    EXPECT_FALSE(testexport::fs::exists(directory / "Crate A.mesh"));
    const Tavrel::Testing::BinaryMesh mesh((directory / "Crate.mesh").string(), (directory / "reader.log").string(),
                                           {"Stone", "Wood"});
    ASSERT_EQ(mesh->getNumSubMeshes(), 1);
    const std::string shownMaterial = mesh->getSubMesh(0)->getMaterialName();
    EXPECT_EQ(shownMaterial, FaceMaterial(holder));

    // One line per kind of difference, each naming the one instance.
    const std::string head = "\nCrate.mesh: 1 instance with ";
    const std::string written = std::string("\"") + holderName + "\", which it was written from, shown ";
    auto tail = [&](const std::string& own) {
        return std::string(", not ") + own + ", after each name: \"" + otherName + "\" (";
    };
    const std::string advice = "); give it a meshName of its own";
    std::string lines;
    if (c.material)
        lines += head + "a material other than that of " + written + "in its material, \"" + shownMaterial + "\"" +
                 tail("in their own") + "\"" + FaceMaterial(other) + "\"" + advice;
    if (c.lod) {
        // The other instance's own levels are what its mesh would get alone.
        const std::string own = std::string(other.settings).empty()
                                    ? "none"
                                    : std::string("2 reduced levels 10 apart, each reduced by ") + other.reduction;
        lines += head + "levels of detail other than those of " + written + "with its levels, " +
                 LevelsOf(*mesh, holder.reduction) + tail("with their own") + own + advice;
    }
    if (c.skeleton)
        lines += head + "a skeleton other than that of " + written + "with its skeleton, " + SkeletonOf(*mesh) +
                 tail("with their own") + (other.skinned ? OwnSkeleton(other) : "none") + advice;
    EXPECT_EQ(SkeletonOf(*mesh), holder.skinned ? OwnSkeleton(holder) : "none");

    std::string boxes;
    for (const auto& box : Win32StandIn::RecordedMessageBoxes()) boxes += box.text;
    EXPECT_EQ(boxes, lines.empty() ? "" : kWarningStart + lines + kWarningEnd);
}

const char* const kLod = "generateLod=true\r\nnumLodLevels=2\r\nlodDistance=10";
const char* const kLodByHalves = "generateLod=true\r\nnumLodLevels=2\r\nlodDistance=10\r\nlodReductionAmount=50";
const char* const kLodBy30Vertices =
    "generateLod=true\r\nnumLodLevels=2\r\nlodDistance=10\r\nlodReductionType=vertex\r\nlodReductionAmount=30";
const char* const kLodBy40Vertices =
    "generateLod=true\r\nnumLodLevels=2\r\nlodDistance=10\r\nlodReductionType=vertex\r\nlodReductionAmount=40";
// A vertex count of the percent's number.
const char* const kLodBy20Vertices =
    "generateLod=true\r\nnumLodLevels=2\r\nlodDistance=10\r\nlodReductionType=vertex\r\nlodReductionAmount=20";

INSTANTIATE_TEST_SUITE_P(
    Cases, DifferingInstancesTest,
    ::testing::Combine(
        ::testing::Values(DifferingCase{"TheSame", {}, {}, false, false, false},
                          DifferingCase{"OwnMaterial", {}, {"Wood"}, true, false, false},
                          DifferingCase{"OwnLevelsOfDetail", {}, {"Stone", kLod}, false, true, false},
                          DifferingCase{"SameLevelsOfDetail", {"Stone", kLod}, {"Stone", kLod}, false, false, false},
                          DifferingCase{"OwnReduction", {"Stone", kLod}, {"Stone", kLodByHalves, false, "50%"}, false,
                                        true, false},
                          // Levels reduced by vertex counts differ by their count, and from
                          // levels reduced by a share.
                          DifferingCase{"OwnVertexReduction", {"Stone", kLodBy30Vertices, false, "30 vertices"},
                                        {"Stone", kLodBy40Vertices, false, "40 vertices"}, false, true, false},
                          DifferingCase{"SameVertexReduction", {"Stone", kLodBy30Vertices, false, "30 vertices"},
                                        {"Stone", kLodBy30Vertices, false, "30 vertices"}, false, false, false},
                          DifferingCase{"VerticesAgainstPercent", {"Stone", kLod},
                                        {"Stone", kLodBy20Vertices, false, "20 vertices"}, false, true, false},
                          // Of two multi-materials, the sub-material the faces use.
                          DifferingCase{"OwnSubMaterial", {"Stone|Wood"}, {"Wood|Stone"}, true, false, false},
                          DifferingCase{"SameSubMaterial", {"Stone|Wood"}, {"Stone|Moss"}, false, false, false},
                          DifferingCase{"OwnSkin", {}, {"Stone", "", true}, false, false, true},
                          // Both skinned, one to a skeleton name of its own.
                          DifferingCase{"OwnSkeletonName", {"Stone", "", true}, {"Stone", "skeletonName=Rig", true},
                                        false, false, true},
                          DifferingCase{"EveryAspect", {}, {"Wood", kLod, true}, true, true, true},
                          // Both skinned to one skeleton: nothing differs.
                          DifferingCase{"BothSkinned", {"Stone", "", true}, {"Stone", "", true}, false, false, false}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<DifferingCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "InTheOtherOrder" : "");
    });

}  // namespace
