/*
 * Runs one conversion. RunConversion makes the console, and ConvertWithEngine brings up the
 * engine, picks the branch by source kind and turns engine and standard exceptions into failure
 * results that keep the engine's own words. The engine's log gathers in a string that is written
 * to the log file only after the engine is destroyed. ConversionContext reports failures and
 * warnings on the console and, when a log manager exists, in the log. The binary-to-text mesh
 * branch imports into a manual mesh named "conversion" and exports it as text.
 */
#include "ConversionDriver.h"

#include "ConsoleQuestions.h"
#include "ConversionBranches.h"
#include "ConversionEngine.h"
#include "FileReading.h"
#include "OgreXMLMeshSerializer.h"
#include "ReplacingFile.h"
#include "errhandlingapi.h"

#include <OgreDataStream.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>

#include <cstring>
#include <iostream>

namespace Tavrel {

ConversionResult ConversionContext::Failed(const std::string& text) const
{
    Warn(text);
    return ConversionResult::Failure(text);
}

ConversionResult ConversionContext::WriteFailed(const std::string& destination) const
{
    // Taken before logging, which may make file calls of its own.
    const DWORD error = GetLastError();
    ConversionResult result = Failed("Unable to write " + destination + "; the file there is unchanged.");
    // These flags mark the failure as a write failure, apart from a conversion that failed for
    // another reason.
    result.writeFailed = true;
    result.writeError = error;
    return result;
}

namespace {

// The engine refused the conversion: the failure logged, with its words.
ConversionResult Refused(const ConversionContext& context, const std::string& text, const std::string& words)
{
    ConversionResult result = context.Failed(text);
    result.engineWords = words;
    return result;
}

} // namespace

void ConversionContext::Warn(const std::string& text) const
{
    console.Write(text + "\n");
    // With no log manager, the text goes only to the console.
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(text, Ogre::LML_CRITICAL, true);
}

void ConversionContext::Progress(const ConversionOptions& options, const std::string& text) const
{
    // Silent hides only progress lines; Warn and Failed still write to the console.
    if (!options.silent)
        console.Write(text + "\n");
}

namespace {

// The engine forgets a submesh's material name when no such material exists;
// creating each material as its name is read keeps the names in the text.
class KeepMaterialNames : public Ogre::MeshSerializerListener
{
public:
    void processMaterialName(Ogre::Mesh*, Ogre::String* name) override
    {
        // An empty name is skipped, so a submesh without a material creates no material of that
        // name.
        if (!name->empty())
            Ogre::MaterialManager::getSingleton().createOrRetrieve(
                *name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    }
    void processSkeletonName(Ogre::Mesh*, Ogre::String*) override {}
    void processMeshCompleted(Ogre::Mesh*) override {}
};

} // namespace

Ogre::DataStreamPtr ReadBinaryFile(const std::string& path)
{
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    if (!ReadWholeFile(path, bytes, size))
        return nullptr;
    // The engine's stream holds bytes of its own allocator.
    auto stream = std::make_shared<Ogre::MemoryDataStream>(path, size, true, true);
    // The file's buffer is freed when bytes goes out of scope, so the stream keeps only this copy.
    std::memcpy(stream->getPtr(), bytes.get(), size);
    return stream;
}

ConversionResult ConvertBinaryMeshToText(ConversionOptions options, const ConversionContext& context)
{
    Ogre::DataStreamPtr stream = ReadBinaryFile(options.sourcePath);
    if (!stream)
        return context.Failed("Unable to load file " + options.sourcePath);
    // The third argument makes it a manual resource, so load() reads nothing itself; importMesh
    // fills it.
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().create(
        "conversion", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
    mesh->load();
    KeepMaterialNames keepNames;
    Ogre::MeshSerializer& serializer = context.engine.meshSerializer();
    serializer.setListener(&keepNames);
    // The serializer belongs to the engine and outlives this call, so the listener is cleared on
    // both the exception path and the normal path; otherwise it would keep a pointer to the local
    // keepNames.
    try {
        serializer.importMesh(stream, mesh.get());
    } catch (...) {
        serializer.setListener(nullptr);
        throw;
    }
    serializer.setListener(nullptr);
    // Exceptions from the export reach ConvertWithEngine's handlers like those of the import.
    context.engine.xmlMeshSerializer().exportMesh(mesh.get(), options.destinationPath);
    return ConversionResult::Written();
}

ConversionResult RunConversion(const ConversionOptions& options)
{
    return RunConversion(options, std::cin, std::cout);
}

namespace {

ConversionResult ConvertWithEngine(const ConversionOptions& options, ConsoleQuestions& console, std::string& logText)
{
    try {
        // Built inside the outer try so that a failure to bring up the engine is caught below. The
        // engine is destroyed when this scope ends, before RunConversion writes logText.
        ConversionEngine engine(options.logFilePath, options.silent, &logText);
        ConversionContext context{engine, console};
        try {
            // Kinds are matched exactly, case included; any other kind fails with nothing written.
            if (options.sourceKind == "mesh")
                return ConvertBinaryMeshToText(options, context);
            if (options.sourceKind == "skeleton")
                return ConvertBinarySkeletonToText(options, context);
            if (options.sourceKind == "xml")
                return ConvertTextToBinary(options, context);
            return context.Failed("Nothing converted: unknown source kind '" + options.sourceKind + "' for " +
                                  options.sourcePath);
        } catch (const Ogre::Exception& e) {
            return Refused(context, "Conversion of " + options.sourcePath + " failed: " + e.getFullDescription(),
                           e.getDescription());
        } catch (const std::exception& e) {
            return Refused(context, "Conversion of " + options.sourcePath + " failed: " + e.what(), e.what());
        }
    } catch (const std::exception& e) {
        // The engine itself could not be brought up; there is no log to write to.
        std::string text = "Conversion of " + options.sourcePath + " failed: " + e.what();
        console.Write(text + "\n");
        ConversionResult result = ConversionResult::Failure(text);
        result.engineWords = e.what();
        return result;
    }
}

} // namespace

ConversionResult RunConversion(const ConversionOptions& options, std::istream& in, std::ostream& out)
{
    ConsoleQuestions console(in, out);
    std::string logText;
    ConversionResult result = ConvertWithEngine(options, console, logText);
    // Written once the engine is gone, through the same checked writer as
    // every file of the export.
    if (!ReplaceFileContents(options.logFilePath, logText)) {
        result.logWritten = false;
        // Read straight after the failed write, before the console write can change it.
        result.logError = GetLastError();
        console.Write("Unable to write the log " + options.logFilePath + "\n");
    }
    return result;
}

} // namespace Tavrel
