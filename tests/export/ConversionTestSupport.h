#pragma once

// Shared pieces of the conversion tests: a private temporary folder, file
// helpers, the options the exporter passes, and the engine's own binary mesh
// reader.

#include "ConversionDriver.h"
#include "ConversionEngine.h"
#include "ConversionSkeleton.h"

#include <OgreMesh.h>

#include <string>
#include <vector>

namespace Tavrel::Testing {

std::string FixturePath(const std::string& name);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// Text to binary with the exporter's options: no questions, buffers
// re-laid out, no LOD, silent so that test output stays readable.
ConversionOptions TextToBinary(const std::string& source, const std::string& destination, const std::string& log);
// Converts the mesh or skeleton text (kind "mesh" or "skeleton") twice, as
// the driver does: to "pieces.<kind>" in folder as it reads it, its long
// lists an item at a time, and to "whole.<kind>" with a document type in
// front, which keeps the outline from following the text, so that it is
// parsed whole. Empty when both are written and the same; else what went
// wrong.
std::string ConvertInPiecesAndWhole(const TempFolder& folder, const std::string& text, const std::string& kind);

// Binary mesh back to text.
ConversionOptions BinaryToText(const std::string& source, const std::string& destination, const std::string& log);
// Binary skeleton back to text.
ConversionOptions BinarySkeletonToText(const std::string& source, const std::string& destination,
                                       const std::string& log);

// Reads a binary mesh with the engine's own MeshSerializer; the mesh lives as
// long as the reader. The engine keeps a submesh's material name only when the
// material exists, so the names to look for are created first.
class BinaryMesh
{
public:
    BinaryMesh(const std::string& path, const std::string& logPath, const std::vector<std::string>& materials = {});
    ~BinaryMesh();
    Ogre::Mesh& operator*() const { return *mMesh; }
    Ogre::Mesh* operator->() const { return mMesh.get(); }

private:
    ConversionEngine mEngine;
    Ogre::MeshPtr mMesh;
};

// The engine objects of one conversion and a fresh manual mesh that mesh XML
// is read into, as the driver does.
class XmlMeshReader
{
public:
    explicit XmlMeshReader(const TempFolder& folder, Ogre::VertexElementType colours = Ogre::VET_COLOUR_ARGB);
    ~XmlMeshReader();
    Ogre::Mesh& Read(const std::string& text);
    ConversionEngine& engine() { return mEngine; }

private:
    const TempFolder& mFolder;
    Ogre::VertexElementType mColours;
    ConversionEngine mEngine;
    Ogre::MeshPtr mMesh;
};

// Reads a binary skeleton with the engine's own SkeletonSerializer; the
// skeleton lives as long as the reader.
class BinarySkeleton
{
public:
    BinarySkeleton(const std::string& path, const std::string& logPath);
    Ogre::Skeleton& operator*() const { return *mSkeleton.get(); }
    Ogre::Skeleton* operator->() const { return mSkeleton.get(); }

private:
    ConversionEngine mEngine;
    ConversionSkeleton mSkeleton;
};

// The engine objects of one conversion and a fresh skeleton that skeleton
// XML is read into, as the driver does.
class XmlSkeletonReader
{
public:
    explicit XmlSkeletonReader(const TempFolder& folder);
    Ogre::Skeleton& Read(const std::string& text);
    ConversionEngine& engine() { return mEngine; }

private:
    const TempFolder& mFolder;
    ConversionEngine mEngine;
    ConversionSkeleton mSkeleton;
};

} // namespace Tavrel::Testing
