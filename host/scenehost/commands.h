// scenehost's commands. Each reports its errors on standard error and
// returns the exit code.
#pragma once

#include "command_line.h"

#include <string>

namespace SceneHost {

class ExportConsole;

int RunClasses(const Options& options);
int RunExport(const Options& options);
int RunMenuExport(const Options& options);
// Runs the menu's "Scene Settings" with the user's script and saves the scene.
int RunSceneSettings(const Options& options);
// The same for "Object Settings" on the scene file's selected node.
int RunObjectSettings(const Options& options);

// False, with the reason on standard error, for --selected on a scene with
// nothing selected: an export of nothing is no success.
bool SomethingToExport(const Options& options);

// What the user is told of an export that ran: cancelled, failed (with the
// hint added to the failure; an export that wrote no file failed, whatever
// the exporter returned) or the files written and the summary. Returns the
// exit code.
int ReportExport(const Options& options, const ExportConsole& console, bool exported, std::string error,
                 const char* failureHint);
// The failure hints of the export command with prompts suppressed, and of the
// menu, which always suppresses them.
extern const char* const kAnswerHint;
extern const char* const kMenuAnswerHint;

}  // namespace SceneHost
