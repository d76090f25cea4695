// The mesh arrays of a scene file (vertices, faces, map vertices and map
// faces), which the reader takes straight from the parser: every irregular
// value in them gets the message any other value of the document would, and
// every regular form of them reads as written.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "scenefile.h"

namespace {

// A document of one object and a node showing it.
std::string SceneWith(const std::string& object) {
    // Node "A" shows the object with id "m", so every mesh built by MeshWith must keep that id for
    // the node to resolve.
    return R"({"format": "tavrel-host-scene", "version": 1, "objects": [)" + object +
           R"(], "nodes": [{"name": "A", "object": "m"}]})";
}

// Three vertices, so the only valid face indices are 0, 1 and 2.
const std::string kTriangle = R"("vertices": [[0,0,0],[1,0,0],[0,1,0]])";

std::string MeshWith(const std::string& members) { return R"({"id": "m", "class": "mesh", )" + members + "}"; }

// One refused document: what names the test, object is the single entry of "objects", and error is
// the whole expected message, file name "bad.json" included.
struct BadArray {
    const char* what;
    std::string object;
    const char* error;
};

void PrintTo(const BadArray& bad, std::ostream* out) { *out << bad.what; }

class SceneFileMeshArrayTest : public ::testing::TestWithParam<BadArray> {};

// A refused document must leave no partial scene behind, and its message must match to the last
// character.
TEST_P(SceneFileMeshArrayTest, NamesTheValueAndWhatWasExpected) {
    const BadArray& bad = GetParam();
    std::unique_ptr<HostScene> scene;
    std::string error;
    EXPECT_FALSE(scenefile::ReadSceneText(SceneWith(bad.object), "bad.json", scene, error));
    EXPECT_EQ(scene, nullptr);
    EXPECT_EQ(error, bad.error);
}

// `count` copies of `element`, as a JSON array.
std::string FacesOf(int count, const char* element) {
    // The comma goes only between elements, so FacesOf(3, "[0]") gives "[[0],[0],[0]]" and a count
    // of 0 gives "[]".
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::string(element);
    return list + "]";
}

// A box's twelve faces on three vertices.
const std::string kTwelveFaces = kTriangle + R"(, "faces": )" + FacesOf(12, "[0,1,2]");

// Left open inside the first map object, so each case appends the map's members and then closes it
// with "}]".
const std::string kChannel = kTriangle + R"(, "faces": [[0,1,2]], "maps": [{"channel": 1, )";

// Values caught after parsing are named by their pointer-like path with zero-based indices, such
// as /objects/0/faces/1/2. A number no double can hold, like 1e400, is caught while parsing and
// named by line, column and byte instead, echoed as written, while -4e38 parses as a double and is
// echoed reformatted as -4e+38. Indices are checked against the whole vertex list whether "faces"
// comes before or after "vertices", and a map must have as many faces as the mesh, as 12 against 5
// shows.
INSTANTIATE_TEST_SUITE_P(
    BadMeshArrays, SceneFileMeshArrayTest,
    ::testing::Values(
        BadArray{"vertex of two numbers", MeshWith(R"("vertices": [[0,0,0],[1,0]])"),
                 "bad.json: at /objects/0/vertices/1: expected an array of 3 elements, found an array of 2 elements"},
        BadArray{"vertex of four numbers", MeshWith(R"("vertices": [[0,0,0,0]])"),
                 "bad.json: at /objects/0/vertices/0: expected an array of 3 elements, found an array of 4 elements"},
        BadArray{"vertex that is a number", MeshWith(R"("vertices": [[0,0,0], 5])"),
                 "bad.json: at /objects/0/vertices/1: expected an array of 3 elements, found 5"},
        BadArray{"vertex holding a text", MeshWith(R"("vertices": [[0,"a",0]])"),
                 "bad.json: at /objects/0/vertices/0/1: expected a number, found \"a\""},
        BadArray{"vertex holding an array", MeshWith(R"("vertices": [[0,0,[0]]])"),
                 "bad.json: at /objects/0/vertices/0/2: expected a number, found an array of 1 element"},
        BadArray{"vertex beyond a float", MeshWith(R"("vertices": [[0,0,-4e38]])"),
                 "bad.json: at /objects/0/vertices/0/2: expected a number within the range of a float, found -4e+38"},
        BadArray{"vertex beyond every number", MeshWith(R"("vertices": [[0,0,1e400]])"),
                 "bad.json: at line 1, column 110 (byte 110): expected a number within the range of a float, found 1e400"},
        BadArray{"vertex list cut short", MeshWith(R"("vertices": [[0,0,0],[1,0,)"),
                 "bad.json: at line 1, column 114 (byte 114): expected valid JSON"},
        BadArray{"vertices that are no list", MeshWith(R"("vertices": {"x": 1})"),
                 "bad.json: at /objects/0/vertices: expected an array, found an object"},
        BadArray{"face after a good one past the vertices", MeshWith(kTriangle + R"(, "faces": [[0,1,2],[2,1,3]])"),
                 "bad.json: at /objects/0/faces/1/2: expected the index of one of the 3 vertices, found 3"},
        BadArray{"faces before the vertices they pass", MeshWith(R"("faces": [[0,1,7]], )" + kTriangle),
                 "bad.json: at /objects/0/faces/0/2: expected the index of one of the 3 vertices, found 7"},
        BadArray{"index that is not whole", MeshWith(kTriangle + R"(, "faces": [[0,1.0,2]])"),
                 "bad.json: at /objects/0/faces/0/1: expected the index of one of the 3 vertices, found 1.0"},
        BadArray{"index beyond 32 bits", MeshWith(kTriangle + R"(, "faces": [[0,1,4294967296]])"),
                 "bad.json: at /objects/0/faces/0/2: expected the index of one of the 3 vertices, found 4294967296"},
        BadArray{"face of six values", MeshWith(kTriangle + R"(, "faces": [[0,1,2,0,0,0]])"),
                 "bad.json: at /objects/0/faces/0: expected a face [v0, v1, v2, smoothing groups, material id], found an array of 6 elements"},
        BadArray{"face that is a number", MeshWith(kTriangle + R"(, "faces": [0])"),
                 "bad.json: at /objects/0/faces/0: expected a face [v0, v1, v2, smoothing groups, material id], found 0"},
        BadArray{"negative smoothing groups", MeshWith(kTriangle + R"(, "faces": [[0,1,2,-1]])"),
                 "bad.json: at /objects/0/faces/0/3: expected a whole number from 0 to 4294967295, found -1"},
        BadArray{"smoothing groups beyond 32 bits", MeshWith(kTriangle + R"(, "faces": [[0,1,2,4294967296]])"),
                 "bad.json: at /objects/0/faces/0/3: expected a whole number from 0 to 4294967295, found 4294967296"},
        BadArray{"smoothing groups of a wrong text", MeshWith(kTriangle + R"(, "faces": [[0,1,2,"0xZZ"]])"),
                 "bad.json: at /objects/0/faces/0/3: expected a 32-bit word (a number or a text \"0x...\"), found \"0xZZ\""},
        BadArray{"material id beyond 16 bits", MeshWith(kTriangle + R"(, "faces": [[0,1,2,0,65536]])"),
                 "bad.json: at /objects/0/faces/0/4: expected a whole number from 0 to 65535, found 65536"},
        BadArray{"material id that is not whole", MeshWith(kTriangle + R"(, "faces": [[0,1,2,0,1.5]])"),
                 "bad.json: at /objects/0/faces/0/4: expected a whole number from 0 to 65535, found 1.5"},
        BadArray{"map vertex of two numbers", MeshWith(kChannel + R"("vertices": [[0,0]]}])"),
                 "bad.json: at /objects/0/maps/0/vertices/0: expected an array of 3 elements, found an array of 2 elements"},
        BadArray{"map face of two indices", MeshWith(kChannel + R"("vertices": [[0,0,0]], "faces": [[0,0]]}])"),
                 "bad.json: at /objects/0/maps/0/faces/0: expected an array of 3 elements, found an array of 2 elements"},
        BadArray{"map face holding a text", MeshWith(kChannel + R"("vertices": [[0,0,0]], "faces": [[0,"0",0]]}])"),
                 "bad.json: at /objects/0/maps/0/faces/0/1: expected the index of one of the 1 map vertices, found \"0\""},
        BadArray{"map faces before the map vertices they pass",
                 MeshWith(kChannel + R"("faces": [[0,0,2]], "vertices": [[0,0,0],[1,0,0]]}])"),
                 "bad.json: at /objects/0/maps/0/faces/0/2: expected the index of one of the 2 map vertices, found 2"},
        BadArray{"more map faces than faces", MeshWith(kChannel + R"("vertices": [[0,0,0]], "faces": [[0,0,0],[0,0,0]]}])"),
                 "bad.json: at /objects/0/maps/0/faces: expected as many map faces as the mesh has faces (1), found an array of 2 elements"},
        BadArray{"fewer map faces than faces", MeshWith(kTwelveFaces + R"(, "maps": [{"channel": 1, "vertices": [[0,0,0]], "faces": )" +
                                                    FacesOf(5, "[0,0,0]") + "}]"),
                 "bad.json: at /objects/0/maps/0/faces: expected as many map faces as the mesh has faces (12), found an array of 5 elements"},
        BadArray{"no map faces", MeshWith(kTwelveFaces + R"(, "maps": [{"channel": 1, "vertices": [[0,0,0]], "faces": []}])"),
                 "bad.json: at /objects/0/maps/0/faces: expected as many map faces as the mesh has faces (12), found an empty array"},
        BadArray{"texture channel without faces", MeshWith(kTwelveFaces + R"(, "maps": [{"channel": 2, "vertices": [[0,0,0]]}])"),
                 "bad.json: at /objects/0/maps/0: expected a member \"faces\""},
        BadArray{"vertex colours of fewer faces", MeshWith(kTwelveFaces + R"(, "maps": [{"channel": 0, "vertices": [[0,0,0]], "faces": [[0,0,0]]}])"),
                 "bad.json: at /objects/0/maps/0/faces: expected as many map faces as the mesh has faces (12), found an array of 1 element"},
        BadArray{"vertex of an object of another class",
                 R"({"id": "m", "class": "other", "classId": [1, 2], "superClassId": 16, "vertices": [[0,0,true]]})",
                 "bad.json: at /objects/0/vertices/0/2: expected a number, found true"},
        BadArray{"vertices on a sphere", R"({"id": "m", "class": "sphere", "vertices": [[0,0,0]]})",
                 "bad.json: at /objects/0/vertices: expected one of the members \"id\", \"class\", \"radius\", "
                 "\"segments\", \"noteTracks\", found an unknown member"},
        BadArray{"bad value after a good mesh", MeshWith(kTriangle + R"(, "faces": [[0,1,2]], "noteTracks": 5)"),
                 "bad.json: at /objects/0/noteTracks: expected an array, found 5"}),
    [](const ::testing::TestParamInfo<BadArray>& info) {
        // Test names may only hold letters, digits and underscores, so every other character
        // becomes '_': "vertex of two numbers" becomes vertex_of_two_numbers.
        std::string name;
        // The cast to unsigned char keeps isalnum away from negative values, for which it is
        // undefined.
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Returns null when there is no node "A" or its object is not a TriObject, so each test asserts
// before looking at the mesh.
const Mesh* MeshOf(HostScene& scene) {
    INode* node = scene.FindNode("A");
    auto* tri = node ? dynamic_cast<TriObject*>(node->GetObjectRef()) : nullptr;
    return tri ? &tri->mesh : nullptr;
}

// Members are written out of their usual order (faces before vertices, channel between a map's
// faces and vertices), and every accepted form of a value appears at least once: exponents, -0,
// the largest 64-bit whole numbers, a smoothing word written as a "0x" text, and faces of three,
// four and five elements.
TEST(SceneFileMeshArrayTest, EveryFormOfAValueReadsAsWritten) {
    std::unique_ptr<HostScene> scene;
    std::string error;
    const std::string object = MeshWith(
        R"("faces": [[2,1,0],[0,1,2,"0x80000001",7],[0,2,1,4294967295]], )"
        R"("vertices": [[-1,2.5,1e-3],[18446744073709551615,0,-0],[1E2,3.4e38,-9223372036854775808]], )"
        R"("maps": [{"faces": [[1,0,0],[0,1,1],[1,1,0]], "channel": 1, "vertices": [[0.5,0.25,0],[1,1,1]]}])");
    // Faces come before vertices here, so the indices 0 to 2 are checked only once all three
    // vertices are known.
    ASSERT_TRUE(scenefile::ReadSceneText(SceneWith(object), "good.json", scene, error)) << error;
    const Mesh* mesh = MeshOf(*scene);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->verts.size(), 3u);
    // Each coordinate is rounded to the nearest float, so 1e-3 is compared with 1e-3f rather than
    // the double value.
    EXPECT_EQ(mesh->verts[0], Point3(-1, 2.5f, 1e-3f));
    // 2^64 - 1 rounds to a float of its own; -0 compares equal to 0 as floats do, so it does not
    // need a separate expectation.
    EXPECT_EQ(mesh->verts[1], Point3(18446744073709551615.0f, 0, 0));
    EXPECT_EQ(mesh->verts[2], Point3(100, 3.4e38f, -9223372036854775808.0f));
    ASSERT_EQ(mesh->faces.size(), 3u);
    EXPECT_EQ(mesh->faces[0].v[0], 2u);
    // A face of three indices gets smoothing 0; the next face shows the "0x" text form with its
    // high bit set.
    EXPECT_EQ(mesh->faces[0].smGroup, 0u);
    EXPECT_EQ(mesh->faces[1].smGroup, 0x80000001u);
    EXPECT_EQ(mesh->faces[1].matID, 7);
    EXPECT_EQ(mesh->faces[2].v[2], 1u);
    // 4294967295 is the largest 32-bit value, the top of the allowed range.
    EXPECT_EQ(mesh->faces[2].smGroup, 0xFFFFFFFFu);
    const MeshMap* map = mesh->FindMap(1);
    ASSERT_NE(map, nullptr);
    // Two map vertices, so map face indices may be only 0 or 1, which the three map faces respect.
    ASSERT_EQ(map->tv.size(), 2u);
    EXPECT_EQ(map->tv[0], Point3(0.5f, 0.25f, 0));
    ASSERT_EQ(map->tf.size(), 3u);
    EXPECT_EQ(map->tf[0].t[0], 1u);
    EXPECT_EQ(map->tf[2].t[1], 1u);
}

// Every repeated member is replaced whole: the first "vertices" list and a "faces" value of 3 are
// both dropped, and the 3 is not refused because only the last value is read.
TEST(SceneFileMeshArrayTest, ARepeatedArrayKeepsItsLastValue) {
    std::unique_ptr<HostScene> scene;
    std::string error;
    const std::string object = MeshWith(kTriangle + R"(, "vertices": [[5,5,5]], "faces": 3, "faces": [[0,0,0]])");
    ASSERT_TRUE(scenefile::ReadSceneText(SceneWith(object), "good.json", scene, error)) << error;
    const Mesh* mesh = MeshOf(*scene);
    ASSERT_NE(mesh, nullptr);
    // Only the second vertex list survives, so the face [0,0,0] is valid against one vertex.
    ASSERT_EQ(mesh->verts.size(), 1u);
    EXPECT_EQ(mesh->verts[0], Point3(5, 5, 5));
    // The earlier triangle's indices are not checked against the final single vertex, since its
    // faces were never given.
    EXPECT_EQ(mesh->faces.size(), 1u);
}

}  // namespace
