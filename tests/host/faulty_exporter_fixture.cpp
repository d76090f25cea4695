// A small plug-in library whose scene exporter fails as a faulty plug-in
// would, for scenehost to load: it writes a line and the bytes of its
// scene document, and when it would rename the finished file into place it
// meets the fault TAVREL_FIXTURE_FAULT names (see kFaults): a crash of each
// kind the processor or the C library raises, a fault that only a sanitizer
// reports, or a wait for a signal sent from outside.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "PlainSceneExport.h"
#include "plugapi.h"
#include "windows.h"

namespace {

// Through values the compiler cannot see through, so that no fault is
// optimised away. Not null: a store through null would be reported by the
// undefined behaviour sanitizer before it crashed.
char* volatile nowhere = reinterpret_cast<char*>(16);
volatile int largest = 2147483647;
volatile int zero = 0;
volatile int pastEight = 8;

void InvalidAccess(const std::string&) { *nowhere = 1; }

// A read of a mapped page that lies past the end of its file.
void BusError(const std::string& name) {
    const std::string path = name + ".empty";
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file, 0);
    unlink(path.c_str());
    if (page == MAP_FAILED) return;
    std::printf("fixture: read past the file: %d\n", *static_cast<volatile char*>(page));
}

// The undefined behaviour sanitizer would report it first, as a fault of its own.
__attribute__((no_sanitize("undefined"))) void DivisionByZero(const std::string&) {
    std::printf("fixture: divided by zero: %d\n", largest / zero);
}

void IllegalInstruction(const std::string&) { __builtin_trap(); }

void Abort(const std::string&) { std::abort(); }

void HeapOverflow(const std::string&) {
    char* volatile bytes = static_cast<char*>(std::malloc(8));
    std::memset(bytes, 'x', 8);
    std::printf("fixture: read past the buffer: %d\n", bytes[pastEight]);
    std::free(bytes);
}

void SignedOverflow(const std::string&) { std::printf("fixture: one past the largest int: %d\n", largest + 1); }

// Until a signal ends the process, or NAME.go appears, or half a minute.
void Wait(const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (access((name + ".go").c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

struct Fault {
    const char* name;
    void (*meet)(const std::string& exported);
};
constexpr Fault kFaults[] = {
    {"crash", InvalidAccess},     {"bus", BusError},          {"divide", DivisionByZero},
    {"illegal", IllegalInstruction}, {"abort", Abort},        {"overflow", HeapOverflow},
    {"undefined", SignedOverflow}, {"wait", Wait},
};

void MeetFault(const std::string& exported) {
    const char* kind = std::getenv("TAVREL_FIXTURE_FAULT");
    for (const Fault& fault : kFaults)
        if (kind && std::strcmp(kind, fault.name) == 0) return fault.meet(exported);
    InvalidAccess(exported);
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
        MeetFault(name);  // where the file would be renamed into place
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
