#include "export_console.h"

#include "fileapi.h"
#include "interface.h"
#include "mesh_vertices.h"
#include "saved_file.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <unistd.h>

#include <dlfcn.h>
#include <link.h>

namespace SceneHost {
namespace {

namespace fs = std::filesystem;

const char* const kLogFolder = "exportlogs";
const char* const kLogName = "scenehost.log";
const std::string kMeshTextEnding = ".mesh.xml";
const std::string kBinaryMeshEnding = ".mesh";

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The meshes among the files on disk, each once whether its text, its binary
// file or both are there, with their vertices: counted in the text when it
// is kept, else in the binary file.
struct MeshCount {
    std::size_t meshes = 0;
    std::size_t vertices = 0;
};
MeshCount CountMeshes(const std::vector<std::string>& files) {
    std::map<std::string, std::pair<std::string, std::string>> meshes;  // text and binary by the path without ending
    for (const std::string& file : files) {
        std::error_code error;
        if (!fs::is_regular_file(file, error)) continue;
        if (EndsWith(file, kMeshTextEnding))
            meshes[file.substr(0, file.size() - kMeshTextEnding.size())].first = file;
        else if (EndsWith(file, kBinaryMeshEnding))
            meshes[file.substr(0, file.size() - kBinaryMeshEnding.size())].second = file;
    }
    MeshCount count;
    for (const auto& [mesh, paths] : meshes) {
        ++count.meshes;
        count.vertices += paths.first.empty() ? VerticesOfBinaryMesh(paths.second) : VerticesOfMeshText(paths.first);
    }
    return count;
}

void WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char block[1 << 14];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) text.append(block, std::size_t(n));
    return text;
}

// What a crash of the plug-in during an export tells the console. Filled
// before the export starts, as the signal handler may only write what is
// there already.
struct CrashNotice {
    int console = -1;          // the user's standard error
    char log[PATH_MAX + 1]{};  // the shown path of the captured output; empty when it is shown as it comes
    bool told = false;
    struct sigaction previous[NSIG]{};
};
CrashNotice crashNotice;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void Tell(const char* text) {
    if (crashNotice.console < 0) return;
    for (std::size_t done = 0, size = std::strlen(text); done < size;) {
        const ssize_t n = ::write(crashNotice.console, text + done, size - done);
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

void TellCrash(const char* what) {
    if (crashNotice.told) return;
    crashNotice.told = true;
    Tell("scenehost: ");
    Tell(what);
    if (crashNotice.log[0]) {
        Tell("; the plug-in's output and the report are in ");
        Tell(crashNotice.log);
    }
    Tell("\n");
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "the plug-in crashed during the export (SIGSEGV, an invalid memory access)";
        case SIGBUS: return "the plug-in crashed during the export (SIGBUS, a bus error)";
        case SIGFPE: return "the plug-in crashed during the export (SIGFPE, an arithmetic fault)";
        case SIGILL: return "the plug-in crashed during the export (SIGILL, an illegal instruction)";
        default: return "the plug-in aborted during the export (SIGABRT)";
    }
}

void OnFatalSignal(int signal) {
    TellCrash(SignalName(signal));
    // The handler that was there before (the default, or a sanitizer's that
    // writes its report) takes the signal again: a fault happens again when
    // this returns, any other signal is raised once more.
    sigaction(signal, &crashNotice.previous[signal], nullptr);
    if (signal == SIGABRT) raise(signal);
}

void OnSanitizerReport() { TellCrash("a sanitizer reported a fault in the plug-in during the export"); }

// Every sanitizer runtime loaded (each has a copy of its own, the address
// sanitizer's and the undefined behaviour sanitizer's apart) calls
// `callback` when it has reported and is about to end the process; null
// takes it back.
void SetSanitizerDeathCallbacks(void (*callback)()) {
    using Setter = void (*)(void (*)());
    std::vector<Setter> setters;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, "san")) return 0;
            if (void* library = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD)) {
                auto* setter = reinterpret_cast<Setter>(dlsym(library, "__sanitizer_set_death_callback"));
                auto& list = *static_cast<std::vector<Setter>*>(found);
                if (setter && std::find(list.begin(), list.end(), setter) == list.end()) list.push_back(setter);
                dlclose(library);
            }
            return 0;
        },
        &setters);
    for (Setter setter : setters) setter(callback);
}

