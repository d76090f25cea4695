// The scripted user: its script, the actions as window messages, the modal
// loop, and the script's text form.
#include "scripted_user.h"

#include "commctrl.h"
#include "control_texts.h"
#include "dialog_controls.h"
#include "window_model.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <functional>
#include <sstream>
#include <utility>

namespace Win32StandIn {
namespace {

// Process-wide state of the scripted user: the actions still to run, the problems reported, how
// many modal loops are nested, and a one-shot callback for the next dialog.
struct Session {
    std::deque<UserAction> script;
    std::vector<std::string> problems;
    int openDialogs = 0;
    std::string leftOpen;  // the dialog on top when the actions ran out
    std::function<void(HWND)> inspect;
};

Session& session() {
    static Session s;
    return s;
}

// Names a dialog in messages by its window text in quotes; a handle that is no longer known reads
// as "a closed dialog".
std::string dialogName(HWND dialog) {
    Window* window = FindWindowObject(dialog);
    return window ? "'" + window->text + "'" : "a closed dialog";
}

// Records a problem, prefixed with the script line when the action came from text (line > 0). It
// then drops every remaining action, so RunModalLoop closes the open dialogs instead of acting on
// a broken plan.
void giveUp(const UserAction& action, const std::string& what) {
    Session& s = session();
    std::string where = action.line > 0 ? "line " + std::to_string(action.line) + ": " : "";
    s.problems.push_back(where + what);
    s.script.clear();
}

// The control of that id that the user can see in the dialog.
HWND findVisibleControl(HWND parent, int id) {
    // Searches direct children first, then descends into visible children that have children of
    // their own. A control inside a hidden container is never found, and a shallow match wins over
    // a deeper one with the same id.
    Window* window = FindWindowObject(parent, false);
    if (!window) return nullptr;
    for (HWND child : window->children) {
        Window* c = FindWindowObject(child, false);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        if (c->id == id) return child;
    }
    for (HWND child : window->children) {
        Window* c = FindWindowObject(child, false);
        if (!c || !(c->style & WS_VISIBLE) || c->children.empty()) continue;
        if (HWND found = findVisibleControl(child, id)) return found;
    }
    return nullptr;
}

// Lower-cases the class name so that the comparisons below do not depend on how the class was
// spelled.
std::string className(HWND window) {
    Window* w = FindWindowObject(window);
    std::string name = w ? w->className : "";
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// An explicit index wins; otherwise the list's own exact-match find message is sent with start -1,
// which searches the whole list.
int itemIndex(HWND control, const UserAction& action, UINT findMessage) {
    if (action.index >= 0) return action.index;
    return static_cast<int>(SendMessageA(control, findMessage, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(action.text.c_str())));
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Tabs, like list items, are found by their caption without regard to case.
int tabIndex(HWND tab, const UserAction& action) {
    // Takes an explicit index first, otherwise the first tab whose caption matches; -1 when none
    // does.
    if (action.index >= 0) return action.index;
    const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (sameIgnoringCase(action.text, TabItemText(tab, i))) return i;
    return -1;
}

std::string itemWords(const UserAction& action) {
    return action.index >= 0 ? "item " + std::to_string(action.index) : "'" + action.text + "'";
}

// What a list offers, for a problem with it.
std::string offered(HWND control, const char* what) {
    const std::vector<std::string> items = ListItemTexts(control);
    // Becomes the tail of a problem message: "; its items are ..." or, for an empty list, "; it
    // has no items".
    return items.empty() ? std::string("; it has no ") + what : std::string("; its ") + what + " are " + ItemList(items);
}

void chooseItem(HWND dialog, HWND control, const UserAction& action) {
    const std::string kind = className(control);
    if (kind == "combobox") {
        int index = itemIndex(control, action, CB_FINDSTRINGEXACT);
        // A failed selection and a missing item both end the script with a problem that lists what
        // the combo box holds.
        if (SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR || index < 0)
            return giveUp(action, "list " + std::to_string(action.control) + " in " + dialogName(dialog) + " has no " +
                                      itemWords(action) + offered(control, "items"));
        NotifyParent(control, CBN_SELCHANGE);
    } else if (kind == "listbox") {
        int index = itemIndex(control, action, LB_FINDSTRINGEXACT);
        if (index < 0 || index >= SendMessageA(control, LB_GETCOUNT, 0, 0))
            return giveUp(action, "list " + std::to_string(action.control) + " in " + dialogName(dialog) + " has no " +
                                      itemWords(action) + offered(control, "items"));
        // A multi-selection list box toggles the clicked item, so LB_SETSEL gets the opposite of
        // its current state; a single-selection list just moves its current selection.
        if (GetWindowLongA(control, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            SendMessageA(control, LB_SETSEL, !SendMessageA(control, LB_GETSEL, static_cast<WPARAM>(index), 0), index);
        else
            SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        NotifyParent(control, LBN_SELCHANGE);
    } else if (kind == "syslistview32") {
        // When no index was given, rows are compared with the text using ==, case included, and
        // the first match stops the loop.
        int index = action.index;
        const int count = static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; index < 0 && i < count; ++i)
            if (action.text == ListViewItemText(control, i)) index = i;
        if (index < 0 || index >= count)
            return giveUp(action, "list " + std::to_string(action.control) + " in " + dialogName(dialog) + " has no " +
                                      itemWords(action) + offered(control, "items"));
        // A plain click: the row alone selected and focused, and the mark.
        LVITEMA state;
        state.state = 0;
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        // Index -1 clears both flags on every row; the chosen row then gets both.
        SendMessageA(control, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(control, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
        SendMessageA(control, LVM_SETSELECTIONMARK, 0, index);
        NMHDR click;
        NotifyParent(control, NM_CLICK, click);
    } else {
        giveUp(action, "control " + std::to_string(action.control) + " in " + dialogName(dialog) + " is no list");
    }
}

// Presses the dialog's own button `id`, or sends its command when the
// dialog has none (Enter and Escape do the same).
void pressDialogButton(HWND dialog, int id) {
    // The button must be visible; a hidden OK button falls through to the WM_COMMAND path.
    if (HWND button = findVisibleControl(dialog, id)) {
        SetFocus(button);
        SendMessageA(button, BM_CLICK, 0, 0);
        return;
    }
    SetFocus(dialog);
    // lParam 0 tells the dialog procedure that no control sent the command.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

void perform(HWND dialog, const UserAction& action) {
    using Kind = UserAction::Kind;
    // Dialog-level actions run first and need no control. Pick and file actions answer only the
    // colour and file dialogs, so meeting one in a plain dialog is a script error.
    switch (action.kind) {
        case Kind::Ok: return pressDialogButton(dialog, IDOK);
        case Kind::Cancel: return pressDialogButton(dialog, IDCANCEL);
        case Kind::Close: SendMessageA(dialog, WM_CLOSE, 0, 0); return;
        case Kind::PickColor:
        case Kind::ChooseFile:
            return giveUp(action, std::string("no ") + (action.kind == Kind::PickColor ? "colour picker" : "file dialog") +
                                      " is open over " + dialogName(dialog));
        default: break;
    }
    HWND control = findVisibleControl(dialog, action.control);
    if (!control) {
        const std::vector<UsableControl> visible = VisibleControls(dialog);
        return giveUp(action, "no visible control " + std::to_string(action.control) + " in " + dialogName(dialog) +
                                  (visible.empty() ? "; it shows no controls"
                                                   : "; the visible controls are " + ControlList(visible)));
    }
    // A person cannot use a disabled control, so the script stops rather than sending messages to
    // it.
    if (!IsWindowEnabled(control))
        return giveUp(action, "control " + std::to_string(action.control) + " in " + dialogName(dialog) + " is disabled");
    // Every gesture first moves the keyboard focus to its control, so the
    // control that had it hears WM_KILLFOCUS (edits commit what was typed).
    SetFocus(control);
    switch (action.kind) {
        case Kind::Click: SendMessageA(control, BM_CLICK, 0, 0); break;
        case Kind::Check:
        case Kind::Uncheck: {
            const bool wanted = action.kind == Kind::Check;
            // Clicks only when the state differs. An indeterminate box counts as checked, so
            // "uncheck" clicks it and "check" leaves it as it is.
            if ((SendMessageA(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED) != wanted)
                SendMessageA(control, BM_CLICK, 0, 0);
            break;
        }
        case Kind::Type:
            if (GetWindowLongA(control, GWL_STYLE) & ES_READONLY)
                return giveUp(action, "edit " + std::to_string(action.control) + " in " + dialogName(dialog) + " is read-only");
            // Typing changes the text and the parent hears EN_CHANGE. A
            // single-line edit sends that itself for WM_SETTEXT; a
            // multi-line one (and any other kind of field) does not, so the
            // user's typing sends it there.
            SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(action.text.c_str()));
            if (className(control) != "edit" || (GetWindowLongA(control, GWL_STYLE) & ES_MULTILINE))
                NotifyParent(control, EN_CHANGE);
            break;
        case Kind::Choose: chooseItem(dialog, control, action); break;
        case Kind::Tab: {
            if (className(control) != "systabcontrol32")
                return giveUp(action, "control " + std::to_string(action.control) + " in " + dialogName(dialog) + " is no tab control");
            int index = tabIndex(control, action);
            // A caption that is not found and a tab that UserSelectsTab refuses both end the
            // script the same way.
            if (index < 0 || !UserSelectsTab(control, index))
                return giveUp(action, "tab control " + std::to_string(action.control) + " in " + dialogName(dialog) +
                                          " has no selectable tab " + itemWords(action) + offered(control, "tabs"));
            break;
        }
        default: break;
    }
}

// ---- the text form ----------------------------------------------------------

bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    // Splits a script line into words: blanks separate them, double quotes group text with
    // escapes, and '#' starts a comment. On a bad escape or an unclosed quote it sets the error
    // and returns false, and the words already split stay in `words`.
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A comment, unless it is an item position (#2).
        if (line[i] == '#' && !(i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])))) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash as the last character of the line is kept as a plain character.
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    static const char kEscapes[][2] = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'"', '"'}, {'\\', '\\'}};
                    bool known = false;
                    for (const auto& pair : kEscapes)
                        if (pair[0] == e) {
                            word += pair[1];
                            known = true;
                        }
                    if (!known) {
                        error = std::string("unknown escape \\") + e;
                        return false;
                    }
                    continue;
                }
                word += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        // A quoted "" still yields a word, an empty one.
        words.push_back(word);
    }
    return true;
}

// Base-10 strtol must consume the whole word and land within [low, high]: "12a", "" and "-1"
// against a low of 0 all fail.
bool parseNumber(const std::string& word, long low, long high, long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 10);
    return *end == '\0' && value >= low && value <= high;
}

