#include <gtest/gtest.h>

#include <cmath>

#include "VertexNormalTable.h"
#include "mesh.h"

namespace {

using Tavrel::ComputeVertexNormals;
using Tavrel::VertexNormal;
using Tavrel::VertexNormalTable;

void ExpectNear(const Point3& actual, const Point3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

// A unit cube: 8 corners, 12 faces wound outwards, two per side; `group`
// gives the smoothing mask of side s (0 -X, 1 +X, 2 -Y, 3 +Y, 4 -Z, 5 +Z).
template <class Group>
Mesh Cube(Group group) {
    Mesh mesh;
    for (int i = 0; i < 8; ++i) mesh.verts.push_back(Point3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    const int sides[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (int s = 0; s < 6; ++s) {
        const int* q = sides[s];
        Face a, b;
        a.setVerts(q[0], q[1], q[2]);
        b.setVerts(q[0], q[2], q[3]);
        a.setSmGroup(group(s));
        b.setSmGroup(group(s));
        mesh.faces.push_back(a);
        mesh.faces.push_back(b);
    }
    return mesh;
}

TEST(VertexNormalsTest, OneGroupGivesEveryCornerOneAveragedNormal) {
    VertexNormalTable table;
    ComputeVertexNormals(table, Cube([](int) { return 1u; }));
    ASSERT_EQ(table.vertexNormals.Count(), 8);
    ASSERT_EQ(table.faceNormals.Count(), 12);
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(table.vertexNormals[v].ChainLength(), 1) << v;
        EXPECT_EQ(table.vertexNormals[v].smoothingGroups, 1u) << v;
    }
    // Corners 0 and 7 lie on two faces of each of their three sides.
    const float third = 1 / std::sqrt(3.0f);
    ExpectNear(table.vertexNormals[0].normal, Point3(-third, -third, -third));
    ExpectNear(table.vertexNormals[7].normal, Point3(third, third, third));
}

TEST(VertexNormalsTest, OneGroupPerSideGivesEveryCornerThreeSideNormals) {
    VertexNormalTable table;
    ComputeVertexNormals(table, Cube([](int side) { return 1u << side; }));
    const VertexNormal& corner = table.vertexNormals[0];  // on -X, -Y and -Z
    ASSERT_EQ(corner.ChainLength(), 3);
    ExpectNear(corner.FindShared(1u << 0).normal, Point3(-1, 0, 0));
    ExpectNear(corner.FindShared(1u << 2).normal, Point3(0, -1, 0));
    ExpectNear(corner.FindShared(1u << 4).normal, Point3(0, 0, -1));
    ExpectNear(table.CornerNormal(0, 0, 1u << 0), Point3(-1, 0, 0));
}

// One vertex (0) shared by faces of the given groups, each face with its own
// normal along a different axis.
Mesh Fan(std::initializer_list<DWORD> groups) {
    Mesh mesh;
    mesh.verts.push_back(Point3(0, 0, 0));
    const Point3 normals[] = {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1), Point3(-1, 0, 0)};
    int i = 0;
    for (DWORD g : groups) {
        // A triangle in the plane normal to normals[i], through vertex 0.
        const Point3 n = normals[i % 4];
        const Point3 u = std::fabs(n.x) > 0 ? Point3(0, 1, 0) : Point3(1, 0, 0);
        const Point3 v = n ^ u;
        const int base = mesh.getNumVerts();
        mesh.verts.push_back(u);
        mesh.verts.push_back(u + v);
        // (p1 - p0) ^ (p2 - p1) = u ^ v = n for a right-handed (n, u, v).
        Face f;
        f.setVerts(0, base, base + 1);
        f.setSmGroup(g);
        mesh.faces.push_back(f);
        ++i;
    }
    return mesh;
}

TEST(VertexNormalsTest, AFaceOfTwoGroupsJoinsTheirEntriesWhenTheChainIsNormalised) {
    VertexNormalTable table;
    ComputeVertexNormals(table, Fan({1, 2, 3}));
    const VertexNormal& v = table.vertexNormals[0];
    ASSERT_EQ(v.ChainLength(), 1);
    EXPECT_EQ(v.smoothingGroups, 3u);
    const float third = 1 / std::sqrt(3.0f);
    ExpectNear(v.normal, Point3(third, third, third));
}

TEST(VertexNormalsTest, AFaceInNoGroupReadsItsOwnFaceNormal) {
    VertexNormalTable table;
    ComputeVertexNormals(table, Fan({1, 0}));
    EXPECT_EQ(table.vertexNormals[0].ChainLength(), 2);
    ExpectNear(table.CornerNormal(1, 0, 0), table.faceNormals[1]);
    ExpectNear(table.CornerNormal(0, 0, 1), table.faceNormals[0]);
}

TEST(VertexNormalsTest, AGroupMergedIntoAnEarlierEntryIsFoundThere) {
    // Entries 5 (1|4), 6 (2|4) and 8: the first absorbs the second, whose
    // group 2 it does not carry in its own mask. A face of group 2 reads the
    // entry that holds its normal, not the last one (group 8).
    VertexNormal head(Point3(1, 0, 0), 5);
    head.next = std::make_unique<VertexNormal>(Point3(0, 1, 0), 6);
    head.next->next = std::make_unique<VertexNormal>(Point3(0, 0, 1), 8);
    head.Normalize();
    ASSERT_EQ(head.ChainLength(), 2);
    EXPECT_EQ(head.smoothingGroups, 5u);  // not widened
    const float half = 1 / std::sqrt(2.0f);
    ExpectNear(head.FindShared(2).normal, Point3(half, half, 0));
    ExpectNear(head.FindShared(8).normal, Point3(0, 0, 1));
    // A group that no entry ever held still falls back to the last entry.
    ExpectNear(head.FindShared(16).normal, Point3(0, 0, 1));
}

TEST(VertexNormalsTest, DegenerateAndOutOfRangeFacesGiveNoNaN) {
    Mesh mesh;
    mesh.verts = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)};
    Face line, broken;
    line.setVerts(0, 1, 2);  // collinear: no plane
    line.setSmGroup(1);
    broken.setVerts(0, 1, 7);  // names a vertex the mesh does not have
    broken.setSmGroup(1);
    mesh.faces = {line, broken};
    VertexNormalTable table;
    ComputeVertexNormals(table, mesh);
    ASSERT_EQ(table.faceNormals.Count(), 2);
    ExpectNear(table.faceNormals[0], Point3());
    ExpectNear(table.faceNormals[1], Point3());
    for (int v = 0; v < 3; ++v) {
        const Point3 n = table.vertexNormals[v].normal;
        EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z)) << v;
    }
    ExpectNear(table.CornerNormal(5, 0, 1), Point3());
    ExpectNear(table.CornerNormal(0, 9, 1), Point3());
}

TEST(VertexNormalsTest, CopiesOwnTheirWholeChain) {
    VertexNormalTable table;
    ComputeVertexNormals(table, Cube([](int side) { return 1u << side; }));
    VertexNormalTable copy = table;
    table.vertexNormals[0].next.reset();
    EXPECT_EQ(copy.vertexNormals[0].ChainLength(), 3);
}

}  // namespace