void WatchForCrashes(int console, const std::string& log) {
    crashNotice.console = console;
    crashNotice.told = false;
    const std::string shown = log.empty() ? std::string() : ShownPath(log);
    std::snprintf(crashNotice.log, sizeof crashNotice.log, "%s", shown.c_str());
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) sigaction(signal, &action, &crashNotice.previous[signal]);
    SetSanitizerDeathCallbacks(OnSanitizerReport);
}

void StopWatchingForCrashes() {
    if (crashNotice.console < 0) return;
    for (int signal : kFatalSignals) sigaction(signal, &crashNotice.previous[signal], nullptr);
    SetSanitizerDeathCallbacks(nullptr);
    crashNotice.console = -1;
}

}  // namespace

std::string ShownPath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    const fs::path here = fs::current_path(error);
    if (error) return path;
    const fs::path relative = absolute.lexically_normal().lexically_relative(here);
    return relative.empty() ? path : relative.string();
}

ExportConsole::ExportConsole(bool verbose) : verbose_(verbose), start_(std::chrono::steady_clock::now()) {
    Win32StandIn::SetFileRenameObserver([this](const std::string& path) {
        const std::string native = fs::path(path).lexically_normal().string();
        if (std::find(written_.begin(), written_.end(), native) == written_.end()) written_.push_back(native);
    });
    if (verbose_) {
        WatchForCrashes(2, "");
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Named, so that it can be named when the plug-in crashes and the
    // process ends before the output is kept with the export's logs.
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/scenehost-output-XXXXXX.log";
    capture_ = mkstemps(pattern.data(), 4);
    if (capture_ < 0) return;
    capturePath_ = pattern;
    savedOut_ = dup(1);
    savedErr_ = dup(2);
    dup2(capture_, 1);
    dup2(capture_, 2);
    WatchForCrashes(savedErr_, capturePath_);
}

ExportConsole::~ExportConsole() {
    Restore();
    Win32StandIn::SetFileRenameObserver(nullptr);
    if (capture_ >= 0) close(capture_);
    if (!capturePath_.empty()) unlink(capturePath_.c_str());
}

void ExportConsole::Restore() {
    StopWatchingForCrashes();
    if (savedOut_ < 0) return;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    dup2(savedOut_, 1);
    dup2(savedErr_, 2);
    close(savedOut_);
    close(savedErr_);
    savedOut_ = savedErr_ = -1;
}

void ExportConsole::Show(const std::string& text) {
    ++messageBoxes_;
    if (savedErr_ >= 0)
        WriteAll(savedErr_, text);
    else
        std::cerr << text << std::flush;
}

void ExportConsole::Finish(const std::string& outputPath) {
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // The log is scenehost's own file, not one the export wrote.
    Win32StandIn::SetFileRenameObserver(nullptr);
    Restore();
    if (capture_ < 0) return;
    const std::string captured = ReadAll(capture_);
    // Nothing to keep (an export refused before it began): no log, so a
    // refused export leaves no file behind.
    if (captured.empty()) return;
    // The export's own log folder: where its logs went, else the one beside
    // the scene document.
    fs::path folder;
    for (const std::string& file : written_)
        if (fs::path(file).parent_path().filename() == kLogFolder) folder = fs::path(file).parent_path();
    if (folder.empty()) folder = fs::path(outputPath).parent_path() / kLogFolder;
    std::error_code error;
    // Never over the scene file that is open, as the export never writes there.
    const fs::path log = folder / kLogName;
    const std::string sceneFile = GetCOREInterface()->GetCurFilePath().data();
    const bool overTheScene = !sceneFile.empty() && fs::equivalent(log, sceneFile, error);
    if (!overTheScene && fs::is_directory(folder, error)) {
        // Saved as the export saves its files, so that a link planted at
        // the name is replaced, not written through.
        if (scenefile::SaveFile(log.string(), captured)) {
            logPath_ = ShownPath(log.string());
            return;
        }
    }
    std::cerr << captured << std::flush;
}

void ExportConsole::PrintReport() const {
    std::size_t files = 0;
    for (const std::string& file : written_) {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        if (error) continue;  // written, then deleted again (text output off)
        ++files;
        std::cout << "  " << ShownPath(file) << "  " << size << " bytes\n";
    }
    const MeshCount counted = CountMeshes(written_);
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds_);
    std::cout << files << (files == 1 ? " file, " : " files, ") << counted.meshes
              << (counted.meshes == 1 ? " mesh, " : " meshes, ") << counted.vertices
              << (counted.vertices == 1 ? " vertex" : " vertices") << " in " << time << " s\n";
}

}  // namespace SceneHost
