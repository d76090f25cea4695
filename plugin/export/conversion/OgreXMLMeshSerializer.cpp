// The reading half of the mesh XML serializer. Every count is checked against
// the elements that are really there before a buffer is sized from it, every
// index against the range it points into, and every buffer starts zero-filled,
// so nothing the file fails to supply reaches a binary file uninitialised.

#include "OgreXMLMeshSerializer.h"

#include "MeshXmlValues.h"
#include "float_lengths.h"
#include "TextDocument.h"

#include <OgreAnimation.h>
#include <OgreHardwareBufferManager.h>
#include <OgreKeyFrame.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePose.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace Ogre {

using namespace Tavrel::MeshXml;

namespace {

using Tavrel::CountChildElements;
using Tavrel::ForEachChildElement;

// The count at which readSubMeshes refuses to create another submesh, so a mesh holds at most
// 65535 submeshes.
const size_t kMaxSubMeshes = std::numeric_limits<uint16>::max();

// Largest count whose buffer size in bytes still fits in size_t.
size_t MaxElements(size_t elementSize)
{
    // Divides the 32-bit maximum by the element size. For example, MaxElements(12) is 4294967295 /
    // 12 = 357913941, the face cap used for 12 bytes of 32-bit indices per face.
    return std::numeric_limits<uint32>::max() / elementSize;
}

void LogLine(const char* text)
{
    LogManager::getSingleton().logMessage(text);
}

// Fills index buffers from face elements and remembers which face holds the
// largest index, so that it can be checked once the vertices it points into
// are known.
class IndexWriter
{
public:
    // data is written only while fewer than capacity indices are stored, so a capacity of 0 leaves
    // data untouched, even when no buffer was locked.
    IndexWriter(void* data, bool use32Bit, size_t capacity, const char* source)
        : mData(data), m32Bit(use32Bit), mCapacity(capacity), mSource(source)
    {
    }

    // Adds v1, v2 and v3 of face, or only v1.
    void AddFace(const TiXmlElement& face, bool allThree)
    {
        // A list face and the first face of a strip or fan give three indices; each later strip or
        // fan face gives one.
        Add(face, "v1");
        if (allThree) {
            Add(face, "v2");
            Add(face, "v3");
        }
        // mFaces counts faces in the order they were added, so mMaxFace can be matched to a child
        // element again in CheckBelow.
        ++mFaces;
    }

    // Raises for the face with the largest index when that is past
    // vertexCount; faces are the children of parent from the first named
    // first, as they were added.
    void CheckBelow(size_t vertexCount, const char* what, TiXmlElement& parent, const char* first) const
    {
        // Nothing is reported when no index was stored or the largest is below vertexCount. For
        // example, with 4 vertices an index of 3 passes and an index of 4 raises.
        if (!mAny || static_cast<unsigned long long>(mMax) < vertexCount)
            return;
        const std::string text = "Face index " + std::to_string(mMax) + " is past the " + std::to_string(vertexCount) +
                                 " vertices of " + what;
        // Walks parent's children again with the same name filter the caller used when adding.
        // This finds the face at position mMaxFace, so the message carries that face's line.
        size_t face = 0;
        ForEachChildElement(parent, first, [&](TiXmlElement& e) {
            if (face++ == mMaxFace)
                Fail(text, e, mSource);
        });
    }

private:
    void Add(const TiXmlElement& face, const char* attribute)
    {
        // Every index is checked as an integer in the width's range before the capacity test, so
        // even one that is not stored can raise.
        long long value = RequiredInteger(face, attribute, mSource);
        // The limit is 65535 for 16-bit buffers and 4294967295 for 32-bit buffers.
        const long long limit = m32Bit ? std::numeric_limits<uint32>::max() : std::numeric_limits<uint16>::max();
        if (value < 0 || value > limit)
            Fail(std::string("Face index ") + std::to_string(value) + " does not fit a " +
                     (m32Bit ? "32" : "16") + "-bit index buffer",
                 face, mSource);
        // Once capacity is reached, further indices are validated but dropped.
        if (mCount == mCapacity)
            return;
        if (m32Bit)
            static_cast<uint32*>(mData)[mCount] = static_cast<uint32>(value);
        else
            static_cast<uint16*>(mData)[mCount] = static_cast<uint16>(value);
        ++mCount;
        // A strict comparison keeps the first face that holds the maximum. For faces (0,1,5) and
        // (5,2,3), mMax is 5 and mMaxFace is 0.
        if (!mAny || value > mMax) {
            mMax = value;
            mMaxFace = mFaces;
            mAny = true;
        }
    }

