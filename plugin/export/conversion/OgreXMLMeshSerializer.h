#pragma once

// Reads and writes the engine's mesh XML. Reading builds an engine mesh from
// a ".mesh.xml" file and checks what it reads, so that a malformed file ends
// in an engine exception and never in a read or write out of bounds; writing
// turns an engine mesh back into the same vocabulary.

#include <OgreAnimationTrack.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgrePrerequisites.h>

class TiXmlElement;

namespace Tavrel {
class TextDocument;
}

namespace Ogre {

class XMLMeshSerializer
{
public:
    XMLMeshSerializer();
    virtual ~XMLMeshSerializer();

    // Reads filename into mesh, a fresh manual mesh. colourElementType is the
    // packed colour type (VET_COLOUR_ARGB or VET_COLOUR_ABGR) of the vertex
    // colours. Raises InternalErrorException for a file that is no XML and
    // ItemIdentityException for a malformed mesh; the mesh keeps what was
    // read before the error.
    void importMesh(const String& filename, VertexElementType colourElementType, Mesh* mesh);
    // The same from a document already loaded from filename (a large text is
    // then read only once). A list of the text found to be no XML raises
    // Tavrel::UnreadableText.
    void importMesh(Tavrel::TextDocument& document, VertexElementType colourElementType, Mesh* mesh);

    // Writes mesh as XML to filename. Raises InternalErrorException for a
    // submesh that is not made of triangles and IOException when
    // the file cannot be saved.
    void exportMesh(const Mesh* mesh, const String& filename);

protected:
    // Reading.
    void readGeometry(TiXmlElement* element, VertexData* vertexData);
    void readSubMeshes(TiXmlElement* element);
    void readSkeletonLink(TiXmlElement* element);
    void readBoneAssignments(TiXmlElement* element);
    void readSubMeshBoneAssignments(TiXmlElement* element, SubMesh* subMesh);
    void readTextureAliases(TiXmlElement* element, SubMesh* subMesh);
    void readSubMeshNames(TiXmlElement* element);
    void readLodInfo(TiXmlElement* element);
    void readManualLodLevel(TiXmlElement* element, unsigned short level);
    void readGeneratedLodLevel(TiXmlElement* element, unsigned short level);
    void readExtremes(TiXmlElement* element);
    void readPoses(TiXmlElement* element);
    void readAnimations(TiXmlElement* element);
    void readTracks(TiXmlElement* element, Animation* animation);
    void readKeyFrames(TiXmlElement* element, VertexAnimationTrack* track, size_t vertexCount);
    void readPoseKeyFrames(TiXmlElement* element, VertexAnimationTrack* track);

    // Writing.
    void writeMesh(const Mesh* mesh, TiXmlElement* root);
    void writeSubMesh(TiXmlElement* parent, const SubMesh* subMesh, bool withBoneAssignments);
    void writeGeometry(TiXmlElement* element, const VertexData* vertexData);
    void writeLodInfo(TiXmlElement* parent, const Mesh* mesh);
    void writePoses(TiXmlElement* parent, const Mesh* mesh);
    void writeAnimations(TiXmlElement* parent, const Mesh* mesh);
    void writeExtremes(TiXmlElement* parent, const Mesh* mesh);

    Mesh* mMesh = nullptr;
    VertexElementType mColourElementType = VET_COLOUR_ABGR;
};

} // namespace Ogre
