// A fresh temporary folder that a test works in while it lives: the working
// folder, and the only place where the stand-in's file calls may create,
// change or delete anything. A hostile path that a broken refusal lets
// through then lands inside the folder, or nowhere (the call fails and so
// does the test), never at the file system's root.
#pragma once

#include "FreshWorkingFolder.h"
#include "fileapi.h"

namespace testsupport {

class ConfinedFolder {
public:
    ConfinedFolder() { Win32StandIn::ConfineFileChanges(folder_.Path().string()); }
    ~ConfinedFolder() { Win32StandIn::ConfineFileChanges(""); }
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    FreshWorkingFolder folder_;
};

}  // namespace testsupport