    void* mData;
    bool m32Bit;
    size_t mCapacity;
    const char* mSource;
    size_t mCount = 0;
    size_t mFaces = 0;
    // mMax and mMaxFace mean something only once mAny is set by the first stored index.
    long long mMax = 0;
    size_t mMaxFace = 0;
    bool mAny = false;
};

// Creates an index buffer of count indices; for count 0 none, unless the
// caller needs one without indices.
HardwareIndexBufferSharedPtr CreateIndexBuffer(bool use32Bit, size_t count, HardwareBuffer::Usage usage,
                                               bool evenIfEmpty = false)
{
    // A count of 0 returns an empty pointer, which readSubMeshes stores as a submesh without an
    // index buffer.
    if (count == 0 && !evenIfEmpty)
        return HardwareIndexBufferSharedPtr();
    // The last argument asks for no shadow buffer; the width follows use32Bit.
    return HardwareBufferManager::getSingleton().createIndexBuffer(
        use32Bit ? HardwareIndexBuffer::IT_32BIT : HardwareIndexBuffer::IT_16BIT, count, usage, false);
}

// Rounds each channel to the nearest byte, so that a colour written back as
// byte / 255 with six digits packs to the same bytes again.
uint32 PackColour(const ColourValue& colour, VertexElementType type)
{
    // Each channel is clamped to 0..1, scaled by 255 and rounded. For example, 0.5 gives 127.5,
    // which rounds to 128.
    auto byte = [](float c) { return static_cast<uint32>(std::lround(Math::saturate(c) * 255.0f)); };
    const uint32 a = byte(colour.a) << 24, g = byte(colour.g) << 8;
    // ARGB puts red in bits 16 to 23 and blue in bits 0 to 7; any other type swaps the two. For
    // example, opaque pure red as ARGB packs to 0xFFFF0000.
    return type == VET_COLOUR_ARGB ? a | byte(colour.r) << 16 | g | byte(colour.b)
                                   : a | byte(colour.b) << 16 | g | byte(colour.r);
}

// A texture coordinate set's dimensions: 1 to 4, as a number or as the
// engine's own converter names the element type; 2 when absent.
size_t TextureDimensions(const TiXmlElement& vertexBuffer, const std::string& name, const char* source)
{
    static const std::pair<const char*, size_t> kTypeNames[] = {{"float1", 1}, {"float2", 2}, {"float3", 3}, {"float4", 4}};
    const char* text = vertexBuffer.Attribute(name.c_str());
    // A set whose dimension attribute is absent gets two dimensions.
    if (!text)
        return 2;
    for (const auto& [typeName, dims] : kTypeNames)
        if (std::strcmp(text, typeName) == 0)
            return dims;
    // A name of another element type is no count, and gets the message that
    // says what a set may be.
    const size_t dims = std::isdigit(static_cast<unsigned char>(*text)) ? RequiredCount(vertexBuffer, name.c_str(), 4, source) : 0;
    if (dims == 0)
        Fail("Attribute '" + name + "' is '" + text + "'; a texture coordinate set has 1 to 4 dimensions (or float1 to float4)",
             vertexBuffer, source);
    return dims;
}

size_t VertexCountOf(const VertexData* vertexData)
{
    // A null VertexData counts as 0 vertices, so CheckBelow raises for any index into geometry
    // that does not exist.
    return vertexData ? vertexData->vertexCount : 0;
}

// What a vertex track animates, as its messages name it: the handle of a
// submesh's track is the submesh's index plus one, the shared geometry's 0.
std::string TrackTargetName(const VertexAnimationTrack& track)
{
    // For example, handle 3 gives "submesh 2".
    return track.getHandle() == 0 ? std::string("the shared geometry")
                                  : "submesh " + std::to_string(track.getHandle() - 1);
}

SubMesh& SubMeshAt(Mesh& mesh, const TiXmlElement& element, const char* attribute, const char* source)
{
    // The index is checked against the current submesh count, which never exceeds 65535, so the
    // cast keeps its value.
    size_t index = RequiredIndex(element, attribute, mesh.getNumSubMeshes(), "submeshes", source);
    return *mesh.getSubMesh(static_cast<unsigned short>(index));
}

} // namespace

XMLMeshSerializer::XMLMeshSerializer() = default;
XMLMeshSerializer::~XMLMeshSerializer() = default;

void XMLMeshSerializer::importMesh(const String& filename, VertexElementType colourElementType, Mesh* mesh)
{
    // The document import runs inside ReadTextFile, so load failures and UnreadableText errors met
    // while reading come out as "Cannot read mesh XML" with a position.
    ReadTextFile(filename, "mesh", "XMLMeshSerializer::importMesh",
                 [&](Tavrel::TextDocument& document) { importMesh(document, colourElementType, mesh); });
}

void XMLMeshSerializer::importMesh(Tavrel::TextDocument& document, VertexElementType colourElementType, Mesh* mesh)
{
    static const char* const source = "XMLMeshSerializer::importMesh";
    // The document's value serves as the name in the log and in the message for a missing root.
    const String& filename = document.ValueStr();
    LogManager::getSingleton().logMessage("XMLMeshSerializer reading mesh data from " + filename + "...");
    mMesh = mesh;
    // Every read step below uses mMesh and mColourElementType, so both must be set before any of
    // them runs.
    mColourElementType = colourElementType;

    TiXmlElement* root = document.RootElement();
    if (!root)
        OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Mesh XML '" + filename + "' has no root element", source);

    // Shared geometry is created only for a vertex count above 0. A count of 0 or a negative one
    // leaves the mesh without it and is not reported here.
    if (TiXmlElement* shared = root->FirstChildElement("sharedgeometry")) {
        long long count = RequiredInteger(*shared, "vertexcount", source);
        if (count > 0) {
            mMesh->sharedVertexData = OGRE_NEW VertexData();
            readGeometry(shared, mMesh->sharedVertexData);
        }
    }
    // Submeshes come first because names, extremes, LOD levels and poses index them. Poses come
    // before animations because pose references are checked against the pose list.
    if (TiXmlElement* e = root->FirstChildElement("submeshes"))
        readSubMeshes(e);
    if (TiXmlElement* e = root->FirstChildElement("skeletonlink"))
        readSkeletonLink(e);
    // Mesh-level bone assignments are checked against the shared geometry read above.
    if (TiXmlElement* e = root->FirstChildElement("boneassignments"))
        readBoneAssignments(e);
    if (TiXmlElement* e = root->FirstChildElement("levelofdetail"))
        readLodInfo(e);
    if (TiXmlElement* e = root->FirstChildElement("submeshnames"))
        readSubMeshNames(e);
    if (TiXmlElement* e = root->FirstChildElement("extremes"))
        readExtremes(e);
    if (TiXmlElement* e = root->FirstChildElement("poses"))
        readPoses(e);
    if (TiXmlElement* e = root->FirstChildElement("animations"))
        readAnimations(e);
    document.ReadUnreadLists();

    LogLine("XMLMeshSerializer import successful.");
}

