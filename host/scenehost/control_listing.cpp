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

}  // namespace

void PrintDialogControls(HWND dialog, std::ostream& out) {
    char title[256] = {};
    GetWindowTextA(dialog, title, sizeof title);
    for (const Win32StandIn::DialogPage& page : Win32StandIn::DialogPages(dialog)) {
        if (page.tabControl == 0)
            out << "dialog " << quoted(title) << "\n";
        else
            out << "\ntab " << page.tabControl << " " << quoted(page.tab) << "\n";
        for (const Win32StandIn::UsableControl& control : page.controls) printControl(control, out);
    }
}

}  // namespace SceneHost