struct ActionWord {
    const char* word;
    UserAction::Kind kind;
    const char* arguments;  // c: control id, t: text, i: item ("text" or #index), rgb: three bytes
};

constexpr ActionWord kActionWords[] = {
    {"click", UserAction::Kind::Click, "c"},     {"check", UserAction::Kind::Check, "c"},
    {"uncheck", UserAction::Kind::Uncheck, "c"}, {"type", UserAction::Kind::Type, "ct"},
    {"choose", UserAction::Kind::Choose, "ci"},  {"tab", UserAction::Kind::Tab, "ci"},
    {"ok", UserAction::Kind::Ok, ""},            {"cancel", UserAction::Kind::Cancel, ""},
    {"close", UserAction::Kind::Close, ""},      {"pick", UserAction::Kind::PickColor, "rgb"},
    {"file", UserAction::Kind::ChooseFile, "t"},
};

// `words` is never empty here; ParseUserScript calls this only when the line gave words.
bool parseAction(const std::vector<std::string>& words, UserAction& action, std::string& error) {
    const ActionWord* found = nullptr;
    for (const ActionWord& a : kActionWords)
        if (words[0] == a.word) found = &a;
    if (!found) {
        std::string known;
        for (const ActionWord& a : kActionWords) known += (known.empty() ? "" : ", ") + std::string(a.word);
        error = "unknown action '" + words[0] + "'; the actions are " + known;
        return false;
    }
    action.kind = found->kind;
    const std::string arguments = found->arguments;
    // "rgb" takes three numbers from 0 to 255: "pick 255 128 0" sets the colour to RGB(255, 128,
    // 0) and returns before the letter loop.
    const std::size_t wanted = arguments == "rgb" ? 3 : arguments.size();
    // The count must match exactly, so "click" with no id and "ok 1" both fail.
    if (words.size() - 1 != wanted) {
        error = "'" + words[0] + "' takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s");
        return false;
    }
    if (arguments == "rgb") {
        long rgb[3];
        for (int k = 0; k < 3; ++k)
            if (!parseNumber(words[1 + k], 0, 255, rgb[k])) {
                error = "a colour component is a number from 0 to 255, not '" + words[1 + k] + "'";
                return false;
            }
        action.color = RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
        return true;
    }
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& word = words[1 + k];
        long number = 0;
        switch (arguments[k]) {
            case 'c':
                if (!parseNumber(word, 0, 0xFFFF, number)) {
                    error = "a control id is a number, not '" + word + "'";
                    return false;
                }
                action.control = static_cast<int>(number);
                break;
            case 'i':
                // A word longer than one character that starts with '#' must be a position: "#3"
                // is index 3, and "#x" is an error. Any other word is the item's shown text.
                if (word.size() > 1 && word[0] == '#') {
                    if (!parseNumber(word.substr(1), 0, 0xFFFF, number)) {
                        error = "an item position is # and a number, not '" + word + "'";
                        return false;
                    }
                    action.index = static_cast<int>(number);
                } else {
                    action.text = word;
                }
                break;
            // 't' arguments are taken as written.
            default: action.text = word; break;
        }
    }
    return true;
}

}  // namespace

