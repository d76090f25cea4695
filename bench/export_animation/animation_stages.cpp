/*
 * Runs one stage in a child process, chosen by the request's stage name. The scene, text export
 * and whole export stages go to shared stage functions, with this program's name for their
 * messages. convert-skeleton runs the conversion driver directly in this process. An unknown name
 * is reported on stderr and exits with 2.
 */
#include "animation_stages.h"

#include <iostream>

#include "ConversionDriver.h"
#include "grid_scene.h"
#include "host_export.h"

namespace exportbench {

namespace {

constexpr const char* kProgram = "export_animation";

// The skeleton text to binary with the options the export uses, which are
// the engine's converter's steps: read, optimise the animations, write.
int ConvertSkeleton(const StageRequest& request) {
    Tavrel::ConversionOptions options;
    options.sourcePath = request.sourcePath;
    options.destinationPath = request.outputPath;
    options.sourceKind = "xml";
    options.destinationKind = "skeleton";
    // The log sits beside the output, for example grid.skeleton.log.
    options.logFilePath = request.outputPath + ".log";
    options.optimiseSkeletonAnimations = true;
    options.silent = true;
    // The exit code is 0 only when the driver reports the output written.
    return Tavrel::RunConversion(options).written ? 0 : 1;
}

}  // namespace

int RunAnimationStage(const StageRequest& request) {
    // The scene stage and ConvertSkeleton are not given these results.
    StageResults results(request.resultPath);
    if (request.stage == "scene")
        return WriteSceneStage(
            MakeGridScene(request.triangles, Smoothing::OneGroup, request.bones, request.keysPerBone),
            request.scenePath, kProgram);
    if (request.stage == "text") return TextExportStage(request.scenePath, request.outputPath, results, kProgram);
    if (request.stage == "export") return WholeExportStage(request.scenePath, request.outputPath, results, kProgram);
    if (request.stage == "convert-skeleton") return ConvertSkeleton(request);
    std::cerr << kProgram << ": no stage '" << request.stage << "'\n";
    return 2;
}

}  // namespace exportbench
