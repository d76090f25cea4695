// The writing half of the mesh XML serializer: an engine mesh back to the
// vocabulary that the reading half understands.

#include "OgreXMLMeshSerializer.h"

#include "MeshXmlValues.h"
#include "ReplacingFile.h"

#include <OgreAnimation.h>
#include <OgreKeyFrame.h>
#include <OgreLogManager.h>
#include <OgreMesh.h>
#include <OgrePose.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Ogre {

using Tavrel::MeshXml::FormatColour;
using Tavrel::MeshXml::FormatFloat;

namespace {

// Links a new element as the last child of parent and returns it, so callers can fill its
// attributes. Once linked, the TinyXML parent owns the element and frees it with the document.
TiXmlElement* AddChild(TiXmlElement* parent, const char* name)
{
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

void Set(TiXmlElement* e, const char* name, const std::string& value)
{
    e->SetAttribute(name, value);
}

// Writes a count or index as plain decimal text, for example 42 becomes "42".
void Set(TiXmlElement* e, const char* name, size_t value)
{
    e->SetAttribute(name, std::to_string(value));
}

// Booleans are spelled as the words "true" and "false".
void SetBool(TiXmlElement* e, const char* name, bool value)
{
    e->SetAttribute(name, value ? "true" : "false");
}

// Reads three consecutive floats from v, so v must point at no fewer than three of them.
void SetVector(TiXmlElement* e, const float* v)
{
    Set(e, "x", FormatFloat(v[0]));
    Set(e, "y", FormatFloat(v[1]));
    Set(e, "z", FormatFloat(v[2]));
}

void SetVector(TiXmlElement* e, const Vector3& v)
{
    SetVector(e, v.ptr());
}

// Packed colours decode by their own element type.
ColourValue DecodeColour(const unsigned char* data, VertexElementType type)
{
    ColourValue colour;
    // UBYTE4_NORM keeps one byte per channel in r, g, b, a order, each scaled to 0..1. For
    // example, bytes 255, 128, 0, 255 give 1, about 0.502, 0 and 1.
    if (type == VET_UBYTE4_NORM) {
        colour = ColourValue(data[0] / 255.0f, data[1] / 255.0f, data[2] / 255.0f, data[3] / 255.0f);
        return colour;
    }
    uint32 packed;
    // Vertex element offsets need not be 4-byte aligned, so the packed value is copied out rather
    // than read through a uint32 pointer.
    std::memcpy(&packed, data, sizeof packed);
    // Every type other than ABGR, plain VET_COLOUR included, is decoded as ARGB.
    if (type == VET_COLOUR_ABGR)
        colour.setAsABGR(packed);
    else
        colour.setAsARGB(packed);
    return colour;
}

bool IsColourType(VertexElementType type)
{
    // A diffuse or specular element of any other type writes no colour child at all.
    return type == VET_COLOUR || type == VET_COLOUR_ARGB || type == VET_COLOUR_ABGR || type == VET_UBYTE4_NORM;
}

// Reads index i of an index buffer of either width.
class IndexReader
{
public:
    // A missing buffer or an empty index list leaves size 0 and 16-bit width, so callers write no
    // faces and use32bitindexes="false".
    explicit IndexReader(const IndexData* indexData)
    {
        if (!indexData || !indexData->indexBuffer || indexData->indexCount == 0)
            return;
        m32Bit = indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
        // The guard keeps the buffer locked for as long as the reader lives and unlocks it on
        // destruction.
        mLock.lock(indexData->indexBuffer.get(), HardwareBuffer::HBL_READ_ONLY);
        // indexStart counts indices, not bytes, so it is scaled by the index width. For example, a
        // start of 6 with 16-bit indices skips 12 bytes.
        mData = static_cast<const unsigned char*>(mLock.pData) + indexData->indexStart * (m32Bit ? 4 : 2);
        mCount = indexData->indexCount;
    }

    size_t size() const { return mCount; }
    bool is32Bit() const { return m32Bit; }
    size_t operator[](size_t i) const
    {
        // No bounds check is made here; callers keep i below size().
        return m32Bit ? reinterpret_cast<const uint32*>(mData)[i] : reinterpret_cast<const uint16*>(mData)[i];
    }

    // Writes indices first, first+1 and first+2 as v1..v3, so first + 2 must be below size().
    void SetFace(TiXmlElement* face, size_t first) const
    {
        Set(face, "v1", (*this)[first]);
        Set(face, "v2", (*this)[first + 1]);
        Set(face, "v3", (*this)[first + 2]);
    }

private:
    HardwareBufferLockGuard mLock;
    const unsigned char* mData = nullptr;
    size_t mCount = 0;
    bool m32Bit = false;
};

// The list element is written even when assignments is empty. Each entry's value carries the
// vertex, the bone and a weight.
void WriteBoneAssignments(TiXmlElement* parent, const Mesh::VertexBoneAssignmentList& assignments)
{
    TiXmlElement* list = AddChild(parent, "boneassignments");
    for (const auto& entry : assignments) {
        TiXmlElement* vba = AddChild(list, "vertexboneassignment");
        Set(vba, "vertexindex", entry.second.vertexIndex);
        Set(vba, "boneindex", entry.second.boneIndex);
        Set(vba, "weight", FormatFloat(entry.second.weight));
    }
}

void LogLine(const char* text)
{
    LogManager::getSingleton().logMessage(text);
}

// The squared distance at which a level comes into effect. The engine's
// readers of the binary formats after v1.40 keep only the distance (the user
// value) and leave the squared one 0.
Real SquaredDistance(const MeshLodUsage& usage)
{
    // For example, value 0 with a userValue of 10 gives 100.
    return usage.value != 0 ? usage.value : usage.userValue * usage.userValue;
}

} // namespace

// Builds the whole DOM in memory before anything touches the disk, so a throw from writeMesh
// leaves the file as it was. The unique_ptr frees the document on every path, exceptions included.
void XMLMeshSerializer::exportMesh(const Mesh* mesh, const String& filename)
{
    LogManager::getSingleton().logMessage("XMLMeshSerializer writing mesh data to " + filename + "...");
    auto document = std::make_unique<TiXmlDocument>();
    TiXmlElement* root = document->LinkEndChild(new TiXmlElement("mesh"))->ToElement();
    LogLine("Populating DOM...");
    writeMesh(mesh, root);
    LogLine("DOM populated, writing XML file..");
    // A false return from the save becomes an ERR_CANNOT_WRITE_TO_FILE exception, so the caller
    // never sees a silent failure.
    if (!Tavrel::SaveXmlDocument(*document, filename))
        OGRE_EXCEPT(Exception::ERR_CANNOT_WRITE_TO_FILE, "Cannot write mesh XML file '" + filename + "'",
                    "XMLMeshSerializer::exportMesh");
    LogLine("XMLMeshSerializer export successful.");
}

// Child elements are emitted in a fixed order: sharedgeometry, submeshes, skeletonlink, shared
// boneassignments, levelofdetail, submeshnames, poses, animations, extremes.
void XMLMeshSerializer::writeMesh(const Mesh* mesh, TiXmlElement* root)
{
    if (mesh->sharedVertexData)
        writeGeometry(AddChild(root, "sharedgeometry"), mesh->sharedVertexData);

    // One flag decides both the skeleton link and whether each submesh writes its bone
    // assignments.
    const bool hasSkeleton = !mesh->getSkeletonName().empty();
    TiXmlElement* subMeshes = AddChild(root, "submeshes");
    for (const SubMesh* sm : mesh->getSubMeshes()) {
        LogLine("Writing submesh...");
        writeSubMesh(subMeshes, sm, hasSkeleton);
        LogLine("Submesh exported.");
    }

    if (hasSkeleton) {
        LogLine("Exporting skeleton link...");
        Set(AddChild(root, "skeletonlink"), "name", mesh->getSkeletonName());
        LogLine("Skeleton link exported.");
        if (!mesh->getBoneAssignments().empty()) {
            LogLine("Exporting shared geometry bone assignments...");
            WriteBoneAssignments(root, mesh->getBoneAssignments());
            LogLine("Shared geometry bone assignments exported.");
        }
    }

    // Level 0 is the full mesh and counts as a level, so only a count above 1 has reduced levels
    // to write.
    if (mesh->getNumLodLevels() > 1) {
        LogLine("Exporting LOD information...");
        writeLodInfo(root, mesh);
        LogLine("LOD information exported.");
    }

    // The engine keeps the names in a hash table; by index they read in a stable order.
    const Mesh::SubMeshNameMap& names = mesh->getSubMeshNameMap();
    if (!names.empty()) {
        // Pairs sort by index first. For example, {"b"→0, "a"→1} writes b before a.
        std::vector<std::pair<ushort, String>> sorted;
        for (const auto& entry : names)
            sorted.emplace_back(entry.second, entry.first);
        std::sort(sorted.begin(), sorted.end());
        TiXmlElement* list = AddChild(root, "submeshnames");
        for (const auto& entry : sorted) {
            TiXmlElement* e = AddChild(list, "submeshname");
            Set(e, "name", entry.second);
            Set(e, "index", entry.first);
        }
    }

    if (!mesh->getPoseList().empty())
        writePoses(root, mesh);
    if (mesh->getNumAnimations() > 0)
        writeAnimations(root, mesh);
    writeExtremes(root, mesh);
}

void XMLMeshSerializer::writeSubMesh(TiXmlElement* parent, const SubMesh* sm, bool withBoneAssignments)
{
    TiXmlElement* smElem = AddChild(parent, "submesh");
    Set(smElem, "material", sm->getMaterialName());
    SetBool(smElem, "usesharedvertices", sm->useSharedVertices);
    // The index data is read once and feeds both use32bitindexes and the faces.
    IndexReader indices(sm->indexData);
    SetBool(smElem, "use32bitindexes", indices.is32Bit());

    bool isList = true;
    // Operation types not listed fall through to default. They write no operationtype attribute
    // and are treated as lists.
    switch (sm->operationType) {
    case RenderOperation::OT_TRIANGLE_LIST: Set(smElem, "operationtype", "triangle_list"); break;
    case RenderOperation::OT_TRIANGLE_STRIP: Set(smElem, "operationtype", "triangle_strip"); isList = false; break;
    case RenderOperation::OT_TRIANGLE_FAN: Set(smElem, "operationtype", "triangle_fan"); isList = false; break;
    case RenderOperation::OT_POINT_LIST:
    case RenderOperation::OT_LINE_LIST:
    case RenderOperation::OT_LINE_STRIP:
        OGRE_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Unsupported operation type, only triangle types are allowed.",
                    "XMLMeshSerializer::writeSubMesh");
    default: break;
    }

