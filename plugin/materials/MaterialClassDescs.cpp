/*
 * Defines the eight class descriptors of the family and the table that hands them out by index.
 * Each descriptor is a static object that stores its superclass, class id, name string id and
 * public flag. ClassName and Category load their texts on request into strings the descriptor
 * owns. Create builds the matching object, or returns null when allocation fails.
 * GetTavrelFamilyClassDesc answers indices outside the table with null.
 */
#include "MaterialClassDescs.h"

#include <new>

#include "MaterialClassIds.h"
#include "TavrelMaterial.h"
#include "TavrelPass.h"
#include "TavrelPasses.h"
#include "TavrelRenderTexture.h"
#include "TavrelTechnique.h"
#include "TavrelTechniques.h"
#include "TavrelTextureUnit.h"
#include "messages.h"

using namespace Tavrel;

namespace {

// Copies string `id` into the descriptor's own storage; empty when the
// string cannot be loaded.
const char* Keep(std::string& storage, UINT id) {
    const char* text = LoadResourceString(id);
    storage = text ? text : "";
    // The returned pointer stays valid until the next call that writes into the same storage.
    return storage.c_str();
}

// The host's heap answers a failed allocation with bad_alloc; the host gets
// no object then.
template <class T, class... Args>
void* Make(Args... args) {
    try {
        // Arguments are forwarded by value. Only bad_alloc is caught, so any other exception from
        // a constructor reaches the caller.
        return new T(args...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

TavrelMaterialClassDesc materialDesc;
TavrelTechniqueTexmapsClassDesc techniquesDesc;
TavrelTechniqueClassDesc techniqueDesc;
TavrelPassesClassDesc passesDesc;
TavrelPassClassDesc passDesc;
TavrelTextureUnitsClassDesc textureUnitsDesc;
TavrelTextureUnitClassDesc textureUnitDesc;
TavrelRenderTextureClassDesc renderTextureDesc;

// This order is the index order that GetTavrelFamilyClassDesc uses, and it must match the list in
// the header.
ClassDesc* const kFamily[kTavrelFamilyClassCount] = {&materialDesc,     &techniquesDesc, &techniqueDesc,
                                                     &passesDesc,       &passDesc,       &textureUnitsDesc,
                                                     &textureUnitDesc, &renderTextureDesc};

}  // namespace

const char* TavrelFamilyClassDesc::ClassName() { return Keep(name_, nameId_); }
// Every descriptor uses string 119 for its category and keeps it in its own category_ copy.
const char* TavrelFamilyClassDesc::Category() { return Keep(category_, 119); }

TavrelMaterialClassDesc::TavrelMaterialClassDesc()
    : TavrelFamilyClassDesc(MATERIAL_CLASS_ID, TAVREL_MATERIAL_CLASS_ID, 154, 1) {}
void* TavrelMaterialClassDesc::Create(BOOL loading) { return Make<TavrelMaterial>(loading); }

TavrelTechniqueTexmapsClassDesc::TavrelTechniqueTexmapsClassDesc()
    : TavrelFamilyClassDesc(TEXMAP_CONTAINER_CLASS_ID, TAVREL_TECHNIQUES_CLASS_ID, 156, 0) {}
// Containers ignore the loading flag and are built with a null argument; their descriptors pass 0
// as the public flag.
void* TavrelTechniqueTexmapsClassDesc::Create(BOOL) { return Make<TavrelTechniques>(nullptr); }

TavrelTechniqueClassDesc::TavrelTechniqueClassDesc()
    : TavrelFamilyClassDesc(TEXMAP_CLASS_ID, TAVREL_TECHNIQUE_CLASS_ID, 163, 1) {}
void* TavrelTechniqueClassDesc::Create(BOOL loading) { return Make<TavrelTechnique>(loading); }

TavrelPassesClassDesc::TavrelPassesClassDesc()
    : TavrelFamilyClassDesc(TEXMAP_CONTAINER_CLASS_ID, TAVREL_PASSES_CLASS_ID, 164, 0) {}
void* TavrelPassesClassDesc::Create(BOOL) { return Make<TavrelPasses>(nullptr); }

TavrelPassClassDesc::TavrelPassClassDesc() : TavrelFamilyClassDesc(TEXMAP_CLASS_ID, TAVREL_PASS_CLASS_ID, 168, 1) {}
void* TavrelPassClassDesc::Create(BOOL loading) { return Make<TavrelPass>(loading); }

TavrelTextureUnitsClassDesc::TavrelTextureUnitsClassDesc()
    : TavrelFamilyClassDesc(TEXMAP_CONTAINER_CLASS_ID, TAVREL_TEXTURE_UNITS_CLASS_ID, 170, 0) {}
void* TavrelTextureUnitsClassDesc::Create(BOOL) { return Make<TavrelTextureUnits>(nullptr); }

TavrelTextureUnitClassDesc::TavrelTextureUnitClassDesc()
    : TavrelFamilyClassDesc(TEXMAP_CLASS_ID, TAVREL_TEXTURE_UNIT_CLASS_ID, 174, 1) {}
void* TavrelTextureUnitClassDesc::Create(BOOL loading) { return Make<TavrelTextureUnit>(loading); }

TavrelRenderTextureClassDesc::TavrelRenderTextureClassDesc()
    : TavrelFamilyClassDesc(TEXMAP_CLASS_ID, TAVREL_RENDER_TEXTURE_CLASS_ID, 177, 1) {}
void* TavrelRenderTextureClassDesc::Create(BOOL loading) { return Make<TavrelRenderTexture>(loading); }

ClassDesc* GetTavrelFamilyClassDesc(int i) {
    // For example, 7 gives the render texture descriptor, while 8 or -1 gives null.
    return i >= 0 && i < kTavrelFamilyClassCount ? kFamily[i] : nullptr;
}

// Nothing in the plug-in calls into the family; this keeps its descriptors
// (static objects of the plug-in) in every module that links the library.
extern "C" const int tavrel_materials_anchor = 0;
