#pragma once

// The conversion driver's branches, one per source kind; called by
// RunConversion once the engine objects exist. Each works on its own copy of
// the options, so console answers change only that conversion.

#include "ConversionDriver.h"

namespace Tavrel {

class ConsoleQuestions;
class ConversionEngine;

struct ConversionContext
{
    ConversionEngine& engine;
    ConsoleQuestions& console;

    // Reports a conversion that wrote nothing, on the console and in the log.
    ConversionResult Failed(const std::string& text) const;
    // Reports a step left out of a conversion that goes on, the same way.
    void Warn(const std::string& text) const;
    // A progress line on the console, unless silent.
    void Progress(const ConversionOptions& options, const std::string& text) const;
};

ConversionResult ConvertTextToBinary(ConversionOptions options, const ConversionContext& context);
ConversionResult ConvertBinaryMeshToText(ConversionOptions options, const ConversionContext& context);
ConversionResult ConvertBinarySkeletonToText(ConversionOptions options, const ConversionContext& context);

} // namespace Tavrel