void XMLMeshSerializer::readSubMeshes(TiXmlElement* element)
{
    static const char* const source = "XMLMeshSerializer::readSubMeshes";
    LogLine("Reading submeshes...");
    // Each child element of <submeshes> becomes one submesh, in document order.
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& smElem) {
        // The binary writer counts submeshes in 16 bits, and poses, tracks,
        // names and extremes refer to them so.
        if (mMesh->getNumSubMeshes() == kMaxSubMeshes)
            Fail("More than " + std::to_string(kMaxSubMeshes) + " submeshes, more than a binary mesh holds", smElem,
                 source);
        // The count check comes first, so the new submesh's index is the previous count.
        // readSubMeshes relies on that index later.
        SubMesh* sm = mMesh->createSubMesh();

        if (const char* material = smElem.Attribute("material")) {
            // The engine forgets a name for which no material exists.
            if (*material)
                MaterialManager::getSingleton().createOrRetrieve(material, ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
            sm->setMaterialName(material);
        }
        // An operationtype that is absent or unrecognised leaves the submesh a triangle list.
        sm->operationType = RenderOperation::OT_TRIANGLE_LIST;
        if (const char* op = smElem.Attribute("operationtype")) {
            if (std::strcmp(op, "triangle_strip") == 0)
                sm->operationType = RenderOperation::OT_TRIANGLE_STRIP;
            else if (std::strcmp(op, "triangle_fan") == 0)
                sm->operationType = RenderOperation::OT_TRIANGLE_FAN;
        }
        const char* shared = smElem.Attribute("usesharedvertices");
        // An absent usesharedvertices means shared vertices, so only a present value that
        // ParseBool reads as false gives the submesh its own geometry.
        sm->useSharedVertices = !shared || ParseBool(shared);
        // An absent use32bitindexes reads as false, which selects 16-bit indices.
        const bool use32Bit = ParseBool(smElem.Attribute("use32bitindexes"));
        const bool isList = sm->operationType == RenderOperation::OT_TRIANGLE_LIST;

        // Faces: a list takes three indices per face, a strip or fan three for
        // the first face and one for each later face. The engine's own
        // converter writes no <faces> for a submesh without any.
        TiXmlElement* facesElem = smElem.FirstChildElement("faces");
        // The declared count may not exceed the child elements actually present, nor
        // MaxElements(12). For example, count="10" over 8 children raises "outside 0 to 8".
        size_t count = facesElem ? RequiredCount(*facesElem, "count",
                                                 std::min(CountChildElements(*facesElem), MaxElements(12)), source)
                                 : 0;
        // A list of 4 faces needs 12 indices and a strip or fan of 4 faces needs 6 (3 + 1 + 1 +
        // 1). A count of 0 gives 0, not 2.
        size_t indexCount = count == 0 ? 0 : isList ? count * 3 : count + 2;
        HardwareIndexBufferSharedPtr ibuf = CreateIndexBuffer(use32Bit, indexCount, HardwareBuffer::HBU_DYNAMIC);
        sm->indexData->indexStart = 0;
        sm->indexData->indexCount = indexCount;
        sm->indexData->indexBuffer = ibuf;
        HardwareBufferLockGuard lock;
        if (ibuf) {
            lock.lock(ibuf, HardwareBuffer::HBL_DISCARD);
            // The buffer is zero-filled before faces are added, so any slot the faces do not fill
            // stays 0.
            std::memset(lock.pData, 0, ibuf->getSizeInBytes());
        }
        IndexWriter indices(lock.pData, use32Bit, indexCount, source);
        bool first = true;
        if (facesElem)
            ForEachChildElement(*facesElem, nullptr, [&](TiXmlElement& face) {
                // Faces past the declared count are skipped, so extra children are never read.
                if (count == 0)
                    return;
                // first is cleared after the first face, so strips and fans read only v1 from then
                // on.
                indices.AddFace(face, first || isList);
                first = false;
                --count;
            });
        lock.unlock();

        // A submesh with its own vertices must have a <geometry> child. One on shared vertices
        // needs shared geometry only if it has indices.
        if (!sm->useSharedVertices) {
            sm->vertexData = OGRE_NEW VertexData();
            readGeometry(&RequiredChild(smElem, "geometry", source), sm->vertexData);
        } else if (!mMesh->sharedVertexData && indexCount > 0) {
            Fail("Submesh uses shared vertices, but the mesh has no <sharedgeometry>", smElem, source);
        }
        // The submesh just created is the last one, and its number names it in the face check.
        const size_t submeshIndex = mMesh->getNumSubMeshes() - 1;
        // The face check runs only after geometry is read, since only then is the vertex count of
        // the faces' target known.
        if (facesElem)
            indices.CheckBelow(VertexCountOf(sm->useSharedVertices ? mMesh->sharedVertexData : sm->vertexData),
                               ("submesh " + std::to_string(submeshIndex)).c_str(), *facesElem, nullptr);

        // Bone assignments come after geometry because they are checked against the vertex count
        // it sets.
        if (TiXmlElement* textures = smElem.FirstChildElement("textures"))
            readTextureAliases(textures, sm);
        if (TiXmlElement* bones = smElem.FirstChildElement("boneassignments"))
            readSubMeshBoneAssignments(bones, sm);
    });
    LogLine("Submeshes done.");
}

