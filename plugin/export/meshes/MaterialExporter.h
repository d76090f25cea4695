// The ".material" script of an export: one material with one technique for
// every material the export used, each pass carrying a material's colours and
// bitmap textures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ExporterBase.h"
#include "WriteFailure.h"
#include "strclass.h"

class IGameMaterial;

namespace Tavrel {

class TextStream;

class MaterialExporter : public ExporterBase {
public:
    using MaterialMap = std::map<CStr, IGameMaterial*>;

    using ExporterBase::ExporterBase;

    // Writes the script to the settings' material file, replacing it; an
    // empty map leaves an empty file.
    void Export(const MaterialMap& usedMaterials);
    void BuildScript(const MaterialMap& usedMaterials, std::string& text);
    void WriteMaterials(TextStream& out, const MaterialMap& usedMaterials);
    // One pass; an empty one for no material.
    void WritePass(TextStream& out, IGameMaterial* material);

    // The script with its cause, when it could not be written, for the
    // export's warning.
    const std::vector<UnwrittenFile>& UnwrittenFiles() const { return unwrittenFiles; }

private:
    std::vector<UnwrittenFile> unwrittenFiles;
};

}  // namespace Tavrel