    // Empty index data writes no faces.
    TiXmlElement* faces = AddChild(smElem, "faces");
    const size_t indexCount = indices.size();
    // A list makes one face per three indices, so 12 indices give 4 faces. A strip or fan makes
    // one face per index after the second, so 6 indices give 4 faces, and fewer than 3 give none.
    const size_t faceCount = isList ? indexCount / 3 : (indexCount >= 3 ? indexCount - 2 : 0);
    Set(faces, "count", faceCount);
    for (size_t f = 0; f < faceCount; ++f) {
        TiXmlElement* face = AddChild(faces, "face");
        // For strips and fans the first face carries all three indices. Each later face names only
        // its new vertex, for example face 1 gets index 3.
        if (isList)
            indices.SetFace(face, f * 3);
        else if (f == 0)
            indices.SetFace(face, 0);
        else
            Set(face, "v1", indices[f + 2]);
    }

    // Submesh geometry is written only for a submesh with its own vertex data; shared vertices
    // were written once as sharedgeometry.
    if (!sm->useSharedVertices && sm->vertexData)
        writeGeometry(AddChild(smElem, "geometry"), sm->vertexData);

    SubMesh::AliasTextureIterator aliases = sm->getAliasTextureIterator();
    // The textures element appears only when the submesh has at least one alias.
    if (aliases.hasMoreElements()) {
        TiXmlElement* textures = AddChild(smElem, "textures");
        for (; aliases.hasMoreElements(); aliases.moveNext()) {
            TiXmlElement* e = AddChild(textures, "texture");
            Set(e, "alias", aliases.peekNextKey());
            Set(e, "name", aliases.peekNextValue());
        }
    }