void XMLMeshSerializer::readGeometry(TiXmlElement* element, VertexData* vertexData)
{
    static const char* const source = "XMLSerializer::readGeometry";
    LogLine("Reading geometry...");
    // A negative vertexcount raises; 0 leaves no buffers and adds nothing to the bounds.
    long long declared = RequiredInteger(*element, "vertexcount", source);
    if (declared < 0)
        Fail("Attribute 'vertexcount' is negative", *element, source);
    const size_t vertexCount = static_cast<size_t>(declared);
    vertexData->vertexStart = 0;
    vertexData->vertexCount = vertexCount;
    if (vertexCount == 0)
        return;

    VertexDeclaration* decl = vertexData->vertexDeclaration;
    VertexBufferBinding* bind = vertexData->vertexBufferBinding;
    // textureSet runs across every vertex buffer of this geometry, so sets are numbered
    // consecutively through them. bufferSource gives each buffer its own binding slot.
    unsigned short textureSet = 0;
    unsigned short bufferSource = 0;
    Vector3 minimum, maximum;
    double maxSquaredLength = 0;
    bool anyPosition = false;

    for (TiXmlElement* vbElem = element->FirstChildElement(); vbElem; vbElem = vbElem->NextSiblingElement()) {
        // Only children named vertexbuffer, in any case, are taken; other children are skipped.
        if (!StringUtil::match(vbElem->ValueStr(), "vertexbuffer", false))
            continue;
        // Extra vertex children are allowed and ignored; fewer than vertexcount raise.
        if (CountChildElements(*vbElem) < vertexCount)
            Fail("The vertex buffer holds " + std::to_string(CountChildElements(*vbElem)) +
                     " vertices, fewer than vertexcount " + std::to_string(vertexCount),
                 *vbElem, source);

        // The declaration, in a fixed element order, packed from offset 0.
        size_t offset = 0;
        auto add = [&](VertexElementType type, VertexElementSemantic semantic, unsigned short index = 0) {
            // Each element goes at the running offset, which ends as the vertex size. For example,
            // positions, normals and one 2-D texture set give 12 + 12 + 8 = 32 bytes.
            offset += decl->addElement(bufferSource, offset, type, semantic, index).getSize();
        };
        // Elements follow this fixed order whatever the attribute order, and each vertex below is
        // read in the same order.
        if (ParseBool(vbElem->Attribute("positions")))
            add(VET_FLOAT3, VES_POSITION);
        if (ParseBool(vbElem->Attribute("normals")))
            add(VET_FLOAT3, VES_NORMAL);
        if (ParseBool(vbElem->Attribute("tangents")))
            add(VET_FLOAT3, VES_TANGENT);
        if (ParseBool(vbElem->Attribute("binormals")))
            add(VET_FLOAT3, VES_BINORMAL);
        if (ParseBool(vbElem->Attribute("colours_diffuse")))
            add(mColourElementType, VES_DIFFUSE);
        if (ParseBool(vbElem->Attribute("colours_specular")))
            add(mColourElementType, VES_SPECULAR);
        if (vbElem->Attribute("texture_coords")) {
            // The remaining number of sets bounds this count, so the sets of all buffers together
            // stay within the engine's maximum.
            size_t sets = RequiredCount(*vbElem, "texture_coords", OGRE_MAX_TEXTURE_COORD_SETS - textureSet, source);
            for (size_t i = 0; i < sets; ++i) {
                const size_t dims = TextureDimensions(*vbElem, "texture_coord_dimensions_" + std::to_string(i), source);
                // The dimension count turns VET_FLOAT1 into the matching float type, such as
                // VET_FLOAT3 for 3 dimensions.
                add(VertexElement::multiplyTypeCount(VET_FLOAT1, static_cast<unsigned short>(dims)),
                    VES_TEXTURE_COORDINATES, textureSet++);
            }
        }
        // An offset of 0 means no element was declared, which would give zero-sized vertices.
        if (offset == 0)
            Fail("The vertex buffer declares no vertex elements", *vbElem, source);

        HardwareVertexBufferSharedPtr vbuf = HardwareBufferManager::getSingleton().createVertexBuffer(
            offset, vertexCount, HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
        bind->setBinding(bufferSource, vbuf);
        HardwareBufferLockGuard lock(vbuf, HardwareBuffer::HBL_DISCARD);
        unsigned char* base = static_cast<unsigned char*>(lock.pData);
        // Zero-filling leaves no uninitialised bytes in the buffer.
        std::memset(base, 0, vbuf->getSizeInBytes());
        // Only this buffer's elements are taken, in declaration order, which is also their offset
        // order.
        const VertexDeclaration::VertexElementList elements = decl->findElementsBySource(bufferSource);

        size_t v = 0;
        ForEachChildElement(*vbElem, nullptr, [&](TiXmlElement& vertexElement) {
            // Stops after vertexcount vertices; the child count was checked above to be at least
            // that.
            if (v == vertexCount)
                return;
            TiXmlElement* vertex = &vertexElement;
            TiXmlElement* texcoord = nullptr;
            bool firstTexcoord = true;
            for (const VertexElement& elem : elements) {
                // base points at the current vertex, and each element writes at its own offset
                // within it.
                float* out = reinterpret_cast<float*>(base + elem.getOffset());
                // A missing child raises without the element's line, while a bad number raises
                // through RequiredFloat with the line.
                auto readVector = [&](const char* name, const char* missing) {
                    TiXmlElement* child = vertex->FirstChildElement(name);
                    if (!child)
                        OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, missing, source);
                    out[0] = RequiredFloat(*child, "x", source);
                    out[1] = RequiredFloat(*child, "y", source);
                    out[2] = RequiredFloat(*child, "z", source);
                };
                auto readColour = [&](const char* name, const char* missing) {
                    TiXmlElement* child = vertex->FirstChildElement(name);
                    if (!child)
                        OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, missing, source);
                    const uint32 packed = PackColour(RequiredColour(*child, "value", source), mColourElementType);
                    // The packed colour fills the element's 4 bytes, copied so no float access is
                    // needed.
                    std::memcpy(out, &packed, sizeof packed);
                };
                switch (elem.getSemantic()) {
                case VES_POSITION: {
                    readVector("position", "Missing <position> element.");
                    Vector3 p(out[0], out[1], out[2]);
                    // Bounds start at the first position of all geometries read by this call and
                    // grow from then on. The squared length is kept in double.
                    if (!anyPosition) {
                        minimum = maximum = p;
                        anyPosition = true;
                    } else {
                        minimum.makeFloor(p);
                        maximum.makeCeil(p);
                    }
                    maxSquaredLength = std::max(maxSquaredLength, Tavrel::SquaredLengthOf(p));
                    break;
                }
                case VES_NORMAL: readVector("normal", "Missing <normal> element."); break;
                case VES_TANGENT: readVector("tangent", "Missing <tangent> element."); break;
                case VES_BINORMAL: readVector("binormal", "Missing <binormal> element."); break;
                case VES_DIFFUSE: readColour("colour_diffuse", "Missing <colour_diffuse> element."); break;
                case VES_SPECULAR: readColour("colour_specular", "Missing <colour_specular> element."); break;
                case VES_TEXTURE_COORDINATES: {
                    // The k-th texture element reads the k-th <texcoord> child of this vertex,
                    // since firstTexcoord resets for every vertex.
                    texcoord = firstTexcoord ? vertex->FirstChildElement("texcoord")
                                             : (texcoord ? texcoord->NextSiblingElement("texcoord") : nullptr);
                    firstTexcoord = false;
                    if (!texcoord)
                        OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Missing <texcoord> element.", source);
                    static const char* const names[] = {"u", "v", "w"};
                    const unsigned short dims = VertexElement::getTypeCount(elem.getType());
                    // Up to three dimensions come from u, v and w. A fourth comes from an optional
                    // x that defaults to 0, so a float4 set needs u, v and w.
                    for (unsigned short d = 0; d < dims && d < 3; ++d)
                        out[d] = RequiredFloat(*texcoord, names[d], source);
                    if (dims == 4)
                        out[3] = OptionalFloat(*texcoord, "x", 0.0f, source);
                    break;
                }
                default: break;
                }
            }
            ++v;
            // Moves base by one vertex size, matching the packed declaration.
            base += offset;
        });
        ++bufferSource;
    }
    // No child was a vertexbuffer, yet vertexcount is above 0.
    if (bufferSource == 0)
        Fail("Missing <vertexbuffer> element for vertexcount " + std::to_string(vertexCount), *element, source);

    // Every geometry of the mesh adds to the same bounds.
    if (anyPosition) {
        AxisAlignedBox box(minimum, maximum);
        // The farthest vertex of finite numbers can lie past the largest
        // float (a vertex near (3.4e38, 3.4e38, 0) lies 4.8e38 away): such a
        // sphere gets the largest finite radius, since the file holds no
        // infinity. The box still bounds every vertex.
        const Real radius = static_cast<Real>(std::min(std::sqrt(maxSquaredLength), double(FLT_MAX)));
        // A null box means no earlier geometry set bounds, so this box becomes the mesh's bounds.
        if (!mMesh->getBounds().isNull()) {
            // Setting the box also sets a radius of its own: take the old one first.
            const Real previousRadius = mMesh->getBoundingSphereRadius();
            AxisAlignedBox merged = mMesh->getBounds();
            merged.merge(box);
            // Bounds are set without padding, so the box is exactly the merge of all vertices
            // read.
            mMesh->_setBounds(merged, false);
            // The sphere is around the origin, so the larger of the old radius and the new one
            // covers all geometry read.
            mMesh->_setBoundingSphereRadius(std::max(previousRadius, radius));
        } else {
            mMesh->_setBounds(box, false);
            mMesh->_setBoundingSphereRadius(radius);
        }
    }
    LogLine("Geometry done...");
}

