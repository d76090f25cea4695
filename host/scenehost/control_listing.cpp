#include "control_listing.h"

#include "dialog_controls.h"
#include "winuser.h"

#include <iomanip>
#include <sstream>
#include <string>

namespace SceneHost {
namespace {

// As a script writes a text.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string quotedList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) list += (list.empty() ? "" : ", ") + quoted(item);
    return list;
}

// "  1019  radio button    "Z"  in "Up Axis"": the id and kind in columns,
// then what the control shows.
void printControl(const Win32StandIn::UsableControl& control, std::ostream& out) {
    std::ostringstream line;
    line << "  " << std::left << std::setw(6) << control.id << std::setw(16) << control.kind;
    if (!control.caption.empty()) line << quoted(control.caption) << "  ";
    if (!control.group.empty()) line << "in " << quoted(control.group) << "  ";
    if (!control.enabled) line << "(disabled)  ";
    if (!control.items.empty())
        line << (control.kind == "tab control" ? "tabs " : "items ") << quotedList(control.items);
    std::string text = line.str();
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << "\n";
}

// The plug-in's dialogs that a button opens, in the order they are listed:
// the button, the dialog template it opens, and what a script does first
// (the row "Edit..." edits).
struct OpenedDialog {
    int button;
    UINT dialogTemplate;
    const char* before;
};

constexpr OpenedDialog kOpenedDialogs[] = {
    {1082, 257, "choose 1081 #N, "},  // Entity: "Edit..." opens the animation settings
    {1088, 258, ""},                  // animation settings: "Add..." (bone translations)
    {1090, 259, ""},                  // animation settings: "Add Bone..."
};

// Where a script finds a control: the action that shows its page, and the
// dialog it is in when that is not the first.
struct ListedPage {
    std::string shownBy;  // `tab 1039 "Entity", `, or empty
    std::string inDialog; // ` in "Tavrel - Animation Settings"`, or empty
    std::vector<Win32StandIn::UsableControl> controls;
};

const ListedPage* pageWith(const std::vector<ListedPage>& pages, int button) {
    for (const ListedPage& page : pages)
        for (const Win32StandIn::UsableControl& control : page.controls)
            if (control.id == button) return &page;
    return nullptr;
}

}  // namespace

void PrintDialogControls(HWND dialog, HINSTANCE plugin, std::ostream& out) {
    char title[256] = {};
    GetWindowTextA(dialog, title, sizeof title);
    std::vector<ListedPage> listed;
    for (const Win32StandIn::DialogPage& page : Win32StandIn::DialogPages(dialog)) {
        std::string shownBy;
        if (page.tabControl == 0) {
            out << "dialog " << quoted(title) << "\n";
        } else {
            shownBy = "tab " + std::to_string(page.tabControl) + " " + SceneHost::quoted(page.tab);
            out << "\n" << shownBy << "\n";
            shownBy += ", ";
        }
        for (const Win32StandIn::UsableControl& control : page.controls) printControl(control, out);
        listed.push_back({shownBy, "", page.controls});
    }
    // The dialogs behind buttons, as their templates make them: under the
    // actions that open them, after the page their button is on.
    for (const OpenedDialog& opened : kOpenedDialogs) {
        const ListedPage* from = pageWith(listed, opened.button);
        if (!from) continue;
        std::string caption;
        const std::vector<Win32StandIn::DialogPage> pages =
            Win32StandIn::TemplateDialogPages(plugin, opened.dialogTemplate, caption);
        if (pages.empty()) continue;
        out << "\ndialog " << quoted(caption) << "  after " << from->shownBy << opened.before << "click "
            << opened.button << from->inDialog << "\n";
        for (const Win32StandIn::UsableControl& control : pages[0].controls) printControl(control, out);
        listed.push_back({"", " in " + SceneHost::quoted(caption), pages[0].controls});
    }
}

}  // namespace SceneHost