    // With a skeleton, every submesh writes a boneassignments element, empty or not.
    if (withBoneAssignments) {
        LogLine("Exporting dedicated geometry bone assignments...");
        WriteBoneAssignments(smElem, sm->getBoneAssignments());
    }
    LogLine("Dedicated geometry bone assignments exported.");
}

// Each buffer binding becomes one vertexbuffer element. It first gets flags for the semantics
// found in that buffer, then one vertex child per vertex holding the values of those elements.
void XMLMeshSerializer::writeGeometry(TiXmlElement* element, const VertexData* vertexData)
{
    Set(element, "vertexcount", vertexData->vertexCount);
    const VertexDeclaration* decl = vertexData->vertexDeclaration;
    for (const auto& binding : vertexData->vertexBufferBinding->getBindings()) {
        const unsigned short source = binding.first;
        const HardwareVertexBufferSharedPtr& vbuf = binding.second;
        // Elements come back in declaration order, so the flags and each vertex's children follow
        // that order.
        const VertexDeclaration::VertexElementList elements = decl->findElementsBySource(source);
        TiXmlElement* vbElem = AddChild(element, "vertexbuffer");

        size_t textureSets = 0;
        for (const VertexElement& elem : elements) {
            switch (elem.getSemantic()) {
            case VES_POSITION: SetBool(vbElem, "positions", true); break;
            case VES_NORMAL: SetBool(vbElem, "normals", true); break;
            case VES_DIFFUSE: SetBool(vbElem, "colours_diffuse", true); break;
            case VES_SPECULAR: SetBool(vbElem, "colours_specular", true); break;
            case VES_TEXTURE_COORDINATES:
                // Texture sets are numbered in order of appearance within this buffer, restarting
                // at 0 for each buffer. For example, a 2D and a 3D set give
                // texture_coord_dimensions_0="2", texture_coord_dimensions_1="3" and
                // texture_coords="2".
                Set(vbElem, ("texture_coord_dimensions_" + std::to_string(textureSets++)).c_str(),
                    size_t(VertexElement::getTypeCount(elem.getType())));
                break;
            case VES_BINORMAL: SetBool(vbElem, "binormals", true); break;
            case VES_TANGENT: SetBool(vbElem, "tangents", true); break;
            default: break;
            }
        }
        if (textureSets > 0)
            Set(vbElem, "texture_coords", textureSets);

        // The buffer is locked once for all its vertices; reading begins vertexStart vertices into
        // it.
        HardwareBufferLockGuard lock(vbuf.get(), HardwareBuffer::HBL_READ_ONLY);
        const unsigned char* base =
            static_cast<const unsigned char*>(lock.pData) + vertexData->vertexStart * vbuf->getVertexSize();
        // base moves one whole vertex per step, and each element is then found at its own offset
        // inside that vertex.
        for (size_t v = 0; v < vertexData->vertexCount; ++v, base += vbuf->getVertexSize()) {
            TiXmlElement* vertex = AddChild(vbElem, "vertex");
            for (const VertexElement& elem : elements) {
                const unsigned char* data = base + elem.getOffset();
                const float* floats = reinterpret_cast<const float*>(data);
                switch (elem.getSemantic()) {
                // Positions, normals, binormals and tangents are each written as three floats from
                // the element's offset.
                case VES_POSITION: SetVector(AddChild(vertex, "position"), floats); break;
                case VES_NORMAL: SetVector(AddChild(vertex, "normal"), floats); break;
                case VES_BINORMAL: SetVector(AddChild(vertex, "binormal"), floats); break;
                case VES_TANGENT: SetVector(AddChild(vertex, "tangent"), floats); break;
                case VES_DIFFUSE:
                case VES_SPECULAR:
                    if (IsColourType(elem.getType()))
                        Set(AddChild(vertex, elem.getSemantic() == VES_DIFFUSE ? "colour_diffuse" : "colour_specular"),
                            "value", FormatColour(DecodeColour(data, elem.getType())));
                    break;
                case VES_TEXTURE_COORDINATES: {
                    TiXmlElement* texcoord = AddChild(vertex, "texcoord");
                    // Dimensions are named u, v, w, x in order. A texture element of a non-float
                    // type leaves its texcoord child empty.
                    static const char* const names[] = {"u", "v", "w", "x"};
                    const VertexElementType type = elem.getType();
                    if (type == VET_FLOAT1 || type == VET_FLOAT2 || type == VET_FLOAT3 || type == VET_FLOAT4)
                        for (unsigned short d = 0; d < VertexElement::getTypeCount(type); ++d)
                            Set(texcoord, names[d], FormatFloat(floats[d]));
                    break;
                }
                default: break;
                }
            }
        }
    }
}

