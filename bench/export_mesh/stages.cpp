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
#include "TavrelSceneExporter.h"
#include "TextDocument.h"
#include "grid_scene.h"
#include "interface.h"
#include "process_figures.h"
#include "scenefile.h"

namespace exportbench {

namespace {

class Results {
public:
    explicit Results(const std::string& path) : out_(path, std::ios::app) {}
    void Add(const char* name, const Figures& f) {
        out_ << name << ' ' << f.seconds << ' ' << f.cpuSeconds << ' ' << f.peakMB << '\n';
    }
    void Add(const char* name, long value) { out_ << name << ' ' << value << '\n'; }

private:
    std::ofstream out_;
};

bool LoadScene(const std::string& path) {
    std::string error;
    if (scenefile::LoadSceneFile(path, *GetCOREInterface(), error)) return true;
    std::cerr << "export_mesh: " << error << "\n";
    return false;
}

// The host's export command, prompts suppressed.
bool ExportScene(const std::string& path) {
    Tavrel::TavrelSceneExporter exporter;
    return exporter.DoExport(path.c_str(), nullptr, GetCOREInterface(), TRUE, 0) == 1;
}

// What the export asks of the conversion of a mesh with UVs under the
// default scene settings.
Tavrel::ConversionOptions ExportConversionOptions(const StageRequest& request) {
    Tavrel::ConversionOptions options;
    options.sourcePath = request.sourcePath;
    options.destinationPath = request.outputPath;
    options.sourceKind = "xml";
    options.destinationKind = "mesh";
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
    Tavrel::ConversionOptions options = ExportConversionOptions(request);
    options.withTangents = false;
    options.relayoutVertexBuffers = false;
    options.silent = true;
    return options;
}

// The engine objects of one conversion and the mesh text read into them.
class ReadMesh {
public:
    explicit ReadMesh(const StageRequest& request)
        : options_(ExportConversionOptions(request)),
          engine_(options_.logFilePath, options_.silent),
          console_(std::cin, std::cout),
          context_{engine_, console_} {}

    bool Read() {
        auto document = std::make_unique<TiXmlDocument>(options_.sourcePath);
        if (!Tavrel::LoadTextDocument(*document)) return false;
        mesh_ = Tavrel::ReadMeshDocument(std::move(document), options_, context_);
        return true;
    }
    bool Write() { return Tavrel::WriteBinaryMesh(options_, mesh_, context_).written; }

    long Vertices() const {
        long count = 0;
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

int WriteScene(const StageRequest& request) {
    std::string error;
    const GridScene grid =
        MakeGridScene(request.triangles, request.groupPerFace ? Smoothing::GroupPerFace : Smoothing::OneGroup);
    if (WriteGridScene(grid, request.scenePath, error)) return 0;
    std::cerr << "export_mesh: " << error << "\n";
    return 1;
}

int Load(const StageRequest& request, Results& results) {
    StageClock clock;
    if (!LoadScene(request.scenePath)) return 1;
    results.Add("load", clock.Stop());
    return 0;
}

// The export with text output only: the scene document, the mesh text and
// the material script.
int WriteText(const StageRequest& request, Results& results) {
    if (!LoadScene(request.scenePath)) return 1;
    GetCOREInterface()->Scene().SetProperty(1, 6, SceneSettingsText(false).c_str());
    StageClock clock;
    if (!ExportScene(request.outputPath)) return 1;
    results.Add("text", clock.Stop());
    return 0;
}

int Read(const StageRequest& request, Results& results) {
    ReadMesh mesh(request);
    StageClock clock;
    if (!mesh.Read()) return 1;
    results.Add("read", clock.Stop());
    results.Add("vertices", mesh.Vertices());
    return 0;
}

int BuildAndWrite(const StageRequest& request, Results& results) {
    ReadMesh mesh(request);
    if (!mesh.Read()) return 1;
    StageClock clock;
    if (!mesh.Write()) return 1;
    results.Add("binary", clock.Stop());
    return 0;
}

// The whole export as the host runs it: the scene file loaded, then exported
// with binary output.
int ExportWhole(const StageRequest& request, Results& results) {
    StageClock clock;
    if (!LoadScene(request.scenePath)) return 1;
    results.Add("export-load", clock.Stop());
    if (!ExportScene(request.outputPath)) return 1;
    results.Add("export", clock.Stop());
    return 0;
}

int Convert(const StageRequest& request) {
    return Tavrel::RunConversion(PeerConversionOptions(request)).written ? 0 : 1;
}

}  // namespace

int RunStage(const StageRequest& request) {
    Results results(request.resultPath);
    if (request.stage == "scene") return WriteScene(request);
    if (request.stage == "load") return Load(request, results);
    if (request.stage == "text") return WriteText(request, results);
    if (request.stage == "read") return Read(request, results);
    if (request.stage == "binary") return BuildAndWrite(request, results);
    if (request.stage == "export") return ExportWhole(request, results);
    if (request.stage == "convert") return Convert(request);
    std::cerr << "export_mesh: no stage '" << request.stage << "'\n";
    return 2;
}

}  // namespace exportbench
