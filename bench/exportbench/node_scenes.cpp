#include "node_scenes.h"

#include <string>

#include "max.h"

namespace exportbench {

namespace {

// A target camera named `name` under `parent`, and its target after it.
void AddTargetCamera(HostScene& scene, const std::string& name, INode* parent) {
    INode* camera = scene.CreateNode((name + ".Camera").c_str(), parent);
    camera->SetObjectRef(scene.Create<GenCamera>());
    camera->SetTarget(scene.CreateNode((name + ".Camera.Target").c_str(), parent));
}

}  // namespace

void BuildTargetGroups(long groups, HostScene& scene) {
    for (long i = 0; i < groups; ++i) {
        const std::string name = "Group" + std::to_string(i);
        AddTargetCamera(scene, name, scene.CreateNode(name.c_str()));
    }
}

const char* WideShapeName(WideShape shape) {
    return shape == WideShape::PlainChildren ? "plain children" : "target cameras and their targets";
}

void BuildWideGroup(long children, WideShape shape, HostScene& scene) {
    INode* group = scene.CreateNode("Props");
    if (shape == WideShape::PlainChildren) {
        for (long i = 0; i < children; ++i) scene.CreateNode(("Marker" + std::to_string(i)).c_str(), group);
        return;
    }
    for (long i = 0; i < children / 2; ++i) AddTargetCamera(scene, "Prop" + std::to_string(i), group);
}

}  // namespace exportbench
