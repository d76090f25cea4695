// The keyword lists of the object settings pages: what each drop-down list
// shows and the settings keyword each position stands for.
#pragma once

#include "DialogControlRules.h"

namespace Tavrel {

// Indexed by object type code 0 to 15; code 0 is the empty text.
const CStr& ObjectTypeKeyword(int typeCode);
// The display string of a type code, "Default" for codes outside 0 to 15.
UINT ObjectTypeStringId(int typeCode);
// Indexed by vertex animation type code 0 to 5.
const CStr& VertexAnimationTypeKeyword(int code);
UINT VertexAnimationTypeStringId(int code);

extern const KeywordList VisibilityKeywords;
extern const KeywordList RenderQueueKeywords;
extern const KeywordList ChildSortingKeywords;
extern const KeywordList BillboardTypeKeywords;
extern const KeywordList BillboardOriginKeywords;
extern const KeywordList BillboardRotationKeywords;
extern const KeywordList BufferUsageKeywords;
extern const KeywordList GenerateLodKeywords;
extern const KeywordList EntityLodReductionKeywords;

}  // namespace Tavrel
