#include "MaterialExporter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "IGame/IGame.h"
#include "TextFile.h"
#include "TextStream.h"
#include "ExportNames.h"
#include "export_settings.h"
#include "mtl.h"
#include "path_helpers.h"

namespace Tavrel {

namespace {

// Colours are read at the host's earliest time.
constexpr TimeValue kColourTime = TIME_NegInfinity;

// A colour line; nothing for an absent property, one of another type or a
// colour that is not finite (the engine keeps its default then). The
// specular line of a three-component colour carries an alpha of 1.
void WriteColour(TextStream& out, const char* label, IGameProperty* property, bool withAlphaOne) {
    if (!property) return;
    if (property->GetType() == IGAME_POINT3_PROP) {
        Point3 c;
        property->GetPropertyValue(c, kColourTime);
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return;
        out << label << c.x << " " << c.y << " " << c.z << " ";
        if (withAlphaOne) out << 1.0f;
        out << "\n";
    } else if (property->GetType() == IGAME_POINT4_PROP) {
        Point4 c;
        property->GetPropertyValue(c, kColourTime);
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(c.w)) return;
        out << label << c.x << " " << c.y << " " << c.z << " " << c.w << " \n";
    }
}

// Whether the engine's script lexer would read `text` back as more than one
// word, as another kind of token, or not at all: blanks and line ends split
// words, braces and colons are tokens of their own, and a leading quote, "$"
// or comment mark starts a quoted text, a variable or a comment.
bool NeedsQuotes(const std::string& text) {
    const bool splits = std::any_of(text.begin(), text.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)) ||
               c == '{' || c == '}' || c == ':';
    });
    const auto startsWith = [&text](const char* prefix) { return text.rfind(prefix, 0) == 0; };
    return splits || startsWith("\"") || (startsWith("$") && text.size() > 1) || startsWith("//") ||
           startsWith("/*");
}

// A name or file name as one word of the script: as it is when the lexer
// reads it back unchanged, otherwise in double quotes, with the quotes it
// holds escaped. (An empty name stays empty: the engine takes none.)
std::string ScriptWord(const CStr& name) {
    const std::string text = name.str();
    if (!NeedsQuotes(text)) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

void MaterialExporter::Export(const MaterialMap& usedMaterials) {
    std::string script;
    BuildScript(usedMaterials, script);
    if (!WriteTextFile(settings.materialFileName, script)) unwrittenFiles.push_back(FailedWrite(settings.materialFileName));
}

void MaterialExporter::BuildScript(const MaterialMap& usedMaterials, std::string& text) {
    TextStream out;
    WriteMaterials(out, usedMaterials);
    text = out.Take();
}

void MaterialExporter::WriteMaterials(TextStream& out, const MaterialMap& usedMaterials) {
    for (const auto& [name, material] : usedMaterials) {
        out << "material " << ScriptWord(name) << "\n"
            << "{\n"
            << "\ttechnique\n"
            << "\t{\n";
        const int subCount = material ? material->GetSubMaterialCount() : 0;
        if (subCount > 0) {
            for (int i = 0; i < subCount; ++i) WritePass(out, material->GetSubMaterial(i));
        } else {
            WritePass(out, material);
        }
        out << "\t}\n"
            << "}\n"
            << "\n";
    }
}

void MaterialExporter::WritePass(TextStream& out, IGameMaterial* material) {
    out << "\t\tpass\n"
        << "\t\t{\n";
    if (material) {
        WriteColour(out, "\t\t\tambient ", material->GetAmbientData(), false);
        WriteColour(out, "\t\t\tdiffuse ", material->GetDiffuseData(), false);
        WriteColour(out, "\t\t\tspecular ", material->GetSpecularData(), true);
        WriteColour(out, "\t\t\temissive ", material->GetEmissiveData(), false);
        // Only the host's bitmap maps become texture units.
        for (int i = 0; i < material->GetNumberOfTextureMaps(); ++i) {
            IGameTextureMap* map = material->GetIGameTextureMap(i);
            Texmap* texmap = map ? map->GetMaxTexmap() : nullptr;
            if (!texmap || texmap->ClassID() != BMTEX_CLASS_ID) continue;
            const CStr fileName = GetRenamedBitmapName(GetFileName(map->GetBitmapFileName()), sceneSettings);
            out << "\n\t\t\ttexture_unit \n"
                << "\t\t\t{\n"
                << "\t\t\t\ttexture " << ScriptWord(fileName) << "\n"
                << "\t\t\t}\n";
        }
    }
    out << "\t\t}\n";
}

}  // namespace Tavrel