// Level 0 is the mesh itself, so the loop writes levels 1 onward. The manual flag is per mesh and
// picks one element kind for every level.
void XMLMeshSerializer::writeLodInfo(TiXmlElement* parent, const Mesh* mesh)
{
    TiXmlElement* lod = AddChild(parent, "levelofdetail");
    const ushort numLevels = mesh->getNumLodLevels();
    const bool manual = mesh->hasManualLodLevel();
    Set(lod, "numlevels", size_t(numLevels));
    SetBool(lod, "manual", manual);
    for (ushort level = 1; level < numLevels; ++level) {
        const MeshLodUsage& usage = mesh->getLodLevel(level);
        if (manual) {
            TiXmlElement* e = AddChild(lod, "lodmanual");
            Set(e, "fromdepthsquared", FormatFloat(SquaredDistance(usage)));
            Set(e, "meshname", usage.manualName);
            continue;
        }
        TiXmlElement* e = AddChild(lod, "lodgenerated");
        Set(e, "fromdepthsquared", FormatFloat(SquaredDistance(usage)));
        for (size_t s = 0; s < mesh->getNumSubMeshes(); ++s) {
            const SubMesh* sm = mesh->getSubMesh(s);
            // Generated level n keeps its faces at mLodFaceList[n-1]. A submesh without that entry
            // gets a null pointer, which writes numfaces 0 and no faces.
            const IndexData* faceData = level - 1u < sm->mLodFaceList.size() ? sm->mLodFaceList[level - 1] : nullptr;
            IndexReader indices(faceData);
            TiXmlElement* list = AddChild(e, "lodfacelist");
            Set(list, "submeshindex", s);
            Set(list, "numfaces", indices.size() / 3);
            // Only complete triples are written. For example, 7 indices give 2 faces and drop the
            // trailing index.
            for (size_t f = 0; f + 2 < indices.size(); f += 3)
                indices.SetFace(AddChild(list, "face"), f);
        }
    }
}

