// A small plug-in library with the five exports and DllMain, for scenehost to
// load: a global utility and a material class, no scene exporter.
#include "module_resources.h"
#include "plugapi.h"

namespace {

const int anchor = 0;
HINSTANCE attachedWith = nullptr;
int attachCount = 0;

class FixtureClassDesc : public ClassDesc {
public:
    FixtureClassDesc(const char* name, SClass_ID superClass, Class_ID id) : name_(name), superClass_(superClass), id_(id) {}
    int IsPublic() override { return 1; }
    void* Create(BOOL) override { return nullptr; }
    const char* ClassName() override { return name_; }
    SClass_ID SuperClassID() override { return superClass_; }
    Class_ID ClassID() override { return id_; }
    const char* Category() override { return "Fixture"; }

private:
    const char* name_;
    SClass_ID superClass_;
    Class_ID id_;
};

FixtureClassDesc utility("Fixture Utility", GUP_CLASS_ID, Class_ID(0x12345678, 0x9ABCDEF0));
FixtureClassDesc material("Fixture Material", MATERIAL_CLASS_ID, Class_ID(0x00000001, 0x00000002));
ClassDesc* const classes[] = {&utility, &material};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        attachedWith = module;
        ++attachCount;
    }
    return TRUE;
}

// Tells whether the host attached the library once, with its own handle.
__attribute__((visibility("default"))) const char* LibDescription() {
    if (attachCount == 0) return nullptr;
    if (attachCount > 1) return "attached more than once";
    if (attachedWith != Win32StandIn::ModuleHandleOf(&anchor)) return "attached with a wrong module handle";
    return "Fixture Plug-in";
}

__attribute__((visibility("default"))) int LibNumberClasses() { return attachCount ? 2 : 0; }

__attribute__((visibility("default"))) ClassDesc* LibClassDesc(int i) {
    return i >= 0 && i < LibNumberClasses() ? classes[i] : nullptr;
}

__attribute__((visibility("default"))) ULONG LibVersion() { return VERSION_3DSMAX; }

__attribute__((visibility("default"))) ULONG CanAutoDefer() { return 0; }

}  // extern "C"