namespace {

// Reads one vertex bone assignment checked against the vertices it targets.
VertexBoneAssignment ReadBoneAssignment(const TiXmlElement& e, size_t vertexCount, const char* what)
{
    static const char* const source = "XMLMeshSerializer::readBoneAssignments";
    VertexBoneAssignment vba;
    // The vertex index must be below the target's vertex count, so an assignment to geometry
    // without vertices always raises.
    vba.vertexIndex = static_cast<unsigned int>(RequiredIndex(e, "vertexindex", vertexCount, what, source));
    // The bone index is any value from 0 to 65535; it is not checked against a skeleton.
    vba.boneIndex = static_cast<unsigned short>(RequiredCount(e, "boneindex", std::numeric_limits<uint16>::max(), source));
    // The weight must be finite but is not range-checked.
    vba.weight = RequiredFloat(e, "weight", source);
    return vba;
}

} // namespace

void XMLMeshSerializer::readBoneAssignments(TiXmlElement* element)
{
    LogLine("Reading bone assignments...");
    // The mesh-level list targets shared vertices, and without them every assignment raises.
    const size_t vertexCount = VertexCountOf(mMesh->sharedVertexData);
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& e) {
        mMesh->addBoneAssignment(ReadBoneAssignment(e, vertexCount, "shared vertices"));
    });
    LogLine("Bone assignments done.");
}

