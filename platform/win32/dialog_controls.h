// What a user sees of a dialog: the controls that can be clicked, typed into
// or chosen from, each with its id, its kind, its caption and, for lists, its
// items; and, for a dialog of pages behind tabs, the same for every page. The
// scripted user names them when an action misses, and scenehost lists them
// for whoever writes a script. Nothing of the plug-in includes this header.
#pragma once

#include "windef.h"

#include <string>
#include <vector>

namespace Win32StandIn {

struct UsableControl {
    int id = 0;
    std::string kind;     // "button", "check box", "radio button", "edit", "drop-down list", ...
    std::string caption;  // its own text, else the label or group box before it
    std::string group;    // the group box it lies in, when that is not its caption
    std::vector<std::string> items;  // the items of a list, the tabs of a tab control
    bool enabled = true;
    bool onPage = false;  // on a page of the dialog rather than the dialog itself
};

// The controls of `dialog` the user can see now (every window from the
// dialog down to them visible), in tab order; labels, group boxes and the
// arrows of spinners are no controls of their own.
std::vector<UsableControl> VisibleControls(HWND dialog);

struct DialogPage {
    int tabControl = 0;  // 0 for the dialog's own controls
    std::string tab;
    std::vector<UsableControl> controls;
};

// The dialog's own controls, then, for its tab control, every page as the
// user sees it after clicking its tab (pages a dialog refuses to show are
// left out). The tab that was chosen before is chosen again at the end.
std::vector<DialogPage> DialogPages(HWND dialog);

// The pages of the module's dialog template `templateId` as they are when the
// dialog opens, before its own code has run: the dialog is made from the
// template without its dialog procedure (so its lists are still empty) and
// destroyed again. `caption` receives the template's caption. Empty, with an
// empty caption, when the module has no such template.
std::vector<DialogPage> TemplateDialogPages(HINSTANCE module, UINT templateId, std::string& caption);

// "1018 'Y', 1019 'Z', 1030 'Scale'": the ids of controls with their captions.
std::string ControlList(const std::vector<UsableControl>& controls);
// "'Millimeters', 'Centimeters'": the items, quoted.
std::string ItemList(const std::vector<std::string>& items);

}  // namespace Win32StandIn