namespace {
// An index of -1 means no position was given, which makes the choose and tab actions search by
// text.
UserAction makeAction(UserAction::Kind kind, int control = 0, std::string text = {}, int index = -1) {
    UserAction action;
    action.kind = kind;
    action.control = control;
    action.text = std::move(text);
    action.index = index;
    return action;
}
}  // namespace

UserAction ClickOn(int control) { return makeAction(UserAction::Kind::Click, control); }
UserAction CheckBox(int control) { return makeAction(UserAction::Kind::Check, control); }
UserAction UncheckBox(int control) { return makeAction(UserAction::Kind::Uncheck, control); }
UserAction TypeInto(int control, std::string text) { return makeAction(UserAction::Kind::Type, control, std::move(text)); }
UserAction ChooseItem(int control, std::string shownText) {
    return makeAction(UserAction::Kind::Choose, control, std::move(shownText));
}
UserAction ChooseItemAt(int control, int index) { return makeAction(UserAction::Kind::Choose, control, "", index); }
UserAction ChooseTab(int control, std::string caption) { return makeAction(UserAction::Kind::Tab, control, std::move(caption)); }
UserAction PressOk() { return makeAction(UserAction::Kind::Ok); }
UserAction PressCancel() { return makeAction(UserAction::Kind::Cancel); }
UserAction CloseWindow() { return makeAction(UserAction::Kind::Close); }
UserAction PickColor(COLORREF color) {
    UserAction action = makeAction(UserAction::Kind::PickColor);
    action.color = color;
    return action;
}
UserAction ChooseFileName(std::string name) { return makeAction(UserAction::Kind::ChooseFile, 0, std::move(name)); }