void XMLMeshSerializer::readSubMeshBoneAssignments(TiXmlElement* element, SubMesh* subMesh)
{
    LogLine("Reading bone assignments...");
    // A submesh's assignments are checked against whichever vertices it draws from.
    const size_t vertexCount = VertexCountOf(subMesh->useSharedVertices ? mMesh->sharedVertexData : subMesh->vertexData);
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& e) {
        subMesh->addBoneAssignment(ReadBoneAssignment(e, vertexCount, "vertices of the submesh"));
    });
    LogLine("Bone assignments done.");
}

void XMLMeshSerializer::readTextureAliases(TiXmlElement* element, SubMesh* subMesh)
{
    static const char* const source = "XMLMeshSerializer::readTextureAliases";
    LogLine("Reading sub mesh texture aliases...");
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& e) {
        // Both alias and name are required, though either may be empty.
        subMesh->addTextureAlias(RequiredAttribute(e, "alias", source), RequiredAttribute(e, "name", source));
    });
    LogLine("Texture aliases done.");
}

void XMLMeshSerializer::readSubMeshNames(TiXmlElement* element)
{
    static const char* const source = "XMLMeshSerializer::readSubMeshNames";
    LogLine("Reading mesh names...");
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& e) {
        const char* name = RequiredAttribute(e, "name", source);
        // The index must name an existing submesh, which is why submesh names are read after
        // submeshes.
        size_t index = RequiredIndex(e, "index", mMesh->getNumSubMeshes(), "submeshes", source);
        mMesh->nameSubMesh(name, static_cast<ushort>(index));
    });
    LogLine("Mesh names done.");
}

void XMLMeshSerializer::readSkeletonLink(TiXmlElement* element)
{
    mMesh->setSkeletonName(RequiredAttribute(*element, "name", "XMLMeshSerializer::readSkeletonLink"));
}

void XMLMeshSerializer::readLodInfo(TiXmlElement* element)
{
    static const char* const source = "XMLMeshSerializer::readLodInfo";
    LogLine("Parsing LOD information...");
    // numlevels counts level 0, the full mesh. For example, numlevels 3 expects two level
    // children, and numlevels 1 expects none.
    long long numLevels = RequiredInteger(*element, "numlevels", source);
    if (numLevels < 1 || numLevels > std::numeric_limits<uint16>::max())
        Fail("Attribute 'numlevels' is " + std::to_string(numLevels) + ", outside 1 to 65535", *element, source);
    // Only children of the chosen kind are read; those of the other kind are ignored.
    const bool manual = ParseBool(element->Attribute("manual"));
    mMesh->_setLodInfo(static_cast<unsigned short>(numLevels));

    unsigned short level = 1;
    ForEachChildElement(*element, manual ? "lodmanual" : "lodgenerated", [&](TiXmlElement& e) {
        // Raises at the first child beyond numlevels - 1.
        if (level >= numLevels)
            Fail("More LOD levels than numlevels " + std::to_string(numLevels) + " allows", e, source);
        if (manual)
            readManualLodLevel(&e, level);
        else
            readGeneratedLodLevel(&e, level);
        ++level;
    });
    // After the loop, level is one more than the children read. For example, numlevels 3 with one
    // child leaves level 2 and raises "Only 1 of the 2".
    if (level != numLevels)
        Fail("Only " + std::to_string(level - 1) + " of the " + std::to_string(numLevels - 1) + " " +
                 (manual ? "<lodmanual>" : "<lodgenerated>") + " levels that numlevels promises",
             *element, source);
    LogLine("LOD information done.");
}

namespace {

// The distance strategies compare squared distances; the user value is the distance.
MeshLodUsage LodUsageFrom(const TiXmlElement& e, const char* source)
{
    MeshLodUsage usage;
    // The value must be finite.
    usage.value = RequiredFloat(e, "fromdepthsquared", source);
    // A negative squared depth is clamped to 0 before the square root. For example, 100 gives a
    // user value of 10.
    usage.userValue = std::sqrt(std::max(usage.value, Real(0)));
    usage.edgeData = nullptr;
    return usage;
}

} // namespace

void XMLMeshSerializer::readManualLodLevel(TiXmlElement* element, unsigned short level)
{
    static const char* const source = "XMLMeshSerializer::readManualLodLevel";
    MeshLodUsage usage = LodUsageFrom(*element, source);
    // The binary format stores a manual level's user value as the squared distance.
    usage.userValue = usage.value;
    usage.manualName = RequiredAttribute(*element, "meshname", source);
    // The mesh name must be present and non-empty.
    if (usage.manualName.empty())
        Fail("Attribute 'meshname' is empty", *element, source);
    mMesh->_setLodUsage(level, usage);
}

