/*
 * Builds mesh and skeleton XML texts by appending to one string, section by section in a fixed
 * order, with each long list written by its own loop. Name gives the middle item of a list a
 * different element name, so a list holds one odd child among many usual ones. In the mesh, count
 * sets the number of vertices, bone assignments, pose offsets and key frames, and count - 2 sets
 * the number of faces. The skeleton has two fixed bones and a single track whose key frames come
 * from a loop.
 */
#include "LongListTexts.h"

namespace Tavrel::Testing {

namespace {

// The item's element name: the middle item of a list is named otherwise.
std::string Name(std::size_t i, std::size_t count, const char* usual, const char* odd)
{
    // The middle index is count / 2, so with count 5 item 2 gets the odd name, and with count 4
    // item 2 does too; an empty list has no item to rename.
    return i == count / 2 ? odd : usual;
}

} // namespace

std::string LongListMesh(std::size_t count)
{
    const std::string n = std::to_string(count);
    std::string text = "<mesh>\n\t<sharedgeometry vertexcount=\"" + n +
                       "\">\n\t\t<vertexbuffer positions=\"true\" normals=\"true\">\n";
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = Name(i, count, "vertex", "Vertex");
        // std::to_string of a double writes six decimals, so vertex 3 gets z "-1.500000" while x
        // and y stay integers.
        text += "\t\t\t<" + name + "><position x=\"" + std::to_string(i) + "\" y=\"" + std::to_string(i % 7) +
                "\" z=\"" + std::to_string(-0.5 * double(i)) + "\" /><normal x=\"0\" y=\"1\" z=\"0\" /></" + name + ">\n";
    }
    // Face i joins vertices i, i + 1 and i + 2, so count vertices give count - 2 faces; the loop
    // below tests i + 2 < count, so it runs no times when count is below 3.
    text += "\t\t</vertexbuffer>\n\t</sharedgeometry>\n\t<submeshes>\n\t\t<submesh material=\"Stone\" "
            "usesharedvertices=\"true\">\n\t\t\t<faces count=\"" + std::to_string(count - 2) + "\">\n";
    // Name gets count - 2 here, so the renamed face is the middle of the face list rather than of
    // the vertex list.
    for (std::size_t i = 0; i + 2 < count; ++i)
        text += "\t\t\t\t<" + Name(i, count - 2, "face", "Face") + " v1=\"" + std::to_string(i) + "\" v2=\"" +
                std::to_string(i + 1) + "\" v3=\"" + std::to_string(i + 2) + "\" />\n";
    text += "\t\t\t</faces>\n\t\t</submesh>\n\t</submeshes>\n\t<boneassignments>\n";
    for (std::size_t i = 0; i < count; ++i)
        text += "\t\t<" + Name(i, count, "vertexboneassignment", "assignment") + " vertexindex=\"" +
                std::to_string(i) + "\" boneindex=\"" + std::to_string(i % 3) + "\" weight=\"1\" />\n";
    // The <note /> comes before the first offset, so it must be skipped by a reader that looks for
    // the first "poseoffset".
    text += "\t</boneassignments>\n\t<poses>\n\t\t<pose target=\"mesh\" name=\"smile\">\n\t\t\t<note />\n";
    for (std::size_t i = 0; i < count; ++i)
        text += "\t\t\t<" + Name(i, count, "poseoffset", "PoseOffset") + " index=\"" + std::to_string(i) +
                "\" x=\"0\" y=\"" + std::to_string(i + 1) + "\" z=\"0\" />\n";
    text += "\t\t</pose>\n\t</poses>\n\t<animations>\n\t\t<animation name=\"talk\" length=\"1\">\n\t\t\t<tracks>\n"
            "\t\t\t\t<track target=\"mesh\" type=\"pose\">\n\t\t\t\t\t<keyframes>\n\t\t\t\t\t\t<note />\n";
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = Name(i, count, "keyframe", "KeyFrame");
        // Times run from 0 up to (count - 1) / count, inside the animation length of 1; with count
        // 4 they are 0.000000, 0.250000, 0.500000 and 0.750000.
        text += "\t\t\t\t\t\t<" + name + " time=\"" + std::to_string(double(i) / double(count)) +
                "\"><poseref poseindex=\"0\" influence=\"0.5\" /></" + name + ">\n";
    }
    text += "\t\t\t\t\t</keyframes>\n\t\t\t\t</track>\n\t\t\t</tracks>\n\t\t</animation>\n\t</animations>\n</mesh>\n";
    return text;
}

std::string LongListSkeleton(std::size_t count)
{
    // The second bone's name holds a space and a dot, and the bone hierarchy refers to it by that
    // name.
    std::string text =
        "<skeleton>\n\t<bones>\n"
        "\t\t<bone id=\"0\" name=\"Hip\"><position x=\"0\" y=\"1\" z=\"0\" /><rotation angle=\"0\"><axis x=\"1\" "
        "y=\"0\" z=\"0\" /></rotation></bone>\n"
        "\t\t<bone id=\"1\" name=\"Spine 1.2\"><position x=\"0\" y=\"0.5\" z=\"0\" /><rotation angle=\"0.25\"><axis "
        "x=\"0\" y=\"0\" z=\"1\" /></rotation></bone>\n"
        "\t</bones>\n\t<bonehierarchy>\n\t\t<boneparent bone=\"Spine 1.2\" parent=\"Hip\" />\n\t</bonehierarchy>\n"
        "\t<animations>\n\t\t<animation name=\"walk\" length=\"" + std::to_string(double(count) / 100.0) +
        "\">\n\t\t\t<tracks>\n\t\t\t\t<track bone=\"Hip\">\n\t\t\t\t\t<keyframes>\n\t\t\t\t\t\t<note />\n";
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = Name(i, count, "keyframe", "KeyFrame");
        // Key i sits at i / 100 seconds, so the last key falls at (count - 1) / 100, just before
        // the length of count / 100.
        text += "\t\t\t\t\t\t<" + name + " time=\"" + std::to_string(double(i) / 100.0) + "\"><translate x=\"" +
                std::to_string(i) + "\" y=\"0\" z=\"0\" /><rotate angle=\"" + std::to_string(0.001 * double(i)) +
                "\"><axis x=\"0\" y=\"1\" z=\"0\" /></rotate></" + name + ">\n";
    }
    text += "\t\t\t\t\t</keyframes>\n\t\t\t\t</track>\n\t\t\t</tracks>\n\t\t</animation>\n\t</animations>\n"
            "</skeleton>\n";
    return text;
}

} // namespace Tavrel::Testing
