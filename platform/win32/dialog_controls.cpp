/*
 * Describes a dialog the way a user sees it, walking the window tree and turning each visible
 * child into a UsableControl. collect tracks the last label, group box and radio button while it
 * walks, so controls without a caption of their own borrow one. DialogPages sorts the dialog's own
 * controls from those on pages, then switches the first tab control to each tab and walks again,
 * restoring the tab at the end. TemplateDialogPages runs the same walk on a dialog built straight
 * from a template. ControlList and ItemList format the results as text.
 */
#include "dialog_controls.h"

#include "commctrl.h"
#include "control_texts.h"
#include "window_model.h"

#include <cctype>

namespace Win32StandIn {
namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What a control of a class is to the user. Buttons are told apart by their
// style; a class that is not here (labels, spinner arrows, pages) is no
// control of its own.
struct ControlKind {
    const char* className;  // lower case
    const char* kind;
};

// Looked up by exact match on the lower-cased class name; any class not listed (other than
// "button") yields no control.
constexpr ControlKind kControlKinds[] = {
    {"edit", "edit"},
    {"custedit", "number field"},
    {"combobox", "drop-down list"},
    {"listbox", "list box"},
    {"syslistview32", "list view"},
    {"systabcontrol32", "tab control"},
    {"colorswatch", "colour swatch"},
    {"custbutton", "button"},
};

struct ButtonKind {
    DWORD style;
    const char* kind;
};

constexpr ButtonKind kButtonKinds[] = {
    {BS_PUSHBUTTON, "button"},      {BS_DEFPUSHBUTTON, "button"},   {BS_CHECKBOX, "check box"},
    {BS_AUTOCHECKBOX, "check box"}, {BS_3STATE, "check box"},       {BS_AUTO3STATE, "check box"},
    {BS_RADIOBUTTON, "radio button"}, {BS_AUTORADIOBUTTON, "radio button"},
};

const char* kindOf(const Window& window) {
    const std::string name = lower(window.className);
    if (name == "button") {
        for (const ButtonKind& b : kButtonKinds)
            if ((window.style & BS_TYPEMASK) == b.style) return b.kind;
        return nullptr;  // a group box
    }
    for (const ControlKind& k : kControlKinds)
        if (name == k.className) return k.kind;
    return nullptr;
}

bool isLabel(const Window& window) {
    const std::string name = lower(window.className);
    // A group box counts as a label as well, so it can supply the caption for the controls after
    // it.
    return name == "static" || (name == "button" && (window.style & BS_TYPEMASK) == BS_GROUPBOX);
}

bool visible(const Window* window) { return window && (window->style & WS_VISIBLE); }

void collect(HWND parent, bool onPage, std::vector<UsableControl>& out) {
    Window* window = FindWindowObject(parent, false);
    if (!window) return;
    // What names a control without a caption of its own: the radio button
    // just before it, whose option's value it holds ("Custom" and the name
    // of a custom scene manager), else the last label or group box.
    std::string label;
    std::string radio;
    std::string group;  // the last group box
    for (HWND child : window->children) {
        Window* c = FindWindowObject(child, false);
        // A hidden window is skipped together with everything under it, so controls on hidden
        // pages never appear.
        if (!visible(c)) continue;
        if (isLabel(*c)) {
            // An empty static keeps the previous label; any label clears the pending radio text.
            if (!c->text.empty()) label = c->text;
            if (lower(c->className) == "button") group = c->text;
            radio.clear();
            continue;
        }
        if (const char* kind = kindOf(*c)) {
            UsableControl control;
            control.id = c->id;
            control.kind = kind;
            // The text of an edit, a number field or a list is its value.
            const bool captioned = lower(c->className) == "button" || lower(c->className) == "custbutton" ||
                                   lower(c->className) == "colorswatch";
            // Only buttons, custom buttons and swatches use their own text as a caption; a radio
            // button's text comes before the last label.
            control.caption = captioned && !c->text.empty() ? c->text : !radio.empty() ? radio : label;
            // Holds the radio text for the next control only; any other kind of control clears it.
            radio = control.kind == std::string("radio button") ? c->text : std::string();
            // The group is left empty when it would repeat the caption, which happens when a
            // control borrows the group box's own text.
            if (group != control.caption) control.group = group;
            if (control.kind == "edit" && (c->style & ES_READONLY)) control.kind = "read-only edit";
            control.items = ListItemTexts(child);
            control.enabled = IsWindowEnabled(child) != FALSE;
            control.onPage = onPage;
            out.push_back(control);
        }
        // A page (a dialog inside the dialog) holds controls of its own.
        if (!c->children.empty()) collect(child, onPage || lower(c->className) == kDialogClass, out);
    }
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

std::vector<UsableControl> VisibleControls(HWND dialog) {
    std::vector<UsableControl> controls;
    collect(dialog, false, controls);
    return controls;
}

std::vector<DialogPage> DialogPages(HWND dialog) {
    // The first entry, with tabControl 0 and no tab, holds the dialog's own controls.
    std::vector<DialogPage> pages(1);
    int tabId = -1;
    std::vector<std::string> captions;
    for (const UsableControl& control : VisibleControls(dialog)) {
        if (control.onPage) continue;
        pages[0].controls.push_back(control);
        // Only the first tab control found drives the pages; any later tab control stays one
        // control among the rest.
        if (tabId < 0 && control.kind == "tab control") {
            tabId = control.id;
            captions = control.items;
        }
    }
    if (tabId < 0) return pages;
    HWND tabControl = GetDlgItem(dialog, tabId);
    // Queried anew each time, because selecting a tab changes what is current.
    auto current = [&] { return static_cast<int>(SendMessageA(tabControl, TCM_GETCURSEL, 0, 0)); };
    const int chosen = current();
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        // A tab that is not current and cannot be selected gives no page.
        if (current() != i && !UserSelectsTab(tabControl, i)) continue;
        DialogPage page;
        page.tabControl = tabId;
        page.tab = captions[static_cast<std::size_t>(i)];
        // Walked again after each switch, so each page holds only what is visible while its tab is
        // showing.
        for (const UsableControl& control : VisibleControls(dialog))
            if (control.onPage) page.controls.push_back(control);
        pages.push_back(page);
    }
    // The original tab is selected again only if there was one (TCM_GETCURSEL >= 0) and it has
    // changed.
    if (chosen >= 0 && current() != chosen) UserSelectsTab(tabControl, chosen);
    return pages;
}

std::vector<DialogPage> TemplateDialogPages(HINSTANCE module, UINT templateId, std::string& caption) {
    caption.clear();
    // Returns FALSE for every message, so the defaults in DialogWindowProc handle everything and
    // no list is filled.
    const DLGPROC templateOnly = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(templateId), nullptr, templateOnly, 0);
    if (!dialog) return {};
    char title[256] = {};
    GetWindowTextA(dialog, title, sizeof title);
    caption = title;
    std::vector<DialogPage> pages = DialogPages(dialog);
    // The dialog exists only for the walk and is destroyed before the pages are returned.
    DestroyWindow(dialog);
    return pages;
}

std::string ControlList(const std::vector<UsableControl>& controls) {
    std::string list;
    for (const UsableControl& control : controls) {
        if (!list.empty()) list += ", ";
        list += std::to_string(control.id);
        if (!control.caption.empty()) list += " " + quoted(control.caption);
    }
    return list;
}

std::string ItemList(const std::vector<std::string>& items) {
    std::string list;
    // Each item in single quotes, separated by ", "; no items gives an empty string.
    for (const std::string& item : items) list += (list.empty() ? "" : ", ") + quoted(item);
    return list;
}

}  // namespace Win32StandIn
