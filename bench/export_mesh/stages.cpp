/*
 * Runs one stage of the benchmark in this process, chosen by name in RunStage, and records its
 * figures through StageResults. The reading and writing stages call the conversion with the
 * options the export would pass. They build a ReadMesh, which holds the engine objects of one
 * conversion, before their clock starts, so setup is never timed. Host stages go to the
 * host_export functions. The exit code is 0 on success, 1 when the stage fails and 2 for an
 * unknown stage name.
 */
#include "stages.h"

#include <fstream>
#include <iostream>
#include <memory>

#include <OgreMesh.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>
#include <tinyxml.h>

#include "ConsoleQuestions.h"
#include "ConversionBranches.h"
#include "ConversionEngine.h"
#include "TextDocument.h"
#include "grid_scene.h"
#include "host_export.h"
#include "stage_figures.h"

namespace exportbench {

namespace {

constexpr const char* kProgram = "export_mesh";

// What the export asks of the conversion of a mesh with UVs under the
// default scene settings.
Tavrel::ConversionOptions ExportConversionOptions(const StageRequest& request) {
    Tavrel::ConversionOptions options;
    options.sourcePath = request.sourcePath;
    options.destinationPath = request.outputPath;
    options.sourceKind = "xml";
    options.destinationKind = "mesh";
    // The log goes beside the output: out/grid.mesh gives out/grid.mesh.log.
    options.logFilePath = request.outputPath + ".log";
    options.withTangents = true;
    options.relayoutVertexBuffers = true;
    options.optimiseSkeletonAnimations = true;
    options.direct3DColourOrder = true;
    return options;
}

// Only the steps the engine's own converter takes: read the text, write the
// binary.
Tavrel::ConversionOptions PeerConversionOptions(const StageRequest& request) {
    // Starts from the export's options so that only the steps the converter lacks differ: tangents
    // off, vertex buffer relayout off, output silenced.
    Tavrel::ConversionOptions options = ExportConversionOptions(request);
    options.withTangents = false;
    options.relayoutVertexBuffers = false;
    options.silent = true;
    return options;
}

// The engine objects of one conversion and the mesh text read into them.
class ReadMesh {
public:
    // Members are initialised in declaration order, so engine_ and console_ exist before context_
    // binds them; reordering the fields would bind unbuilt objects.
    explicit ReadMesh(const StageRequest& request)
        : options_(ExportConversionOptions(request)),
          engine_(options_.logFilePath, options_.silent),
          console_(std::cin, std::cout),
          context_{engine_, console_} {}

    bool Read() {
        auto document = std::make_unique<Tavrel::TextDocument>(options_.sourcePath);
        // A text that fails to load leaves mesh_ empty and returns false, so Write and Vertices
        // must not follow.
        if (!document->Load()) return false;
        mesh_ = Tavrel::ReadMeshDocument(std::move(document), options_, context_);
        return true;
    }
    bool Write() { return Tavrel::WriteBinaryMesh(options_, mesh_, context_).written; }

    long Vertices() const {
        long count = 0;
        // Only submeshes with vertex data of their own add their vertexCount to the total.
        for (const Ogre::SubMesh* sub : mesh_->getSubMeshes())
            if (sub->vertexData) count += static_cast<long>(sub->vertexData->vertexCount);
        return count;
    }

private:
    Tavrel::ConversionOptions options_;
    Tavrel::ConversionEngine engine_;
    Tavrel::ConsoleQuestions console_;
    Tavrel::ConversionContext context_;
    Ogre::MeshPtr mesh_;
};

int Read(const StageRequest& request, StageResults& results) {
    ReadMesh mesh(request);
    StageClock clock;
    // Only reading the text is timed; building the engine objects above is not.
    if (!mesh.Read()) return 1;
    results.Add("read", clock.Stop());
    results.Add("vertices", mesh.Vertices());
    return 0;
}

int BuildAndWrite(const StageRequest& request, StageResults& results) {
    ReadMesh mesh(request);
    if (!mesh.Read()) return 1;
    // Reading runs unmeasured before the clock starts, so the binary figure is the build and write
    // alone.
    StageClock clock;
    if (!mesh.Write()) return 1;
    results.Add("binary", clock.Stop());
    return 0;
}

int Convert(const StageRequest& request) {
    // Writes no figures: the parent measures this whole process from outside, as it measures the
    // engine's converter.
    return Tavrel::RunConversion(PeerConversionOptions(request)).written ? 0 : 1;
}

}  // namespace

int RunStage(const StageRequest& request) {
    StageResults results(request.resultPath);
    if (request.stage == "scene")
        return WriteSceneStage(MakeGridScene(request.triangles,
                                             request.groupPerFace ? Smoothing::GroupPerFace : Smoothing::OneGroup),
                               request.scenePath, kProgram);
    if (request.stage == "load") return LoadStage(request.scenePath, results, kProgram);
    if (request.stage == "text") return TextExportStage(request.scenePath, request.outputPath, results, kProgram);
    if (request.stage == "read") return Read(request, results);
    if (request.stage == "binary") return BuildAndWrite(request, results);
    if (request.stage == "export") return WholeExportStage(request.scenePath, request.outputPath, results, kProgram);
    if (request.stage == "convert") return Convert(request);
    std::cerr << kProgram << ": no stage '" << request.stage << "'\n";
    return 2;
}

}  // namespace exportbench
