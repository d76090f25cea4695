/*
 * Finds the class descriptor the host uses for a super class and class id. It searches the core
 * interface's descriptors first, then the classes registered as loadable, then the host's own
 * parameter block and three float controller descriptors, and the first match wins. For objects
 * whose class matches no descriptor, it builds kept objects that write their saved chunks back
 * unchanged.
 */
#include "class_directory.h"

#include <algorithm>

#include "control.h"
#include "interface.h"
#include "ioapi.h"
#include "iparamb.h"

namespace HostStandIn {
namespace {

// A function-local static, so the list exists whenever registration runs, whatever the order of
// static initialisation.
std::vector<ClassDesc*>& Loadable() {
    static std::vector<ClassDesc*> classes;
    return classes;
}

// The host's own classes that scenes hold as references.
class ParameterBlockDesc : public ClassDesc {
public:
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return new IParamBlock(nullptr, 0, 0); }
    const char* ClassName() override { return "Parameter Block"; }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK_CLASS_ID; }
    Class_ID ClassID() override { return PARAMETER_BLOCK_CLASS; }
    const char* Category() override { return ""; }
};

class FloatControllerDesc : public ClassDesc {
public:
    // One descriptor class serves the three float controllers; only the class id differs, and
    // Create passes it to NewController as a float.
    explicit FloatControllerDesc(ULONG_ID id) : id_(id) {}
    int IsPublic() override { return 0; }
    void* Create(BOOL) override { return NewController(ClassID(), ControlKind::Float); }
    const char* ClassName() override { return "Float Controller"; }
    SClass_ID SuperClassID() override { return CTRL_FLOAT_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(id_, 0); }
    const char* Category() override { return ""; }

private:
    ULONG_ID id_;
};

ParameterBlockDesc parameterBlockDesc;
FloatControllerDesc bezierFloatDesc(HYBRIDINTERP_FLOAT_CLASS_ID);
FloatControllerDesc linearFloatDesc(LININTERP_FLOAT_CLASS_ID);
FloatControllerDesc tcbFloatDesc(TCBINTERP_FLOAT_CLASS_ID);
ClassDesc* const kBuiltIn[] = {&parameterBlockDesc, &bezierFloatDesc, &linearFloatDesc, &tcbFloatDesc};

bool Is(ClassDesc* desc, SClass_ID superClass, const Class_ID& id) {
    return desc && desc->SuperClassID() == superClass && desc->ClassID() == id;
}

}  // namespace

void RegisterLoadableClass(ClassDesc* desc) {
    // Registering the same descriptor twice keeps one entry, and null is ignored.
    if (desc && std::find(Loadable().begin(), Loadable().end(), desc) == Loadable().end()) Loadable().push_back(desc);
}

void UnregisterLoadableClass(ClassDesc* desc) {
    // Removes every entry equal to desc; one that was not registered is ignored.
    Loadable().erase(std::remove(Loadable().begin(), Loadable().end(), desc), Loadable().end());
}

// The search order sets precedence: a plug-in table's descriptor shadows a loadable or built-in
// one with the same ids.
ClassDesc* FindClass(SClass_ID superClass, const Class_ID& id) {
    for (ClassDesc* desc : GetCOREInterface()->ClassDescs())
        if (Is(desc, superClass, id)) return desc;
    for (ClassDesc* desc : Loadable())
        if (Is(desc, superClass, id)) return desc;
    for (ClassDesc* desc : kBuiltIn)
        if (Is(desc, superClass, id)) return desc;
    return nullptr;
}

template <class Base>
IOResult KeptObject<Base>::Save(ISave* isave) {
    // The kept bytes are whole chunks already: they go out as they came in.
    ULONG written = 0;
    // Writes nothing when no bytes are kept; otherwise writes them all in one call and returns its
    // result.
    return chunks.empty() ? IO_OK : isave->Write(chunks.data(), static_cast<ULONG>(chunks.size()), &written);
}

template <class Base>
IOResult KeptObject<Base>::Load(ILoad* /*iload*/) {
    // Reads nothing, so chunks keeps whatever it already holds.
    return IO_OK;
}

ReferenceTarget* MakeKeptObject(SClass_ID superClass, const Class_ID& id, int numRefs) {
    // Materials and maps get a kept object built on their own base class, so it can stand where a
    // Mtl or Texmap is expected; every other super class gets a plain reference target.
    if (superClass == MATERIAL_CLASS_ID) return new KeptObject<Mtl>(superClass, id, numRefs);
    if (superClass == TEXMAP_CLASS_ID) return new KeptObject<Texmap>(superClass, id, numRefs);
    return new KeptObject<ReferenceTarget>(superClass, id, numRefs);
}

}  // namespace HostStandIn
