// The triangles of a mesh node as the engine places them in the world, and
// as the host does, in the export's axes, for tests that compare the two.
#pragma once

#include <array>
#include <vector>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include "max.h"

namespace testengine {

// A host point or direction in the export's axes.
inline Ogre::Vector3 ToExport(const Point3& p, bool zUp) {
    return zUp ? Ogre::Vector3(p.x, p.y, p.z) : Ogre::Vector3(p.x, p.z, -p.y);
}

// The triangles of an entity's mesh as the engine places them in the world.
inline std::vector<std::array<Ogre::Vector3, 3>> EngineTriangles(Ogre::Entity* entity) {
    std::vector<std::array<Ogre::Vector3, 3>> triangles;
    const Ogre::Affine3& world = entity->getParentSceneNode()->_getFullTransform();
    for (const Ogre::SubMesh* sub : entity->getMesh()->getSubMeshes()) {
        const Ogre::VertexData* vertices = sub->useSharedVertices ? entity->getMesh()->sharedVertexData : sub->vertexData;
        const Ogre::VertexElement* position =
            vertices->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
        Ogre::HardwareVertexBufferSharedPtr buffer = vertices->vertexBufferBinding->getBuffer(position->getSource());
        const auto* base = static_cast<const unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
        auto vertex = [&](size_t index) {
            float* p = nullptr;
            position->baseVertexPointerToElement(
                const_cast<unsigned char*>(base) + (vertices->vertexStart + index) * buffer->getVertexSize(), &p);
            return world * Ogre::Vector3(p[0], p[1], p[2]);
        };
        const Ogre::IndexData* indices = sub->indexData;
        Ogre::HardwareIndexBufferSharedPtr indexBuffer = indices->indexBuffer;
        const void* indexBase = indexBuffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY);
        auto index = [&](size_t i) -> size_t {
            i += indices->indexStart;
            return indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT
                       ? static_cast<const Ogre::uint32*>(indexBase)[i]
                       : static_cast<const Ogre::uint16*>(indexBase)[i];
        };
        for (size_t i = 0; i + 2 < indices->indexCount; i += 3)
            triangles.push_back({vertex(index(i)), vertex(index(i + 1)), vertex(index(i + 2))});
        indexBuffer->unlock();
        buffer->unlock();
    }
    return triangles;
}

// The host's triangles of a node's mesh in world space and export axes, and
// the side each faces as the host shows it: the object's own face normal
// carried into the world, which a mirrored transform turns against the
// winding.
struct HostTriangle {
    std::array<Ogre::Vector3, 3> corners;
    Ogre::Vector3 normal;
};
inline std::vector<HostTriangle> HostTriangles(INode* node, bool zUp) {
    const Matrix3 objectToWorld = node->GetObjectTM(0);
    const float side = objectToWorld.Determinant() < 0 ? -1.0f : 1.0f;
    const Mesh& mesh = static_cast<TriObject*>(node->GetObjectRef())->mesh;
    std::vector<HostTriangle> triangles;
    for (const Face& face : mesh.faces) {
        HostTriangle t;
        for (int c = 0; c < 3; ++c) t.corners[c] = ToExport(mesh.verts[face.v[c]] * objectToWorld, zUp);
        t.normal = side * (t.corners[1] - t.corners[0]).crossProduct(t.corners[2] - t.corners[0]);
        triangles.push_back(t);
    }
    return triangles;
}

}  // namespace testengine