void XMLMeshSerializer::readGeneratedLodLevel(TiXmlElement* element, unsigned short level)
{
    static const char* const source = "XMLMeshSerializer::readGeneratedLodLevel";
    // The usage is stored before any face list is read.
    mMesh->_setLodUsage(level, LodUsageFrom(*element, source));

    // One flag per submesh, so every submesh must get exactly one face list at this level.
    std::vector<bool> seen(mMesh->getNumSubMeshes(), false);
    ForEachChildElement(*element, "lodfacelist", [&](TiXmlElement& e) {
        size_t subIndex = RequiredIndex(e, "submeshindex", mMesh->getNumSubMeshes(), "submeshes", source);
        if (seen[subIndex])
            Fail("A second face list for submesh " + std::to_string(subIndex), e, source);
        seen[subIndex] = true;
        SubMesh* sm = mMesh->getSubMesh(static_cast<unsigned short>(subIndex));
        // numfaces is capped at 65535 and must not exceed the <face> children present; extra faces
        // are ignored.
        size_t numFaces = RequiredCount(e, "numfaces", std::numeric_limits<uint16>::max(), source);
        size_t present = 0;
        ForEachChildElement(e, "face", [&](TiXmlElement&) { ++present; });
        if (present < numFaces)
            Fail("Only " + std::to_string(present) + " faces of numfaces " + std::to_string(numFaces), e, source);

        // The width follows the submesh's own index buffer, so a submesh without one gets 16-bit
        // indices.
        const bool use32Bit = sm->indexData->indexBuffer &&
                              sm->indexData->indexBuffer->getType() == HardwareIndexBuffer::IT_32BIT;
        auto faceList = std::make_unique<IndexData>();
        faceList->indexStart = 0;
        // Three indices per face. For example, 65535 faces give 196605 indices.
        faceList->indexCount = numFaces * 3;
        // The binary writer takes a level's index width from its buffer, also
        // for a level that leaves the submesh without faces.
        faceList->indexBuffer =
            CreateIndexBuffer(use32Bit, numFaces * 3, HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
        HardwareBufferLockGuard lock;
        // With no faces the buffer is not locked, and the writer's capacity of 0 keeps it from
        // writing.
        if (numFaces > 0) {
            lock.lock(faceList->indexBuffer, HardwareBuffer::HBL_DISCARD);
            std::memset(lock.pData, 0, faceList->indexBuffer->getSizeInBytes());
        }
        IndexWriter indices(lock.pData, use32Bit, numFaces * 3, source);
        size_t left = numFaces;
        ForEachChildElement(e, "face", [&](TiXmlElement& face) {
            if (left == 0)
                return;
            indices.AddFace(face, true);
            --left;
        });
        lock.unlock();
        // The filter "face" matches the one used when adding, so the face that is reported is the
        // right one.
        indices.CheckBelow(VertexCountOf(sm->useSharedVertices ? mMesh->sharedVertexData : sm->vertexData),
                           ("submesh " + std::to_string(subIndex)).c_str(), e, "face");
        // Ownership passes to the mesh only after every check; if a check raises, the unique_ptr
        // deletes the list.
        mMesh->_setSubMeshLodFaceList(static_cast<unsigned short>(subIndex), level, faceList.release());
    });
    // A level without a face list for some submesh cannot be written.
    auto missing = std::find(seen.begin(), seen.end(), false);
    // Names the first submesh without a list. For example, flags {true, false, true} give "submesh
    // 1".
    if (missing != seen.end())
        Fail("No <lodfacelist> for submesh " + std::to_string(missing - seen.begin()), *element, source);
}

void XMLMeshSerializer::readExtremes(TiXmlElement* element)
{
    static const char* const source = "XMLMeshSerializer::readExtremes";
    LogLine("Reading extremes...");
    ForEachChildElement(*element, nullptr, [&](TiXmlElement& e) {
        // Each child element names its submesh by index, and each of its children is one point.
        SubMesh& sm = SubMeshAt(*mMesh, e, "index", source);
        // The points are cleared first, so a later element for the same submesh replaces the
        // earlier points.
        sm.extremityPoints.clear();
        ForEachChildElement(e, nullptr, [&](TiXmlElement& point) {
            sm.extremityPoints.emplace_back(RequiredFloat(point, "x", source), RequiredFloat(point, "y", source),
                                            RequiredFloat(point, "z", source));
        });
    });
    LogLine("Extremes done.");
}

void XMLMeshSerializer::readPoses(TiXmlElement* element)
{
    static const char* const source = "XMLMeshSerializer::readPoses";
    ForEachChildElement(*element, "pose", [&](TiXmlElement& e) {
        const char* target = e.Attribute("target");
        if (!target)
            OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Required attribute 'target' missing on pose", source);
        unsigned short handle = 0;
        // The target "mesh", in any case, selects the shared geometry with handle 0. Any other
        // target is a submesh, whose handle is its index plus one.
        if (!StringUtil::match(target, "mesh", false)) {
            if (!e.Attribute("index"))
                OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Required attribute 'index' missing on pose", source);
            handle = static_cast<unsigned short>(
                RequiredIndex(e, "index", mMesh->getNumSubMeshes(), "submeshes", source) + 1);
        }
        const VertexData* vertexData = mMesh->getVertexDataByTrackHandle(handle);
        // Raises when the chosen vertex data is null.
        if (!vertexData)
            Fail(std::string("Pose target '") + target + "' has no vertex data of its own", e, source);
        const char* name = e.Attribute("name");
        // A pose without a name gets the empty name.
        Pose* pose = mMesh->createPose(handle, name ? name : "");
        ForEachChildElement(e, "poseoffset", [&](TiXmlElement& offset) {
            // Offsets index the target's vertices, so an index at or past its vertex count raises.
            size_t index = RequiredIndex(offset, "index", vertexData->vertexCount, "vertices of the pose target", source);
            pose->addVertex(index, Vector3(RequiredFloat(offset, "x", source), RequiredFloat(offset, "y", source),
                                           RequiredFloat(offset, "z", source)));
        });
    });
}

void XMLMeshSerializer::readAnimations(TiXmlElement* element)
{
    static const char* const source = "XMLMeshSerializer::readAnimations";
    ForEachChildElement(*element, "animation", [&](TiXmlElement& e) {
        // Each animation needs a name and a finite length; <tracks> is optional.
        Animation* animation =
            mMesh->createAnimation(RequiredAttribute(e, "name", source), RequiredFloat(e, "length", source));
        if (TiXmlElement* tracks = e.FirstChildElement("tracks"))
            readTracks(tracks, animation);
    });
}

void XMLMeshSerializer::readTracks(TiXmlElement* element, Animation* animation)
{
    static const char* const source = "XMLMeshSerializer::readTracks";
    ForEachChildElement(*element, "track", [&](TiXmlElement& e) {
        const String target = RequiredAttribute(e, "target", source);
        unsigned short handle = 0;
        VertexData* vertexData = nullptr;
        // "mesh" is compared case-sensitively here. Any other target is treated as a submesh
        // index.
        if (target == "mesh") {
            vertexData = mMesh->sharedVertexData;
        } else {
            if (!e.Attribute("index"))
                OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Required attribute 'index' missing on submesh track",
                            source);
            long long index = RequiredInteger(e, "index", source);
            // An index outside the submeshes leaves vertexData null, which raises the generic
            // message below.
            if (index >= 0 && index < static_cast<long long>(mMesh->getNumSubMeshes())) {
                handle = static_cast<unsigned short>(index + 1);
                vertexData = mMesh->getSubMesh(static_cast<unsigned short>(index))->vertexData;
            }
        }
        // Also raises for "mesh" when the mesh has no shared geometry.
        if (!vertexData)
            OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                        "Track cannot be created for " + target + " since VertexData does not exist at the specified index",
                        source);
        // A target with 0 vertices raises, so key frame buffers below always hold at least one
        // vertex.
        if (vertexData->vertexCount == 0)
            Fail("Track target " + target + " has no vertices", e, source);
        const String type = RequiredAttribute(e, "type", source);
        VertexAnimationType animType = VAT_NONE;
        // Only "morph" and "pose" are accepted, and the names are case-sensitive.
        if (type == "morph")
            animType = VAT_MORPH;
        else if (type == "pose")
            animType = VAT_POSE;
        else
            OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Unrecognised animation track type '" + type + "'", source);

        VertexAnimationTrack* track = animation->createVertexTrack(handle, vertexData, animType);
        if (TiXmlElement* keyFrames = e.FirstChildElement("keyframes")) {
            // Morph frames need the target's vertex count to size their buffers; pose frames refer
            // to poses instead.
            if (animType == VAT_MORPH)
                readKeyFrames(keyFrames, track, vertexData->vertexCount);
            else
                readPoseKeyFrames(keyFrames, track);
        }
    });
}

