// Names under which meshes, skeletons, materials and models are written; the
// scene's lists that leave single meshes and materials out or rename
// bitmaps; the user data of nodes and of the scene; the buffer settings of
// entities and planes; two tests on settings values.
#pragma once

#include "keyed_values.h"
#include "strclass.h"

class IGameMaterial;
class IGameNode;
class IGameObject;
class TiXmlElement;

namespace Tavrel {

// Every character but ASCII letters and digits, ' ', '-', '.' and '_'
// becomes '_', so a name can never leave the directory it is written to,
// and so does a leading '.', so the files named after it are not hidden; a
// name that the platform reads as a device ("NUL", "com1", "lpt1.x") gets a
// '_' before it, so its files are files ("_NUL.mesh").
void MakeValidName(CStr& name);
// A name made valid that names files of its own: an empty one, which would
// begin its files with their extension's dot (".mesh", hidden and never
// loaded), is "_", as the material script's is ("_.mesh", "_.skeleton").
void MakeValidFileTitle(CStr& name);
// "meshName", else the node's name; a valid file title.
CStr GetMeshName(IGameNode* node, const KeyedValues& nodeSettings);
CStr GetMeshFileName(const CStr& name, bool text);
// "skeletonName", else the mesh's name; a valid file title.
CStr GetSkeletonName(const CStr& meshName, const KeyedValues& nodeSettings);
CStr GetSkeletonFileName(const CStr& name, bool text);
// The log a conversion to the binary file writes: its name with ".log", in
// the log folder.
CStr GetConversionLogPath(const CStr& binaryPath, const CStr& logFolder);
// The node's vertex animation type is "morphOnly": its mesh has no skin.
bool IsMorphOnly(const KeyedValues& nodeSettings);
// The node's mesh links a skeleton: its object has a skin, and it is not
// morph-only.
bool IsSkinned(IGameObject* object, const KeyedValues& nodeSettings);
CStr GetModelFileName(const CStr& name);
// The bindings document beside a scene or model document, named after it
// ("level.scene.bindings") and kept as a file (WithKeepableFileName).
CStr GetBindingsFileName(const CStr& documentPath);
// The material's name; `defaultName` for no material.
CStr GetMaterialName(IGameMaterial* material, const CStr& defaultName);

// False only when the scene lists "exportMesh <name>" (or "exportMaterial
// <name>") with a false value.
bool IsMeshExported(const CStr& meshName, const KeyedValues& sceneSettings);
bool IsMaterialExported(const CStr& materialName, const KeyedValues& sceneSettings);
// The name under which the material script references a bitmap:
// "renameBitmap <file>", else "renameBitmapExtension <extension>" applied to
// the file title; the file name unchanged when neither gives a name.
CStr GetRenamedBitmapName(const CStr& fileName, const KeyedValues& sceneSettings);

// The node's user data, from its settings and its whole user-property text.
void WriteNodeUserData(IGameNode* node, TiXmlElement* element, const KeyedValues& nodeSettings);
// "userDataReference" and "userData" (the text between the second and third
// "userDataMarker" in `storedText`) under the element.
void WriteUserData(const KeyedValues& settings, TiXmlElement* element, const CStr& storedText);
// An element `name` with "usage" and "useShadow" from the settings
// `name` + "Usage" and `name` + "UseShadow"; nothing when both are absent.
TiXmlElement* AddBufferElement(const CStr& name, const KeyedValues& settings, TiXmlElement* parent);

bool IsAllDigits(const CStr& text);
// True without "physicsShape" or for "mesh".
bool IsMeshPhysicsShape(const KeyedValues& nodeSettings);

}  // namespace Tavrel
