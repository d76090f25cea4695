#include "node_lookups.h"

#include "inode.h"
#include "interface.h"
#include "keyed_values.h"
#include "modifier.h"

namespace Tavrel {

void LoadNodeSettings(INode* node, KeyedValues& settings) {
    if (!node) return;
    CStr text;
    node->GetUserPropBuffer(text);
    settings.Parse(text);
}

CStr GetSceneFileProperty(PROPID id) {
    Interface* host = GetCOREInterface();
    PROPSPEC spec;
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = id;
    const int index = host->FindProperty(PROPSET_SUMMARYINFO, &spec);
    if (index == -1) return CStr();
    const PROPVARIANT* value = host->GetPropertyVariant(PROPSET_SUMMARYINFO, index);
    if (!value || value->vt != VT_LPSTR || !value->pszVal) return CStr();
    return CStr(value->pszVal);
}

CStr GetSceneSettingsText() { return GetSceneFileProperty(PIDSI_COMMENTS); }

Modifier* FindModifier(INode* node, const Class_ID* classes, int count) {
    Object* object = node ? node->GetObjectRef() : nullptr;
    while (object && object->SuperClassID() == GEN_DERIVOB_CLASS_ID) {
        auto* derived = static_cast<IDerivedObject*>(object);
        for (int i = 0; i < derived->NumModifiers(); ++i) {
            Modifier* modifier = derived->GetModifier(i);
            if (!modifier) continue;
            const Class_ID id = modifier->ClassID();
            for (int c = 0; c < count; ++c)
                if (id == classes[c]) return modifier;
        }
        object = derived->GetObjRef();
    }
    return nullptr;
}

}  // namespace Tavrel