void XMLMeshSerializer::readKeyFrames(TiXmlElement* element, VertexAnimationTrack* track, size_t vertexCount)
{
    static const char* const source = "XMLMeshSerializer::readKeyFrames";
    const std::string target = TrackTargetName(*track);
    // Counts are kept per track, so each track may reach the limit on its own.
    std::size_t count = 0;
    ForEachChildElement(*element, "keyframe", [&](TiXmlElement& e) {
        // The frame is counted before its attributes are checked.
        CountTrackKeyFrame(count, target, e, source);
        if (!e.Attribute("time"))
            OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Required attribute 'time' missing on keyframe", source);
        VertexMorphKeyFrame* keyFrame = track->createVertexMorphKeyFrame(RequiredFloat(e, "time", source));

        // One float3 per vertex, 12 bytes each, with a shadow buffer.
        HardwareVertexBufferSharedPtr vbuf = HardwareBufferManager::getSingleton().createVertexBuffer(
            VertexElement::getTypeSize(VET_FLOAT3), vertexCount, HardwareBuffer::HBU_STATIC, true);
        {
            // The scope releases the lock before the buffer is attached to the key frame.
            HardwareBufferLockGuard lock(vbuf, HardwareBuffer::HBL_DISCARD);
            float* out = static_cast<float*>(lock.pData);
            TiXmlElement* position = e.FirstChildElement("position");
            // Positions are taken in order, one per vertex; extras are ignored. For example, with
            // 3 vertices and 2 positions, the error names index 2 out of 3.
            for (size_t v = 0; v < vertexCount; ++v) {
                if (!position)
                    OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                                "Not enough 'position' elements under keyframe. Error at index " + std::to_string(v) +
                                    " out of " + std::to_string(vertexCount) + " vertices",
                                source);
                *out++ = RequiredFloat(*position, "x", source);
                *out++ = RequiredFloat(*position, "y", source);
                *out++ = RequiredFloat(*position, "z", source);
                position = position->NextSiblingElement("position");
            }
        }
        keyFrame->setVertexBuffer(vbuf);
    });
}

void XMLMeshSerializer::readPoseKeyFrames(TiXmlElement* element, VertexAnimationTrack* track)
{
    static const char* const source = "XMLMeshSerializer::readPoseKeyFrames";
    const std::string target = TrackTargetName(*track);
    std::size_t count = 0;
    ForEachChildElement(*element, "keyframe", [&](TiXmlElement& e) {
        CountTrackKeyFrame(count, target, e, source);
        if (!e.Attribute("time"))
            OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Required attribute 'time' missing on keyframe", source);
        VertexPoseKeyFrame* keyFrame = track->createVertexPoseKeyFrame(RequiredFloat(e, "time", source));
        ForEachChildElement(e, "poseref", [&](TiXmlElement& ref) {
            if (!ref.Attribute("poseindex"))
                OGRE_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Required attribute 'poseindex' missing on poseref", source);
            // The pose index is checked against every pose of the mesh, not only those of this
            // track's target.
            size_t poseIndex = RequiredIndex(ref, "poseindex", mMesh->getPoseList().size(), "poses", source);
            // A missing influence counts as 1; a present one must be finite.
            keyFrame->addPoseReference(static_cast<ushort>(poseIndex), OptionalFloat(ref, "influence", 1.0f, source));
        });
    });
}

} // namespace Ogre
