#pragma once

// Converts one mesh or skeleton file between the engine's XML text and its
// binary format, with one log per conversion. Every call brings up the engine
// objects it needs and tears them down before it returns, so two conversions
// must never run at the same time.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Tavrel {

struct ConversionOptions
{
    std::string sourcePath;
    std::string destinationPath;
    // "xml" (text to binary), "mesh" or "skeleton" (binary to text); exact.
    std::string sourceKind;
    std::string destinationKind;
    std::string logFilePath;
    // Console questions about LOD, edge lists and tangents.
    bool askQuestions = false;
    // Extra LOD levels to generate; 0 = none.
    std::uint16_t lodLevelCount = 0;
    // Distance added per generated level.
    float lodDistanceStep = 0.0f;
    // Percentage of the remaining vertices removed at each level (by percent).
    float lodReductionPercent = 0.0f;
    // Vertices removed at each level (otherwise).
    std::uint32_t lodReductionVertexCount = 0;
    // Extreme points computed for every submesh; 0 = none.
    std::uint32_t extremePointCount = 0;
    bool lodReductionByPercent = false;
    bool withEdgeLists = false;
    bool withTangents = false;
    // The engine's vertex element semantic that receives the tangents (9).
    std::int32_t tangentElementSemantic = 9;
    bool relayoutVertexBuffers = false;
    bool optimiseSkeletonAnimations = false;
    // The binary mesh links no skeleton and keeps no bone assignments,
    // whatever the text names: the skeleton it names was not written.
    bool dropSkeletonLink = false;
    // No progress lines and no echo of the log to standard error.
    bool silent = false;
    // Packed vertex colours in ARGB order; otherwise ABGR.
    bool direct3DColourOrder = false;
    // Set by callers; the colour order follows direct3DColourOrder alone.
    bool openGLColourOrder = false;
    // Byte order of binary output: 0 native, 1 big-endian, 2 little-endian.
    std::int32_t endianMode = 0;
};

struct ConversionResult
{
    // The destination file was written in full.
    bool written = false;
    // Why nothing was written, when the conversion failed; also in the log.
    std::string failure;
    // The conversion's log reached its file in full.
    bool logWritten = true;
};

// Converts the file that options name. Never throws: a failure, an engine
// exception or any other, ends this conversion only and is reported on out
// and in the conversion's log. Questions, asked only when the options call for
// them, are read from in; an input that has ended answers "no".
ConversionResult RunConversion(const ConversionOptions& options);
ConversionResult RunConversion(const ConversionOptions& options, std::istream& in, std::ostream& out);

} // namespace Tavrel
