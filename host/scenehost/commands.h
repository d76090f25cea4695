// scenehost's commands. Each reports its errors on standard error and
// returns the exit code.
#pragma once

#include "command_line.h"

namespace SceneHost {

int RunClasses(const Options& options);
int RunExport(const Options& options);
int RunMenuExport(const Options& options);
// Runs the menu's "Scene Settings" with the user's script and saves the scene.
int RunSceneSettings(const Options& options);
// The same for "Object Settings" on the scene file's selected node.
int RunObjectSettings(const Options& options);

}  // namespace SceneHost
