// The ".mesh.xml" text of one mesh: which faces form a submesh, how each face
// corner becomes an exported vertex, and the engine's mesh XML around them.
#include <algorithm>
#include <array>
#include <cmath>

#include <tinyxml.h>

#include "BoneMotion.h"
#include "IGame/IGame.h"
#include "InitialPose.h"
#include "MeshExporter.h"
#include "NodeInfo.h"
#include "ObjectPlacement.h"
#include "TextStream.h"
#include "UniqueVertexList.h"
#include "XmlText.h"
#include "export_settings.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// The two of a channel's three components that the export writes as u and v.
std::array<float, 2> PickTexCoord(const std::array<float, 3>& uvw, int texCoord2D) {
    switch (texCoord2D) {
    case ExportSettings::kTexCoordVW: return {uvw[1], uvw[2]};
    case ExportSettings::kTexCoordWU: return {uvw[2], uvw[0]};
    default: return {uvw[0], uvw[1]};
    }
}

}  // namespace

// Names inside attributes are escaped as XML requires, and characters XML
// cannot hold at all are replaced; ordinary names come out unchanged.
std::string XmlEscapedName(const CStr& name) {
    std::string out;
    TiXmlBase::EncodeString(FitForXml(name.str()), &out);
    return out;
}

void MeshExporter::ReadSkinnedPose(IGameNode* node, IGameSkin* skin) {
    // Without bones the engine shows the vertices as written: the skin's
    // pose at the scene's start is where the host shows them. A skin bound
    // at a transform that cannot be undone flattens what it deforms, and a
    // pose that does not match the initial one vertex for vertex, or holds a
    // number that is not finite, is no pose to show: the initial pose is
    // written then.
    const NodeInfo* info = FindNodeInfo(node);
    if (!info || !CanBeUndone(SkinBindFrame(node, skin, settings.zUp))) return;
    GetSkinnedPoseMesh(node->GetMaxNode(), settings.zUp, skinnedPoseVertices, skinnedPoseNormals);
    const bool usable =
        skinnedPoseVertices.size() == info->initialPoseVertices.size() &&
        std::all_of(skinnedPoseVertices.begin(), skinnedPoseVertices.end(), [](const Point3& p) {
            return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        });
    if (usable) return;
    skinnedPoseVertices.clear();
    skinnedPoseNormals = VertexNormalTable();
}

void MeshExporter::WriteMeshHeader(TextStream& out) {
    out << "<?xml version=\"1.0\"?>\n"
        << "<mesh>\n"
        << "\t<submeshes>\n";
}

