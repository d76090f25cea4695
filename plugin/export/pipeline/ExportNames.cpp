/*
 * Derives the names and paths of exported mesh, skeleton, model, log and bindings files, and
 * answers per-node and per-scene settings questions. The mesh and skeleton names first take their
 * settings overrides, then pass through MakeValidFileTitle, which sanitises characters, a leading
 * dot and device names and never returns an empty result. The scene settings act as keyed lists,
 * where a "<prefix> <name>" key turns one mesh or material off or renames one bitmap. The
 * user-data writers copy references and marked text out of the settings and the node's
 * user-property buffer into XML.
 */
#include "ExportNames.h"

#include <tinyxml.h>

#include "IGame/IGame.h"
#include "path_helpers.h"
#include "SceneElements.h"
#include "settings_lines.h"
#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

namespace {

// Only ASCII ranges are tested, so every byte of a multi-byte character is replaced.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '.' || c == '_';
}

// The value of "<prefix> <name>" as a boolean; true when the scene does not
// list the name.
bool IsListedAsExported(const CStr& prefix, const CStr& name, const KeyedValues& sceneSettings) {
    // The key is the prefix, one space and the name exactly as given, so "exportMesh" with "Rock"
    // looks up "exportMesh Rock".
    CStr value;
    if (!sceneSettings.Get(prefix + " " + name, value)) return true;
    return ParseBool(value);
}

}  // namespace

// Characters are replaced one for one, so the length is kept until WithKeepableFileName runs:
// "my/mesh:1" becomes "my_mesh_1" and ".hidden" becomes "_hidden".
void MakeValidName(CStr& name) {
    for (int i = 0; i < name.Length(); ++i)
        if (!IsNameCharacter(name[i])) name[i] = '_';
    // Every file is named after this name and an extension: a leading '.'
    // would hide it (and never begins that extension), and a device name
    // would lose it.
    if (name.Length() > 0 && name[0] == '.') name[0] = '_';
    name = WithKeepableFileName(name);
}

void MakeValidFileTitle(CStr& name) {
    MakeValidName(name);
    // Checked after MakeValidName, so a name that was empty before it still ends up as "_".
    if (name.isNull()) name = "_";
}

CStr GetMeshName(IGameNode* node, const KeyedValues& nodeSettings) {
    CStr name = node->GetName();
    // The override passes through the same validation as the node's name.
    nodeSettings.Get(Key::kMeshName, name);
    MakeValidFileTitle(name);
    return name;
}

CStr GetMeshFileName(const CStr& name, bool text) { return name + (text ? ".mesh.xml" : ".mesh"); }

CStr GetSkeletonFileName(const CStr& name, bool text) { return name + (text ? ".skeleton.xml" : ".skeleton"); }

CStr GetSkeletonName(const CStr& meshName, const KeyedValues& nodeSettings) {
    // The mesh name is already a valid title, but an override from the settings is not, so both go
    // through MakeValidFileTitle.
    CStr skeletonName = meshName;
    nodeSettings.Get(Key::kSkeletonName, skeletonName);
    MakeValidFileTitle(skeletonName);
    return skeletonName;
}

CStr GetConversionLogPath(const CStr& binaryPath, const CStr& logFolder) {
    // The folder is joined without a separator, so it must end with one: "logs/" and
    // ".../hero.mesh" give "logs/hero.mesh.log".
    return logFolder + GetFileName(binaryPath) + ".log";
}

bool IsMorphOnly(const KeyedValues& nodeSettings) {
    CStr vertexAnimationType;
    nodeSettings.Get(Key::kVertexAnimationType, vertexAnimationType);
    return EqualsNoCase(vertexAnimationType, Word::VertexAnimationType::kMorphOnly);
}

bool IsSkinned(IGameObject* object, const KeyedValues& nodeSettings) {
    // Morph-only is tested first, so the object's skin is not queried for a morph-only node.
    return !IsMorphOnly(nodeSettings) && object->GetIGameSkin();
}

CStr GetModelFileName(const CStr& name) { return name + ".model"; }

CStr GetBindingsFileName(const CStr& documentPath) { return WithKeepableFileName(documentPath + ".bindings"); }

CStr GetMaterialName(IGameMaterial* material, const CStr& defaultName) {
    return material ? CStr(material->GetMaterialName()) : defaultName;
}

bool IsMeshExported(const CStr& meshName, const KeyedValues& sceneSettings) {
    return IsListedAsExported(Key::kExportMesh, meshName, sceneSettings);
}

bool IsMaterialExported(const CStr& materialName, const KeyedValues& sceneSettings) {
    return IsListedAsExported(Key::kExportMaterial, materialName, sceneSettings);
}

CStr GetRenamedBitmapName(const CStr& fileName, const KeyedValues& sceneSettings) {
    CStr candidate;
    // A per-file rename wins, and the extension rule is tried only when that key is absent. A
    // per-file key with an empty value leaves the file name unchanged.
    if (!sceneSettings.Get(Key::kRenameBitmap + " " + fileName, candidate)) {
        CStr extension;
        if (sceneSettings.Get(Key::kRenameBitmapExtension + " " + GetFileExtension(fileName, false), extension))
            candidate = GetFileTitle(fileName) + "." + extension;
    }
    return candidate.isNull() ? fileName : candidate;
}

void WriteNodeUserData(IGameNode* node, TiXmlElement* element, const KeyedValues& nodeSettings) {
    CStr text;
    // The whole user-property buffer is passed on; WriteUserData cuts out the marked part.
    node->GetMaxNode()->GetUserPropBuffer(text);
    WriteUserData(nodeSettings, element, text);
}

void WriteUserData(const KeyedValues& settings, TiXmlElement* element, const CStr& storedText) {
    CStr reference;
    // The reference is written whether or not a marker or marked text exists.
    if (settings.Get(Key::kUserDataReference, reference))
        AddElement(element, "userDataReference")->SetAttribute("id", reference.data());

    CStr marker, userData;
    if (settings.Get(Key::kUserDataMarker, marker) && GetTextBetweenMarkers(marker, storedText, userData)) {
        CStr cdata;
        // CDATA is the default; only a present setting that does not parse as true turns it off.
        bool asCDATA = settings.Get(Key::kIsUserDataCDATA, cdata) ? ParseBool(cdata) : true;
        AddUserDataElement(element, userData, asCDATA);
    }
}

TiXmlElement* AddBufferElement(const CStr& name, const KeyedValues& settings, TiXmlElement* parent) {
    CStr usage, useShadow;
    bool hasUsage = settings.Get(name + KeySuffix::kUsage, usage);
    bool hasUseShadow = settings.Get(name + KeySuffix::kUseShadow, useShadow);
    // Neither setting present means no element is written and the caller gets nullptr.
    if (!hasUsage && !hasUseShadow) return nullptr;
    TiXmlElement* element = AddElement(parent, name.data());
    if (hasUsage) element->SetAttribute("usage", usage.data());
    if (hasUseShadow) element->SetAttribute("useShadow", useShadow.data());
    return element;
}

bool IsAllDigits(const CStr& text) {
    // The empty string is not all digits, although the loop alone would accept it.
    if (text.isNull()) return false;
    for (int i = 0; i < text.Length(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool IsMeshPhysicsShape(const KeyedValues& nodeSettings) {
    CStr shape;
    // The shape value is compared case-insensitively, so "Mesh" counts too.
    return !nodeSettings.Get(Key::kPhysicsShape, shape) || EqualsNoCase(shape, "mesh");
}

}  // namespace Tavrel
