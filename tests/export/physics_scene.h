// Host scenes for the physics, model and scene-object tests, built in the
// stand-in's model.
#pragma once

#include <string>

#include "../platform/scene_builders.h"
#include "scene_export_fixture.h"

namespace testexport {

constexpr Class_ID kJointClass(0x754274C6, 0x4B6750EB);
constexpr Class_ID kAttractorClass(0x5FCC6503, 0x41095B28);

class PhysicsSceneTest : public SceneExportTest {
protected:
    INode* Node(const char* name, const char* userProps = "", INode* parent = nullptr) {
        INode* node = scene->CreateNode(name, parent);
        node->SetUserPropBuffer(userProps);
        return node;
    }
    // A box mesh from `lo` to `hi` (12 triangles).
    TriObject* Box(const Point3& lo, const Point3& hi) {
        TriObject* box = testscene::MakeMesh(
            *scene,
            {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
             {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}},
            {{0, 2, 1, 1, 0}, {0, 3, 2, 1, 0}, {4, 5, 6, 2, 0}, {4, 6, 7, 2, 0}, {0, 1, 5, 4, 0}, {0, 5, 4, 4, 0},
             {1, 2, 6, 8, 0}, {1, 6, 5, 8, 0}, {2, 3, 7, 16, 0}, {2, 7, 6, 16, 0}, {3, 0, 4, 32, 0}, {3, 4, 7, 32, 0}});
        return box;
    }
    // A flat grid in the object's XY plane, `nx` by `ny` quads of size 1,
    // its first face turning its normal up the object's Z axis.
    TriObject* Grid(int nx, int ny) {
        TriObject* grid = scene->Create<TriObject>();
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) grid->mesh.verts.emplace_back(float(i), float(j), 0.0f);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                DWORD a = DWORD(j * (nx + 1) + i), b = a + 1, c = a + DWORD(nx) + 2, d = a + DWORD(nx) + 1;
                Face f1, f2;
                f1.setVerts(a, b, c);
                f2.setVerts(a, c, d);
                grid->mesh.faces.push_back(f1);
                grid->mesh.faces.push_back(f2);
            }
        return grid;
    }
    // An object of a physics plug-in: a joint or an attractor.
    GenericObject* PhysicsObject(const Class_ID& id) {
        return scene->Create<GenericObject>(id, HELPER_CLASS_ID);
    }
    std::string Golden(const char* name) const {
        return NormalisedLineEnds(ReadFile(fs::path(TAVREL_EXPORT_GOLDEN_DIR) / name));
    }
    std::string Written(const std::string& name) const { return NormalisedLineEnds(ReadFile(directory / name)); }
    bool Exists(const std::string& name) const { return fs::exists(directory / name); }
};

}  // namespace testexport