bool MeshExporter::WriteSubmesh(TextStream& out, IGameNode* node, IGameMesh* mesh, IGameSkin* skin,
                                IGameMaterial* material, const CStr& materialName, bool mirrored,
                                VertexMap& vertexMap, SourceList& sourceList) {
    const NodeInfo* info = FindNodeInfo(node);
    if (!info) return false;
    const bool skinnedPose = !skinnedPoseVertices.empty();
    const std::vector<Point3>& positions = skinnedPose ? skinnedPoseVertices : info->initialPoseVertices;
    const VertexNormalTable& normals = skinnedPose ? skinnedPoseNormals : info->normalTable;
    const auto poseVertexCount = static_cast<DWORD>(positions.size());

    UniqueVertexList vertices;
    std::vector<std::array<int, 3>> faces;
    vertexMap.assign(positions.size(), {});
    CStr simpleMesh;
    const bool appendAlways = info->settings.Get(Key::kSimpleMesh, simpleMesh) && ParseBool(simpleMesh);

    // The pose is read in the object's own space; the node places what is
    // written (its object offset and mirror applied here), and a mirrored
    // node reverses the winding of every face.
    const ObjectPlacement placement = ObjectPlacement::InExportAxes(node, settings.zUp);
    const std::array<int, 3> corners = mirrored ? std::array<int, 3>{0, 2, 1} : std::array<int, 3>{0, 1, 2};

    Tab<int> activeChannels = mesh->GetActiveMapChannelNum();
    const int channelCount = std::min(activeChannels.Count(), ExportVertex::kMaxChannels);

    // Colours and alpha are read only within their channel; a vertex beyond
    // it is white and opaque.
    const bool withColours = settings.exportVertexColors;
    const int colourCount = mesh->GetNumberOfColorVerts();
    const int alphaCount = mesh->GetNumberOfAlphaVerts();

    const int faceCount = mesh->GetNumberOfFaces();
    // Every corner is a vertex of its own in a simple mesh; merged meshes
    // mostly have about one vertex per position.
    vertices.Reserve(appendAlways ? 3 * static_cast<size_t>(std::max(faceCount, 0)) : positions.size());
    for (int f = 0; f < faceCount; ++f) {
        if (mesh->GetMaterialFromFace(f) != material) continue;
        FaceEx* face = mesh->GetFace(f);
        // A face that names a vertex the initial pose does not have is left
        // out: the two meshes disagree, and there is no position to write.
        if (!face || std::any_of(face->vert, face->vert + 3, [&](DWORD v) { return v >= poseVertexCount; }))
            continue;

        std::array<std::array<DWORD, 3>, ExportVertex::kMaxChannels> mapFaces{};
        std::array<bool, ExportVertex::kMaxChannels> hasMapFace{};
        for (int i = 0; i < channelCount; ++i)
            hasMapFace[i] = mesh->GetMapFaceIndex(activeChannels[i], f, mapFaces[i].data());

        std::array<int, 3> indices{};
        for (int k = 0; k < 3; ++k) {
            const int c = corners[k];
            const DWORD v = face->vert[c];
            ExportVertex vertex;
            const Point3 p = placement.Position(positions[v]);
            vertex.position = {p.x, p.y, p.z};
            if (withColours) {
                const Point3 colour = static_cast<int>(v) < colourCount ? mesh->GetColorVertex(static_cast<int>(v))
                                                                         : Point3(1.0f, 1.0f, 1.0f);
                const float alpha = static_cast<int>(v) < alphaCount ? mesh->GetAlphaVertex(static_cast<int>(v)) : 1.0f;
                vertex.colour = {colour.x, colour.y, colour.z, alpha};
            }
            const Point3 n = placement.Normal(normals.CornerNormal(f, static_cast<int>(v), face->smGrp));
            vertex.normal = {n.x, n.y, n.z};
            for (int i = 0; i < channelCount; ++i) {
                const DWORD index = hasMapFace[i] ? mapFaces[i][c] : v;
                const Point3 uvw = mesh->GetMapVertex(activeChannels[i], static_cast<int>(index));
                vertex.texCoords[i] = {activeChannels[i], {uvw.x, uvw.y, uvw.z}};
            }
            vertex.channelCount = channelCount;

            const UniqueVertexList::Added added = vertices.Add(vertex, appendAlways);
            indices[k] = added.index;
            if (added.appended) sourceList.push_back(static_cast<int>(v));
            std::vector<int>& madeFrom = vertexMap[v];
            if (std::find(madeFrom.begin(), madeFrom.end(), added.index) == madeFrom.end())
                madeFrom.push_back(added.index);
        }
        faces.push_back(indices);
    }
    if (faces.empty()) return false;

    const int vertexCount = vertices.Count();
    out << "\t\t<submesh ";
    if (!materialName.isNull()) out << "material=\"" << XmlEscapedName(materialName) << "\" ";
    out << "usesharedvertices=\"false\" use32bitindexes=\"" << (vertexCount > 0xFFFF ? "true" : "false")
        << "\" operationtype=\"triangle_list\">\n";

    out << "\t\t\t<faces count=\"" << static_cast<int>(faces.size()) << "\">\n";
    for (const std::array<int, 3>& face : faces)
        out << "\t\t\t\t<face v1=\"" << face[0] << "\" v2=\"" << face[1] << "\" v3=\"" << face[2] << "\" />\n";
    out << "\t\t\t</faces>\n";

    out << "\t\t\t<geometry vertexcount=\"" << vertexCount << "\">\n";
    out << "\t\t\t\t<vertexbuffer positions=\"true\" normals=\"true\" colours_diffuse=\""
        << (withColours ? "true" : "false") << "\" texture_coords=\"" << channelCount << "\"";
    for (int i = 0; i < channelCount; ++i) out << " texture_coord_dimensions_" << i << "=\"2\"";
    out << ">\n";

    const float scale = settings.scale;
    for (const ExportVertex& v : vertices.Vertices()) {
        out << "\t\t\t\t\t<vertex>\n";
        const std::array<float, 3> position = {v.position[0] * scale, v.position[1] * scale, v.position[2] * scale};
        writtenBox.Add(position);
        out << "\t\t\t\t\t\t<position x=\"" << position[0] << "\" y=\"" << position[1] << "\" z=\"" << position[2]
            << "\" />\n";
        if (withColours)
            out << "\t\t\t\t\t\t<colour_diffuse value=\"\t" << v.colour[0] << "\t" << v.colour[1] << "\t"
                << v.colour[2] << "\" />\n";
        out << "\t\t\t\t\t\t<normal x=\"" << v.normal[0] << "\" y=\"" << v.normal[1] << "\" z=\"" << v.normal[2]
            << "\" />\n";
        for (int i = 0; i < v.channelCount; ++i) {
            const std::array<float, 2> uv = PickTexCoord(v.texCoords[i].uvw, settings.texCoord2D);
            out << "\t\t\t\t\t\t<texcoord u=\"" << uv[0] << "\" v=\"" << 1.0 - static_cast<double>(uv[1])
                << "\" />\n";
        }
        out << "\t\t\t\t\t</vertex>\n";
    }
    out << "\t\t\t\t</vertexbuffer>\n"
        << "\t\t\t</geometry>\n";
    WriteBoneAssignments(node, out, skin, mesh, vertexMap);
    out << "\t\t</submesh>\n";
    return true;
}

void MeshExporter::WriteMeshFooter(TextStream& out, const SubmeshList& submeshes, IGameMesh* mesh,
                                   IGameNode* node, bool morphMode, bool morphOnly,
                                   const CStr& skeletonLinkName, float vertexSampleInterval) {
    out << "\t</submeshes>\n"
        << "\t<submeshnames>\n";
    for (const SubmeshEntry& entry : submeshes)
        out << "\t\t<submeshname name=\"" << XmlEscapedName(entry.name) << "\" index=\"" << entry.index << "\" />\n";
    out << "\t</submeshnames>\n";
    if (morphMode)
        WriteMorphAnimations(out, node, submeshes, morphOnly, vertexSampleInterval != 0 ? vertexSampleInterval : 0.3333f);
    else
        WritePoses(out, FindMorpher(node, mesh), mesh, node, submeshes, vertexSampleInterval);
    if (!skeletonLinkName.isNull()) out << "\t<skeletonlink name=\"" << XmlEscapedName(skeletonLinkName) << "\" />\n";
    out << "</mesh>\n";
}

}  // namespace Tavrel
