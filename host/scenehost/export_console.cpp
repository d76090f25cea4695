#include "export_console.h"

#include "fileapi.h"
#include "interface.h"
#include "saved_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace SceneHost {
namespace {

namespace fs = std::filesystem;

const char* const kLogFolder = "exportlogs";
const char* const kLogName = "scenehost.log";
const std::string kMeshTextEnding = ".mesh.xml";

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The vertices of a mesh text: one "<vertex>" element each.
std::size_t CountVertices(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::size_t count = 0;
    for (std::size_t at = s.find("<vertex>"); at != std::string::npos; at = s.find("<vertex>", at + 1)) ++count;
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
        if (EndsWith(native, kMeshTextEnding)) {
            ++meshes_;
            vertices_ += CountVertices(native);
        }
    });
    if (verbose_) return;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    char pattern[] = "/tmp/scenehost-output-XXXXXX";
    capture_ = mkstemp(pattern);
    if (capture_ < 0) return;
    unlink(pattern);
    savedOut_ = dup(1);
    savedErr_ = dup(2);
    dup2(capture_, 1);
    dup2(capture_, 2);
}

ExportConsole::~ExportConsole() {
    Restore();
    Win32StandIn::SetFileRenameObserver(nullptr);
    if (capture_ >= 0) close(capture_);
}

void ExportConsole::Restore() {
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
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds_);
    std::cout << files << (files == 1 ? " file, " : " files, ") << meshes_ << (meshes_ == 1 ? " mesh, " : " meshes, ")
              << vertices_ << (vertices_ == 1 ? " vertex" : " vertices") << " in " << time << " s\n";
}

}  // namespace SceneHost
