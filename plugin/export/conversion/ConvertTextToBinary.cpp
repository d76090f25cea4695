// The text-to-binary branch of the conversion driver: mesh XML into a binary
// mesh, with buffer re-layout, LOD levels, edge lists, tangents and extremes.

#include "ConsoleQuestions.h"
#include "ConversionBranches.h"
#include "ConversionEngine.h"
#include "EdgeListPlanes.h"
#include "EngineOutput.h"
#include "OgreXMLMeshSerializer.h"
#include "ProcessingObstacles.h"
#include "ReplacingFile.h"
#include "TangentScale.h"
#include "TextDocument.h"

#include <MeshLodGenerator/OgreLodConfig.h>
#include <MeshLodGenerator/OgreMeshLodGenerator.h>
#include <OgreDistanceLodStrategy.h>
#include <OgreHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeleton.h>
#include <OgreSkeletonManager.h>
#include <OgreStringConverter.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>
#include <tinyxml.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Tavrel {

namespace {

struct LodRequest
{
    Ogre::LodLevel::VertexReductionMethod method = Ogre::LodLevel::VRM_PROPORTIONAL;
    // Per level: proportional 0..1 of what the previous level kept, or a vertex count.
    float amount = 0.0f;
    std::vector<float> distances;
};

LodRequest LodFromOptions(const ConversionOptions& options)
{
    LodRequest request;
    if (options.lodReductionByPercent) {
        request.method = Ogre::LodLevel::VRM_PROPORTIONAL;
        request.amount = options.lodReductionPercent * 0.01f;
    } else {
        request.method = Ogre::LodLevel::VRM_CONSTANT;
        request.amount = static_cast<float>(options.lodReductionVertexCount);
    }
    float distance = 0.0f;
    for (unsigned i = 0; i < options.lodLevelCount; ++i)
        request.distances.push_back(distance += options.lodDistanceStep);
    return request;
}

// Nothing when the input ends before every value is given.
std::optional<LodRequest> LodFromConsole(ConsoleQuestions& console)
{
    LodRequest request;
    console.Write("\nHow many extra LOD levels would you like to generate?");
    std::optional<unsigned short> count = console.ReadCount();
    if (!count)
        return std::nullopt;
    console.Write("\nWhat unit of reduction would you like to use:\n(f)ixed or (p)roportional?");
    std::optional<std::string> unit = console.ReadWord();
    if (!unit)
        return std::nullopt;
    if (*unit == "f") {
        request.method = Ogre::LodLevel::VRM_CONSTANT;
        console.Write("\nHow many vertices should be removed at each LOD?");
    } else {
        request.method = Ogre::LodLevel::VRM_PROPORTIONAL;
        console.Write("\nWhat percentage of remaining vertices should be removed at each LOD (e.g. 50)?");
    }
    std::optional<float> amount = console.ReadNumber();
    if (!amount)
        return std::nullopt;
    request.amount = request.method == Ogre::LodLevel::VRM_PROPORTIONAL ? *amount * 0.01f : *amount;
    console.Write("\nEnter the distance for each LOD to come into effect.");
    for (unsigned i = 1; i <= *count; ++i) {
        console.Write("\nLOD Level " + std::to_string(i) + ":");
        std::optional<float> distance = console.ReadNumber();
        if (!distance)
            return std::nullopt;
        request.distances.push_back(*distance);
    }
    return request;
}

// What the LOD step does with this mesh: nothing, drop the levels it has, or
// generate new ones.
std::optional<LodRequest> DecideLod(const ConversionOptions& options, const Ogre::Mesh& mesh,
                                    ConsoleQuestions& console, bool& dropLevels)
{
    dropLevels = false;
    if (!options.askQuestions)
        return options.lodLevelCount > 0 ? std::optional<LodRequest>(LodFromOptions(options)) : std::nullopt;
    if (options.lodLevelCount > 0)
        return std::nullopt;
    if (mesh.getNumLodLevels() > 1) {
        console.Write("\nXML already contains level-of detail information.\n"
                      "Do you want to: (u)se it, (r)eplace it, or (d)rop it?");
        switch (console.ReadChoice("urd", 'u')) {
        case 'r': return LodFromConsole(console);
        case 'd': dropLevels = true; return std::nullopt;
        default: return std::nullopt;
        }
    }
    console.Write("\nWould you like to generate LOD information? (y/n)");
    std::optional<std::string> answer = console.ReadWord();
    if (answer && *answer == "y")
        return LodFromConsole(console);
    return std::nullopt;
}

// The generator reduces every level from the full mesh; each level here
// reduces the one before it, so the amounts accumulate.
void GenerateLodLevels(Ogre::MeshPtr& mesh, const LodRequest& request, const ConversionContext& context)
{
    if (request.distances.empty())
        return;
    if (std::optional<std::string> obstacle = LodGenerationObstacle(*mesh)) {
        context.Warn("LOD levels are not generated: " + *obstacle + ".");
        return;
    }
    // The generator drops the levels the text held without freeing them.
    mesh->removeLodLevels();
    Ogre::MeshLodGenerator generator;
    Ogre::LodConfig config(mesh, Ogre::DistanceLodBoxStrategy::getSingletonPtr());
    config.advanced.useCompression = false;
    for (size_t i = 1; i <= request.distances.size(); ++i) {
        const float amount = request.method == Ogre::LodLevel::VRM_PROPORTIONAL
                                 ? 1.0f - std::pow(1.0f - request.amount, static_cast<float>(i))
                                 : request.amount * static_cast<float>(i);
        config.createGeneratedLodLevel(request.distances[i - 1], amount, request.method);
    }
    generator.generateLodLevels(config);
}

void ReorganiseToAutomaticLayout(Ogre::VertexData* vertexData, const Ogre::Mesh& mesh)
{
    Ogre::VertexDeclaration* automatic = vertexData->vertexDeclaration->getAutoOrganisedDeclaration(
        mesh.hasSkeleton(), mesh.hasVertexAnimation(), false);
    if (*automatic == *vertexData->vertexDeclaration) {
        Ogre::HardwareBufferManager::getSingleton().destroyVertexDeclaration(automatic);
        return;
    }
    Ogre::BufferUsageList usage(automatic->getMaxSource() + 1u, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    vertexData->reorganiseBuffers(automatic, usage);
}

void RelayoutVertexBuffers(Ogre::Mesh& mesh)
{
    Ogre::LogManager::getSingleton().logMessage("Reorganising vertex buffers to automatic layout..");
    if (mesh.sharedVertexData)
        ReorganiseToAutomaticLayout(mesh.sharedVertexData, mesh);
    for (Ogre::SubMesh* sm : mesh.getSubMeshes())
        if (!sm->useSharedVertices && sm->vertexData)
            ReorganiseToAutomaticLayout(sm->vertexData, mesh);
}

void AskEdgeListsAndTangents(ConversionOptions& options, ConsoleQuestions& console)
{
    console.Write("\nWould you like to include edge lists to enable stencil shadows with this mesh? (y/n)");
    if (console.ReadChoice("yn", 'n') == 'n')
        options.withEdgeLists = false;
    console.Write("\nWould you like to generate tangents to enable normal mapping with this mesh? (y/n)");
    if (console.ReadChoice("yn", 'n') == 'y')
        options.withTangents = true;
}

void BuildTangents(ConversionOptions& options, Ogre::Mesh& mesh, const ConversionContext& context)
{
    const auto semantic = static_cast<Ogre::VertexElementSemantic>(options.tangentElementSemantic);
    unsigned short sourceSet = 0, destination = 0;
    if (mesh.suggestTangentVectorBuildParams(semantic, sourceSet, destination)) {
        context.console.Write("\nThis mesh appears to already have a set of 3D texture coordinates, "
                              "which would suggest tangent vectors have already been calculated. Do you really "
                              "want to generate new tangent vectors (may duplicate)? (y/n)");
        if (context.console.ReadChoice("yn", 'n') == 'n')
            options.withTangents = false;
    }
    if (!options.withTangents)
        return;
    context.Progress(options, "Generating tangent vectors....");
    WithPositionsInTangentRange(mesh, [&] { mesh.buildTangentVectors(semantic, sourceSet, destination); });
}

// The engine's binary writer refuses a mesh without bounds or with a zero
// bounding radius. A mesh without vertices (none of its faces matched its
// material) gets the empty box at its origin, and one whose vertices all lie
// at the origin keeps its one-point box; both get the smallest radius the
// writer takes.
void DefineDegenerateBounds(Ogre::Mesh& mesh)
{
    if (mesh.getBounds().isNull())
        mesh._setBounds(Ogre::AxisAlignedBox(Ogre::Vector3::ZERO, Ogre::Vector3::ZERO), false);
    if (!(mesh.getBoundingSphereRadius() > 0.0f))
        mesh._setBoundingSphereRadius(std::numeric_limits<Ogre::Real>::min());
}

std::string UnopenedFile(const std::string& path)
{
    return "Unable to open file " + path + " - fatal error.";
}

// The mesh loads its skeleton as soon as the text names it, and logs an
// error when the skeleton is not found, which during a conversion it never
// is. The conversion only writes the link by name and never needs the
// bones: a bare loaded skeleton of that name answers the look-up.
void StandInForLinkedSkeleton(const TiXmlDocument& document)
{
    const TiXmlElement* link = document.RootElement()->FirstChildElement("skeletonlink");
    const char* name = link ? link->Attribute("name") : nullptr;
    if (!name || !*name)
        return;
    Ogre::SkeletonPtr standIn = Ogre::SkeletonManager::getSingleton().create(
        name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, true);
    // With no loader this only marks it loaded, which also lets the manager
    // free it.
    standIn->load();
}

} // namespace

Ogre::MeshPtr ReadMeshDocument(std::unique_ptr<TextDocument> document, const ConversionOptions& options,
                               const ConversionContext& context)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(
        "conversion", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    // A manual mesh that was never loaded keeps its data after removal; with
    // no loader this only marks it loaded.
    mesh->load();
    // Only this strategy keeps LOD levels in the binary format written below.
    mesh->setLodStrategy(Ogre::DistanceLodBoxStrategy::getSingletonPtr());
    StandInForLinkedSkeleton(*document);
    context.engine.xmlMeshSerializer().importMesh(
        *document, options.direct3DColourOrder ? Ogre::VET_COLOUR_ARGB : Ogre::VET_COLOUR_ABGR, mesh.get());
    if (options.dropSkeletonLink) {
        mesh->setSkeletonName(Ogre::BLANKSTRING);
        mesh->clearBoneAssignments();
        for (Ogre::SubMesh* submesh : mesh->getSubMeshes())
            submesh->clearBoneAssignments();
    }
    return mesh;
}

ConversionResult WriteBinaryMesh(ConversionOptions& options, Ogre::MeshPtr& mesh, const ConversionContext& context)
{
    if (options.relayoutVertexBuffers)
        RelayoutVertexBuffers(*mesh);

    bool dropLevels = false;
    if (std::optional<LodRequest> lod = DecideLod(options, *mesh, context.console, dropLevels))
        GenerateLodLevels(mesh, *lod, context);
    else if (dropLevels)
        mesh->removeLodLevels();

    if (options.askQuestions)
        AskEdgeListsAndTangents(options, context.console);
    if (options.withEdgeLists) {
        if (std::optional<std::string> obstacle = EdgeListObstacle(*mesh)) {
            context.Warn("Edge lists are not built: " + *obstacle + ".");
        } else {
            context.Progress(options, "Generating edge lists....");
            mesh->buildEdgeList();
            MakeEdgeListPlanesFinite(*mesh);
        }
    }
    if (options.withTangents)
        BuildTangents(options, *mesh, context);
    if (options.extremePointCount > 0)
        for (size_t i = 0; i < mesh->getNumSubMeshes(); ++i) {
            if (std::optional<std::string> obstacle = ExtremesObstacle(*mesh, i))
                context.Warn("No extremes for submesh " + std::to_string(i) + ": " + *obstacle + ".");
            else
                mesh->getSubMesh(i)->generateExtremes(options.extremePointCount);
        }

    DefineDegenerateBounds(*mesh);
    std::string binary;
    context.engine.meshSerializer().exportMesh(mesh.get(), std::make_shared<BytesOutputStream>(binary),
                                               Ogre::MESH_VERSION_1_4,
                                               static_cast<Ogre::Serializer::Endian>(options.endianMode));
    if (!ReplaceFileContents(options.destinationPath, binary))
        return context.Failed("Unable to write " + options.destinationPath + "; the file there is unchanged.");
    return ConversionResult{true, {}};
}

ConversionResult ConvertTextToBinary(ConversionOptions options, const ConversionContext& context)
{
    // The document is read once and handed to the serializer, which is the
    // last to need it.
    auto document = std::make_unique<TextDocument>(options.sourcePath);
    if (!document->Load()) {
        if (!document->TooDeep().empty())
            return context.Failed("Unable to convert " + options.sourcePath + ": " + document->TooDeep() +
                                  ", deeper than any mesh or skeleton text.");
        return context.Failed(UnopenedFile(options.sourcePath));
    }
    const TiXmlElement* root = document->RootElement();
    const std::string rootName = root ? root->ValueStr() : std::string();
    try {
        if (Ogre::StringUtil::match(rootName, "mesh", false)) {
            Ogre::MeshPtr mesh = ReadMeshDocument(std::move(document), options, context);
            return WriteBinaryMesh(options, mesh, context);
        }
        if (Ogre::StringUtil::match(rootName, "skeleton", false))
            return ConvertSkeletonTextToBinary(options, *document, context);
    } catch (const UnreadableText&) {
        // Found only as the reader reached it, but the text was never XML.
        return context.Failed(UnopenedFile(options.sourcePath));
    }
    return context.Failed("Nothing converted: " + options.sourcePath +
                          (rootName.empty() ? " holds no element"
                                            : " has the root <" + rootName + ">, neither <mesh> nor <skeleton>"));
}

} // namespace Tavrel
