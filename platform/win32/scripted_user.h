// The stand-in's user of modal dialogs. A modal dialog (DialogBoxParamA) runs
// until it ends; meanwhile the scripted user performs its actions one after
// the other on the dialog on top, sending exactly what a real user's click,
// typing or tab switch would send, so that the dialog's own code runs as in
// the host. Dialogs opened by an action (a nested dialog, the colour picker, a
// file dialog) take the following actions until they end.
//
// A control is found by its id among the controls the user can see (every
// window from the dialog down to it visible), so pages behind other tabs are
// out of reach until their tab is chosen. An action that cannot be performed
// is a problem: it is recorded, the rest of the script is dropped, and every
// open dialog is then closed as a user would close it (WM_CLOSE, which
// dialogs answer like Cancel). When the script runs out, the open dialogs are
// closed the same way. Nothing of the plug-in includes this header.
#pragma once

#include "windef.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Win32StandIn {

struct UserAction {
    enum class Kind {
        Click,       // BM_CLICK on the control (push button, check box, radio, host control)
        Check,       // a click when the button is not checked yet
        Uncheck,     // a click when it is checked
        Type,        // the control's text replaced (WM_SETTEXT), then EN_CHANGE to its parent
        Choose,      // a combo or list box item (CB_SETCURSEL and CBN_SELCHANGE, or the list's own)
        Tab,         // a tab of a tab control (TCN_SELCHANGING, the selection, TCN_SELCHANGE)
        Ok,          // the dialog's OK button (IDOK)
        Cancel,      // its Cancel button (IDCANCEL); also the answer that cancels a colour or file dialog
        Close,       // the window's close box (WM_CLOSE)
        PickColor,   // the answer to a colour picker
        ChooseFile,  // the answer to a file dialog
    };
    Kind kind = Kind::Ok;
    int control = 0;
    // Type: the text; Choose and Tab: the item's shown text (when index < 0);
    // ChooseFile: the file name.
    std::string text;
    int index = -1;  // Choose and Tab: the item's position, when not chosen by text
    COLORREF color = 0;
    int line = 0;  // the script line it came from, 0 when made in code
};

UserAction ClickOn(int control);
UserAction CheckBox(int control);
UserAction UncheckBox(int control);
UserAction TypeInto(int control, std::string text);
UserAction ChooseItem(int control, std::string shownText);
UserAction ChooseItemAt(int control, int index);
UserAction ChooseTab(int control, std::string caption);
UserAction PressOk();
UserAction PressCancel();
UserAction CloseWindow();
UserAction PickColor(COLORREF color);
UserAction ChooseFileName(std::string name);

// Replaces the script and forgets earlier problems.
void SetScriptedUser(std::vector<UserAction> actions);
// No script and no problems: every modal dialog is closed at once.
void ResetScriptedUser();
std::size_t RemainingUserActions();
// The dialog ('caption') that was still open when the actions ran out, and
// that was therefore closed as a user closes it; empty when the script ended
// every dialog it opened itself.
const std::string& DialogLeftOpen();
// `inspect` is called once with the next dialog that opens, before the
// script's first action on it (to read what the dialog shows).
void InspectNextDialog(std::function<void(HWND dialog)> inspect);
// What could not be done, in order ("line 4: no visible control 1041 in 'Tavrel - Scene Settings'").
const std::vector<std::string>& ScriptedUserProblems();

// Reads a script in the text form documented in docs/dialog-script.md. False
// with `error` ("line 3: ...") when a line is not an action.
bool ParseUserScript(const std::string& text, std::vector<UserAction>& actions, std::string& error);

// For dialogs that are not made from templates (the colour picker, the file
// dialogs): when the next action answers such a dialog (PickColor, ChooseFile
// or Cancel) it is taken and true is returned; otherwise the script stays as
// it is. `dialogName` names the dialog in a problem.
bool TakeDialogAnswer(const char* dialogName, UserAction& answer);
// Whether a script is running (actions are left or a dialog is open).
bool ScriptedUserActive();

// Runs a modal dialog until it ends (the dialog calls, internal).
void RunModalLoop(HWND dialog);

}  // namespace Win32StandIn
