// scenehost: the stand-in modelling host. It loads the plug-in as the host
// does and drives it from the command line.
#include "command_line.h"
#include "commands.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace SceneHost;
    Options options;
    std::string error;
    if (!ParseCommandLine(argc - 1, argv + 1, options, error)) {
        std::cerr << "scenehost: " << error << "\n\n" << HelpText();
        return kExitUsage;
    }
    switch (options.command) {
    case Command::Classes: return RunClasses(options);
    case Command::Export: return RunExport(options);
    case Command::MenuExport: return RunMenuExport(options);
    case Command::SceneSettings: return RunSceneSettings(options);
    case Command::ObjectSettings: return RunObjectSettings(options);
    case Command::Help: break;
    }
    std::cout << HelpText();
    return kExitSuccess;
}
