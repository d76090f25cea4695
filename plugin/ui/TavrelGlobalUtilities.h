// The global utility that the host creates at start-up: it puts the "Tavrel"
// menu on the host's main menu bar and runs the menu's commands.
#pragma once

#include "gup.h"
#include "notify.h"
#include "strclass.h"

namespace Tavrel {

class TavrelGlobalUtilities : public GUP {
public:
    ~TavrelGlobalUtilities() override = default;
    DWORD Start() override;
    void Stop() override;

    // Rebuilds the menu whenever the host asks for it.
    static void OnMenuNotification(void* param, NotifyInfo* info);
    // Leaves exactly one "Tavrel" menu on the main menu bar.
    void CreateMenu();

    // Asks for a file and has the host export to it with the scene exporter.
    void ExportScene(bool selectedOnly);
    // Edits the scene's settings in the scene settings dialog; OK stores them.
    void EditSceneSettings();
    // Not built yet: it shows nothing and changes nothing.
    void EditObjectSettings();

    // The file last chosen in the export dialog, edited in place by it.
    CStr exportFileName;
};

// The one instance the host is given.
TavrelGlobalUtilities& GlobalUtilities();

}  // namespace Tavrel
