#pragma once

// The positions and other vectors of an engine vertex data, as the engine
// holds them.

#include <OgreHardwareBuffer.h>
#include <OgreVertexIndexData.h>

#include <vector>

namespace testengine {

// The vectors of `semantic` from `buffer` (the vertex data's own buffer of
// them unless another, such as a morph key frame's, is given).
inline std::vector<Ogre::Vector3> Vectors(const Ogre::VertexData* data, Ogre::VertexElementSemantic semantic,
                                          Ogre::HardwareVertexBufferSharedPtr buffer = {}) {
    const Ogre::VertexElement* element = data->vertexDeclaration->findElementBySemantic(semantic);
    if (!buffer) buffer = data->vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard lock(buffer.get(), Ogre::HardwareBuffer::HBL_READ_ONLY);
    std::vector<Ogre::Vector3> out;
    for (size_t v = 0; v < data->vertexCount; ++v) {
        float* p = nullptr;
        element->baseVertexPointerToElement(static_cast<unsigned char*>(lock.pData) + v * buffer->getVertexSize(), &p);
        out.emplace_back(p[0], p[1], p[2]);
    }
    return out;
}

inline std::vector<Ogre::Vector3> Positions(const Ogre::VertexData* data,
                                            Ogre::HardwareVertexBufferSharedPtr buffer = {}) {
    return Vectors(data, Ogre::VES_POSITION, buffer);
}

}  // namespace testengine