// Replaces the script and clears the problems and the name of any dialog left open. The
// open-dialog count and the inspect callback stay as they are.
void SetScriptedUser(std::vector<UserAction> actions) {
    Session& s = session();
    s.script.assign(actions.begin(), actions.end());
    s.problems.clear();
    s.leftOpen.clear();
}

void ResetScriptedUser() { SetScriptedUser({}); }

std::size_t RemainingUserActions() { return session().script.size(); }

const std::string& DialogLeftOpen() { return session().leftOpen; }

void InspectNextDialog(std::function<void(HWND dialog)> inspect) { session().inspect = std::move(inspect); }

const std::vector<std::string>& ScriptedUserProblems() { return session().problems; }

// Active while actions remain or while a modal loop runs, even one whose script has run out.
bool ScriptedUserActive() { return !session().script.empty() || session().openDialogs > 0; }

// Serves the colour and file dialogs: only a pick, file or cancel action at the front answers
// them. Anything else ends the script with a problem and returns false.
bool TakeDialogAnswer(const char* name, UserAction& answer) {
    Session& s = session();
    using Kind = UserAction::Kind;
    if (s.script.empty()) return false;
    const UserAction& next = s.script.front();
    if (next.kind != Kind::PickColor && next.kind != Kind::ChooseFile && next.kind != Kind::Cancel) {
        giveUp(next, std::string("the ") + name + " is open, but the next action does not answer it");
        return false;
    }
    answer = next;
    s.script.pop_front();
    return true;
}

