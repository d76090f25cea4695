// What scenehost shows of an export. Quiet by default: while the plug-in runs,
// everything it writes to standard output and error (the engine's log echo,
// progress lines) goes to "exportlogs/scenehost.log" beside the export's own
// logs, as the host's console is not visible either; scenehost then prints one
// line per file the export wrote, with its size, and a summary. Verbose, the
// plug-in's output is shown as it comes. The message boxes scenehost answers
// are shown either way. Every path it prints is relative to the current
// folder (ShownPath), whatever form the plug-in used.
//
// The plug-in's output is captured in a "scenehost-output-*.log" in TMPDIR
// (else /tmp) while it runs, so that a crash can name it (export_signals.h);
// where no temporary folder can hold it, it goes to standard error, and
// standard output holds scenehost's report alone either way.
#pragma once

#include <chrono>
#include <string>
#include <unordered_set>
#include <vector>

namespace SceneHost {

// `path` relative to the current folder, as scenehost prints every path;
// either separator of the plug-in's Windows paths separates.
std::string ShownPath(const std::string& path);

class ExportConsole {
public:
    // `outputPath`: the export's scene document.
    ExportConsole(bool verbose, const std::string& outputPath);
    ~ExportConsole();
    ExportConsole(const ExportConsole&) = delete;
    ExportConsole& operator=(const ExportConsole&) = delete;

    // A line for the user, whatever the plug-in's output does (message boxes).
    void Show(const std::string& text);
    // Ends the capture. When the export went ahead (its log folder exists) the
    // captured output is kept in the log folder, or where it cannot be saved
    // there, left where it was captured, with a line that says so; otherwise
    // it is shown, as it says why the export stopped.
    void Finish();
    // The files written, their sizes and the summary, on standard output.
    void PrintReport() const;
    // Where the captured output was kept; empty when it was not.
    const std::string& LogPath() const { return logPath_; }
    // Whether the export put any file in place.
    bool WroteAnything() const { return !written_.empty(); }
    // How many message boxes the export showed.
    int MessageBoxesShown() const { return messageBoxes_; }

private:
    void Restore();

    bool verbose_;
    std::string outputPath_;
    int savedOut_ = -1, savedErr_ = -1;
    int capture_ = -1;
    std::string capturePath_;  // removed with the console, unless kept
    bool captureKept_ = false;
    std::string logPath_;
    int messageBoxes_ = 0;
    std::vector<std::string> written_;  // in the order they were written
    std::unordered_set<std::string> writtenOnce_;
    std::chrono::steady_clock::time_point start_;
    double seconds_ = 0;
};

}  // namespace SceneHost