void XMLMeshSerializer::writePoses(TiXmlElement* parent, const Mesh* mesh)
{
    TiXmlElement* poses = AddChild(parent, "poses");
    for (const Pose* pose : mesh->getPoseList()) {
        TiXmlElement* e = AddChild(poses, "pose");
        // Target 0 is the shared geometry and target n is submesh n-1. For example, target 3 is
        // written as submesh index 2.
        if (pose->getTarget() == 0) {
            Set(e, "target", "mesh");
        } else {
            Set(e, "target", "submesh");
            Set(e, "index", size_t(pose->getTarget() - 1));
        }
        Set(e, "name", pose->getName());
        // Each offset maps a vertex index to the vector by which the pose moves it.
        for (const auto& offset : pose->getVertexOffsets()) {
            TiXmlElement* o = AddChild(e, "poseoffset");
            Set(o, "index", offset.first);
            SetVector(o, offset.second);
        }
    }
}

// Only vertex tracks are written. Their handles use the same encoding as pose targets, 0 for the
// mesh and n for submesh n-1.
void XMLMeshSerializer::writeAnimations(TiXmlElement* parent, const Mesh* mesh)
{
    TiXmlElement* animations = AddChild(parent, "animations");
    for (unsigned short a = 0; a < mesh->getNumAnimations(); ++a) {
        const Animation* animation = mesh->getAnimation(a);
        TiXmlElement* animElem = AddChild(animations, "animation");
        Set(animElem, "name", animation->getName());
        Set(animElem, "length", FormatFloat(animation->getLength()));
        TiXmlElement* tracks = AddChild(animElem, "tracks");
        for (const auto& entry : animation->_getVertexTrackList()) {
            const VertexAnimationTrack* track = entry.second;
            TiXmlElement* trackElem = AddChild(tracks, "track");
            if (entry.first == 0) {
                Set(trackElem, "target", "mesh");
            } else {
                Set(trackElem, "target", "submesh");
                Set(trackElem, "index", size_t(entry.first - 1));
            }
            const bool morph = track->getAnimationType() == VAT_MORPH;
            Set(trackElem, "type", morph ? "morph" : "pose");
            TiXmlElement* keyFrames = AddChild(trackElem, "keyframes");
            const VertexData* target = track->getAssociatedVertexData();
            for (unsigned short k = 0; k < track->getNumKeyFrames(); ++k) {
                TiXmlElement* keyElem = AddChild(keyFrames, "keyframe");
                if (morph) {
                    const VertexMorphKeyFrame* key = track->getVertexMorphKeyFrame(k);
                    Set(keyElem, "time", FormatFloat(key->getTime()));
                    const HardwareVertexBufferSharedPtr& vbuf = key->getVertexBuffer();
                    // A morph keyframe without a buffer or without target vertex data keeps only
                    // its time.
                    if (!vbuf || !target)
                        continue;
                    HardwareBufferLockGuard lock(vbuf.get(), HardwareBuffer::HBL_READ_ONLY);
                    // Stride is measured in floats, and the first three floats of each vertex are
                    // taken as its position. For example, 24-byte vertices give a stride of 6.
                    const size_t stride = vbuf->getVertexSize() / sizeof(float);
                    // Taking the smaller count keeps reading inside both the keyframe buffer and
                    // the target's vertex range.
                    const size_t count = std::min(target->vertexCount, vbuf->getNumVertices());
                    const float* p = static_cast<const float*>(lock.pData);
                    for (size_t v = 0; v < count; ++v, p += stride)
                        SetVector(AddChild(keyElem, "position"), p);
                } else {
                    const VertexPoseKeyFrame* key = track->getVertexPoseKeyFrame(k);
                    Set(keyElem, "time", FormatFloat(key->getTime()));
                    // Each reference names a pose by its index in the mesh's pose list and gives
                    // its weight in this keyframe.
                    for (const auto& ref : key->getPoseReferences()) {
                        TiXmlElement* refElem = AddChild(keyElem, "poseref");
                        Set(refElem, "poseindex", size_t(ref.poseIndex));
                        Set(refElem, "influence", FormatFloat(ref.influence));
                    }
                }
            }
        }
    }
}

// The extremes element is created only once the first submesh with points is found. Each entry's
// index is the submesh's position in the mesh.
void XMLMeshSerializer::writeExtremes(TiXmlElement* parent, const Mesh* mesh)
{
    TiXmlElement* extremes = nullptr;
    for (size_t s = 0; s < mesh->getNumSubMeshes(); ++s) {
        const SubMesh* sm = mesh->getSubMesh(s);
        if (sm->extremityPoints.empty())
            continue;
        if (!extremes)
            extremes = AddChild(parent, "extremes");
        TiXmlElement* e = AddChild(extremes, "submesh_extremes");
        Set(e, "index", s);
        for (const Vector3& point : sm->extremityPoints)
            SetVector(AddChild(e, "position"), point);
    }
}

} // namespace Ogre
