// The keyword lists of the scene settings pages: what each drop-down list
// shows and the settings keyword each position stands for.
#pragma once

#include "DialogControlRules.h"

namespace Tavrel {

extern const KeywordList ScaleUnitKeywords;
extern const KeywordList SceneManagerKeywords;
extern const KeywordList FogModeKeywords;
extern const KeywordList VertexColorFormatKeywords;
extern const KeywordList EndianKeywords;
extern const KeywordList LodReductionTypeKeywords;
extern const KeywordList ShadowTechniqueKeywords;
extern const KeywordList ShadowCameraTypeKeywords;

// The position in ScaleUnitKeywords of the scale's unit part, 0 when none matches.
int FindScaleUnitIndex(const CStr& scale);
// True for the empty text and for the listed scene managers.
bool IsStandardSceneManager(const CStr& text);

}  // namespace Tavrel
