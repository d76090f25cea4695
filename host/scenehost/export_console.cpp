#include "export_console.h"

#include "errhandlingapi.h"
#include "export_signals.h"
#include "fileapi.h"
#include "interface.h"
#include "mesh_vertices.h"
#include "native_path.h"
#include "saved_file.h"
#include "unwritten_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The file the plug-in's output is captured in while it exports, named, so
// that a crash can name it: in TMPDIR, else (unset, or unable to hold it) in
// /tmp. `fallback` says in one line where it went instead, if anywhere.
struct Capture {
    int file = -1;  // -1: no folder could hold it
    std::string path;
    std::string fallback;
};

Capture MakeCapture() {
    std::vector<std::pair<std::string, std::string>> folders;  // the folder, and what it is called
    const char* temporary = std::getenv("TMPDIR");
    if (temporary && *temporary) folders.emplace_back(temporary, std::string("TMPDIR names ") + temporary);
    folders.emplace_back("/tmp", "/tmp");
    Capture capture;
    std::string refusals;
    for (const auto& [folder, called] : folders) {
        std::string pattern = folder + "/scenehost-output-XXXXXX.log";
        capture.file = mkstemps(pattern.data(), 4);
        if (capture.file >= 0) {
            capture.path = pattern;
            if (!refusals.empty()) capture.fallback = refusals + ", so it is captured in " + folder;
            return capture;
        }
        refusals += (refusals.empty() ? "" : "; ") + called + ", which cannot hold the plug-in's output (" +
                    std::strerror(errno) + ")";
    }
    capture.fallback = refusals + ", so it is shown on standard error";
    return capture;
}

}  // namespace

// The system's words for the last error of a failed save.
std::string LastErrorWords() {
    const DWORD error = GetLastError();
    char words[512];
    const DWORD length = error == 0 ? 0
                                    : FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                                     error, 0, words, sizeof words, nullptr);
    std::string text(words, length);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) text.pop_back();
    return text.empty() ? "the write failed, and no cause of it is left to see" : text;
}

std::string ShownPath(const std::string& path) {
    std::error_code error;
    // The plug-in's paths are Windows paths: either separator.
    const fs::path absolute = fs::absolute(Win32StandIn::NativePath(path.c_str()), error);
    const fs::path here = fs::current_path(error);
    if (error) return path;
    const fs::path relative = absolute.lexically_normal().lexically_relative(here);
    return relative.empty() ? path : relative.string();
}

ExportConsole::ExportConsole(bool verbose, const std::string& outputPath)
    : verbose_(verbose), outputPath_(outputPath), start_(std::chrono::steady_clock::now()) {
    // The full native path of each file put in place, once, whatever form
    // the plug-in wrote its path in.
    Win32StandIn::SetFileRenameObserver([this](const std::string& path) {
        if (writtenOnce_.insert(path).second) written_.push_back(path);
    });
    if (verbose_) {
        WatchSignalsDuringExport(2, "");
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    Capture capture = MakeCapture();
    if (!capture.fallback.empty()) std::cerr << "scenehost: " << capture.fallback << "\n" << std::flush;
    capture_ = capture.file;
    capturePath_ = capture.path;
    savedOut_ = dup(1);
    savedErr_ = dup(2);
    // Standard output holds the report alone: what the plug-in prints goes
    // to the capture, or where there is none, to standard error.
    dup2(capture_ >= 0 ? capture_ : savedErr_, 1);
    if (capture_ >= 0) dup2(capture_, 2);
    WatchSignalsDuringExport(savedErr_, capturePath_);
}

ExportConsole::~ExportConsole() {
    Restore();
    Win32StandIn::SetFileRenameObserver(nullptr);
    if (capture_ >= 0) close(capture_);
    if (!capturePath_.empty() && !captureKept_) {
        unlink(capturePath_.c_str());
        CaptureSettled("");
    }
}

void ExportConsole::Restore() {
    if (savedOut_ < 0) {
        ExportEnded();
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    dup2(savedOut_, 1);
    dup2(savedErr_, 2);
    // A stop from now on is told on the user's standard error.
    ExportEnded();
    close(savedOut_);
    close(savedErr_);
    savedOut_ = savedErr_ = -1;
    // What the plug-in printed and its capture could not take (a full
    // temporary folder) is lost from the capture alone: the streams print
    // scenehost's own lines again.
    std::cout.clear();
    std::cerr.clear();
    std::clearerr(stdout);
    std::clearerr(stderr);
}

void ExportConsole::Show(const std::string& text) {
    ++messageBoxes_;
    if (savedErr_ >= 0)
        WriteAll(savedErr_, text);
    else
        std::cerr << text << std::flush;
}

void ExportConsole::Finish() {
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // The log is scenehost's own file, not one the export wrote.
    Win32StandIn::SetFileRenameObserver(nullptr);
    Restore();
    if (capture_ < 0) return;
    const std::string captured = ReadAll(capture_);
    // Nothing to keep (an export refused before it began): no log, so a
    // refused export leaves no file behind.
    if (captured.empty()) return;
    // An export that wrote nothing has nothing to keep a log beside: what it
    // printed says why it stopped.
    if (written_.empty()) {
        std::cerr << captured << std::flush;
        return;
    }
    // The export's own log folder: where its logs went, else the one beside
    // the scene document.
    fs::path folder;
    for (const std::string& file : written_)
        if (fs::path(file).parent_path().filename() == kLogFolder) folder = fs::path(file).parent_path();
    if (folder.empty()) folder = fs::path(outputPath_).parent_path() / kLogFolder;
    std::error_code error;
    // Never over the scene file that is open, as the export never writes there.
    const fs::path log = folder / kLogName;
    const std::string sceneFile = GetCOREInterface()->GetCurFilePath().data();
    const bool overTheScene = !sceneFile.empty() && fs::equivalent(log, sceneFile, error);
    // Saved as the export saves its files, so that a link planted at the
    // name is replaced, not written through.
    if (!overTheScene && scenefile::SaveFile(log.string(), captured)) {
        logPath_ = ShownPath(log.string());
        return;
    }
    const std::string why = overTheScene ? "it is the scene file that is open" : LastErrorWords();
    // The capture stays where it is instead.
    captureKept_ = true;
    logPath_ = capturePath_;
    CaptureSettled(logPath_);
    std::cerr << "scenehost: the plug-in's output could not be saved as " << ShownPath(log.string()) << " ("
              << why
              << "), so it is kept in " << logPath_ << "\n"
              << std::flush;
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