// Drives one modal dialog: it runs the inspect callback, then performs actions in order until the
// dialog ends or its window is gone. Nested dialogs share the one script, and openDialogs counts
// the loops running.
void RunModalLoop(HWND dialog) {
    Session& s = session();
    ++s.openDialogs;
    // std::exchange clears the callback before calling it, so it runs for this dialog only, and a
    // callback set during the call waits for the next dialog.
    if (s.inspect) std::exchange(s.inspect, nullptr)(dialog);
    bool closed = false;
    for (;;) {
        Window* window = FindWindowObject(dialog, false);
        if (!window || window->ended) break;
        if (s.script.empty()) {
            // Out of actions: the user closes the window, once.
            if (closed) {
                // A second empty round means WM_CLOSE did not end the dialog. The dialog is forced
                // to end with -1 and reported, so the loop cannot spin forever.
                s.problems.push_back("dialog " + dialogName(dialog) + " did not close when its window was closed");
                window->ended = true;
                window->endResult = -1;
                break;
            }
            closed = true;
            // Names only the first dialog left open, and only while no problem is recorded; a
            // problem has already cleared the script itself.
            if (s.leftOpen.empty() && s.problems.empty()) s.leftOpen = dialogName(dialog);
            SendMessageA(dialog, WM_CLOSE, 0, 0);
            continue;
        }
        // The action is copied and popped before it runs, so a nested dialog that it opens takes
        // the following actions.
        UserAction action = s.script.front();
        s.script.pop_front();
        perform(dialog, action);
    }
    --s.openDialogs;
}

bool ParseUserScript(const std::string& text, std::vector<UserAction>& actions, std::string& error) {
    actions.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Strips a carriage return so that scripts with Windows line ends parse the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string problem;
        UserAction action;
        // Blank and comment-only lines give no words and are skipped. Any error discards every
        // action parsed so far and names the line.
        if (!splitWords(line, words, problem) || (!words.empty() && !parseAction(words, action, problem))) {
            error = "line " + std::to_string(number) + ": " + problem;
            actions.clear();
            return false;
        }
        if (words.empty()) continue;
        // Kept so that giveUp can name the script line of a failing action.
        action.line = number;
        actions.push_back(action);
    }
    return true;
}

}  // namespace Win32StandIn
