#pragma once

// The conversion driver's branches, one per source kind; called by
// RunConversion once the engine objects exist. Each works on its own copy of
// the options, so console answers change only that conversion.

#include "ConversionDriver.h"

#include <OgrePrerequisites.h>

#include <memory>

namespace Tavrel {

class ConsoleQuestions;
class ConversionEngine;
class TextDocument;

struct ConversionContext
{
    ConversionEngine& engine;
    ConsoleQuestions& console;

    // Reports a conversion that wrote nothing, on the console and in the log.
    ConversionResult Failed(const std::string& text) const;
    // The destination could not be written: the failure with the error that
    // the checked writer left.
    ConversionResult WriteFailed(const std::string& destination) const;
    // Reports a step left out of a conversion that goes on, the same way.
    void Warn(const std::string& text) const;
    // A progress line on the console, unless silent.
    void Progress(const ConversionOptions& options, const std::string& text) const;
};

ConversionResult ConvertTextToBinary(ConversionOptions options, const ConversionContext& context);

// A binary mesh or skeleton read whole, through the file calls the export
// writes with; null when it cannot be read.
Ogre::DataStreamPtr ReadBinaryFile(const std::string& path);

// The two halves of a mesh text's conversion. Reading fills the new mesh
// "conversion" from a loaded document and discards the document as soon as it
// is read, before the binary work needs memory of its own. Writing does the
// rest: buffer re-layout, LOD levels, edge lists, tangents, extremes, and the
// binary file. Reading raises UnreadableText for a list of the text that is
// no XML.
Ogre::MeshPtr ReadMeshDocument(std::unique_ptr<TextDocument> document, const ConversionOptions& options,
                               const ConversionContext& context);
ConversionResult WriteBinaryMesh(ConversionOptions& options, Ogre::MeshPtr& mesh, const ConversionContext& context);
ConversionResult ConvertBinaryMeshToText(ConversionOptions options, const ConversionContext& context);
ConversionResult ConvertBinarySkeletonToText(ConversionOptions options, const ConversionContext& context);
// The skeleton half of ConvertTextToBinary, on the document it loaded.
ConversionResult ConvertSkeletonTextToBinary(const ConversionOptions& options, TextDocument& document,
                                             const ConversionContext& context);

} // namespace Tavrel
