/*
 * Gives the conversion tests file helpers, a self-removing temporary folder, conversion option
 * sets, and readers that load binary or XML meshes and skeletons through engine objects. The
 * option builders all start from TextToBinary and change only the source and destination kinds.
 * Each reader owns its engine objects and the mesh or skeleton it fills. The XML readers hold a
 * reference to a TempFolder, which must outlive them, and write each text to a fixed file in it
 * before importing.
 */
#include "ConversionTestSupport.h"

#include "OgreXMLMeshSerializer.h"
#include "OgreXMLSkeletonSerializer.h"

#include <OgreDataStream.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonSerializer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Tavrel::Testing {

std::string FixturePath(const std::string& name)
{
    return std::string(TAVREL_EXPORT_FIXTURES) + "/" + name;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps bytes exact for the comparisons; a file that cannot be opened gives an
    // empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode writes the text unchanged, replacing any existing file.
    std::ofstream file(path, std::ios::binary);
    file << text;
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-conversion-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer with a unique suffix and creates the folder; the
    // filled-in buffer becomes the path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    mPath = pattern;
}

TempFolder::~TempFolder()
{
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

ConversionOptions TextToBinary(const std::string& source, const std::string& destination, const std::string& log)
{
    ConversionOptions options;
    options.sourcePath = source;
    options.destinationPath = destination;
    options.sourceKind = "xml";
    options.destinationKind = "mesh";
    options.logFilePath = log;
    options.tangentElementSemantic = 9;
    options.relayoutVertexBuffers = true;
    options.optimiseSkeletonAnimations = true;
    options.silent = true;
    return options;
}

std::string ConvertInPiecesAndWhole(const TempFolder& folder, const std::string& text, const std::string& kind)
{
    // The two inputs differ only in the document type line, so any difference in the binaries
    // comes from how the text was read.
    WriteFile(folder / ("pieces." + kind + ".xml"), text);
    WriteFile(folder / ("whole." + kind + ".xml"), "<!DOCTYPE " + kind + ">\n" + text);
    for (const char* name : {"pieces", "whole"}) {
        // For kind "mesh" and name "pieces" this is "<folder>/pieces.mesh", converted from
        // pieces.mesh.xml with log pieces.mesh.log.
        const std::string base = folder / (name + ("." + kind));
        const ConversionResult result = RunConversion(TextToBinary(base + ".xml", base, base + ".log"));
        // The first failed conversion is reported with its name, as in "whole: <failure>"; when
        // "pieces" fails, "whole" is not tried.
        if (!result.written)
            return name + (": " + result.failure);
    }
    if (ReadFile(folder / ("pieces." + kind)) != ReadFile(folder / ("whole." + kind)))
        return "the binaries differ";
    return {};
}

ConversionOptions BinaryToText(const std::string& source, const std::string& destination, const std::string& log)
{
    // Starting from the text-to-binary options keeps every other setting the same; only the two
    // kinds change.
    ConversionOptions options = TextToBinary(source, destination, log);
    options.sourceKind = "mesh";
    options.destinationKind = "xml";
    return options;
}

ConversionOptions BinarySkeletonToText(const std::string& source, const std::string& destination,
                                       const std::string& log)
{
    ConversionOptions options = TextToBinary(source, destination, log);
    options.sourceKind = "skeleton";
    options.destinationKind = "xml";
    return options;
}

BinaryMesh::BinaryMesh(const std::string& path, const std::string& logPath, const std::vector<std::string>& materials)
    : mEngine(logPath, true)
{
    for (const std::string& name : materials)
        Ogre::MaterialManager::getSingleton().create(name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    std::ifstream* file = new std::ifstream(path, std::ios::binary);
    // The stream owns and deletes the ifstream; the mesh below is created manual and loaded empty
    // before the serializer fills it.
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(path, file, true));
    mMesh = Ogre::MeshManager::getSingleton().create("readback", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME,
                                                     true);
    mMesh->load();
    mEngine.meshSerializer().importMesh(stream, mMesh.get());
}

BinaryMesh::~BinaryMesh()
{
    mMesh.reset();
}

XmlMeshReader::XmlMeshReader(const TempFolder& folder, Ogre::VertexElementType colours)
    : mFolder(folder), mColours(colours), mEngine(folder / "reader.log", true)
{
    // One manual mesh is created here and reused: each Read imports into the same mesh.
    mMesh = Ogre::MeshManager::getSingleton().createManual("fragment",
                                                            Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    mMesh->load();
}

XmlMeshReader::~XmlMeshReader()
{
    mMesh.reset();
}

Ogre::Mesh& XmlMeshReader::Read(const std::string& text)
{
    // Each call overwrites fragment.mesh.xml, so only the latest text is on disk.
    WriteFile(mFolder / "fragment.mesh.xml", text);
    mEngine.xmlMeshSerializer().importMesh(mFolder / "fragment.mesh.xml", mColours, mMesh.get());
    return *mMesh;
}

BinarySkeleton::BinarySkeleton(const std::string& path, const std::string& logPath)
    : mEngine(logPath, true)
{
    std::ifstream* file = new std::ifstream(path, std::ios::binary);
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(path, file, true));
    mEngine.skeletonSerializer().importSkeleton(stream, mSkeleton.get());
}

XmlSkeletonReader::XmlSkeletonReader(const TempFolder& folder)
    : mFolder(folder), mEngine(folder / "reader.log", true)
{
}

Ogre::Skeleton& XmlSkeletonReader::Read(const std::string& text)
{
    WriteFile(mFolder / "fragment.skeleton.xml", text);
    mEngine.xmlSkeletonSerializer().importSkeleton(mSkeleton.get(), mFolder / "fragment.skeleton.xml");
    return *mSkeleton.get();
}

} // namespace Tavrel::Testing
