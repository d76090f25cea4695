// A small plug-in library whose scene exporter fails as a faulty plug-in
// would, for scenehost to load: it writes a line and the bytes of its
// scene document, and when it would rename the finished file into place it
// crashes (TAVREL_FIXTURE_FAULT=crash), overflows a heap buffer
// (TAVREL_FIXTURE_FAULT=overflow) or overflows a signed number
// (TAVREL_FIXTURE_FAULT=undefined); the sanitizers report the last two.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PlainSceneExport.h"
#include "plugapi.h"
#include "windows.h"

namespace {

// Through values the compiler cannot see through, so that no fault is
// optimised away. Not null: a store through null would be reported by the
// undefined behaviour sanitizer before it crashed.
char* volatile nowhere = reinterpret_cast<char*>(16);
volatile int largest = 2147483647;

void Fault() {
    const char* kind = std::getenv("TAVREL_FIXTURE_FAULT");
    if (kind && std::strcmp(kind, "overflow") == 0) {
        char* volatile bytes = static_cast<char*>(std::malloc(8));
        std::memset(bytes, 'x', 8);
        std::printf("fixture: read past the buffer: %d\n", bytes[8 + std::strlen(kind) % 2]);
        std::free(bytes);
        return;
    }
    if (kind && std::strcmp(kind, "undefined") == 0) {
        std::printf("fixture: one past the largest int: %d\n", largest + 1);
        return;
    }
    *nowhere = 1;
}

class FaultyExporter : public testsupport::PlainSceneExport {
public:
    int DoExport(const char* name, ExpInterface*, Interface*, BOOL, DWORD) override {
        std::printf("fixture: exporting %s\n", name);
        std::fflush(stdout);
        const std::string temporary = std::string(name) + ".part";
        HANDLE file =
            CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return 0;
        DWORD written = 0;
        WriteFile(file, "<scene />", 9, &written, nullptr);
        CloseHandle(file);
        Fault();  // where the file would be renamed into place
        return MoveFileExA(temporary.c_str(), name, MOVEFILE_REPLACE_EXISTING) ? 1 : 0;
    }
};

class FaultyExporterDesc : public ClassDesc {
public:
    int IsPublic() override { return 1; }
    void* Create(BOOL) override { return new FaultyExporter; }
    const char* ClassName() override { return "Faulty Scene Exporter"; }
    SClass_ID SuperClassID() override { return SCENE_EXPORT_CLASS_ID; }
    // The class scenehost's export command asks for.
    Class_ID ClassID() override { return Class_ID(0x0CEE3D67, 0x034E062F); }
    const char* Category() override { return "Fixture"; }
};

FaultyExporterDesc exporterDesc;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) BOOL DllMain(HINSTANCE, ULONG, LPVOID) { return TRUE; }
__attribute__((visibility("default"))) const char* LibDescription() { return "Faulty Exporter Fixture"; }
__attribute__((visibility("default"))) int LibNumberClasses() { return 1; }
__attribute__((visibility("default"))) ClassDesc* LibClassDesc(int i) { return i == 0 ? &exporterDesc : nullptr; }
__attribute__((visibility("default"))) ULONG LibVersion() { return VERSION_3DSMAX; }
__attribute__((visibility("default"))) ULONG CanAutoDefer() { return 0; }

}  // extern "C"
