/*
 * Stores a drag-and-drop manager on each button as a window property and implements the map
 * manager, which turns a button into a sub-map slot of the dialog's material or map. DragMap runs
 * a drag in three steps: it asks the source button's manager for the map, asks the target's
 * manager whether the map may land, then drops it. The editor window keeps its own object in the
 * window's user data so that the static procedure can find it. It records map and sub-material
 * button messages rather than acting on them, and tracks its rollup pages with their open state.
 */
#include "imtledit.h"

#include <algorithm>

#include "custcont.h"

namespace {
constexpr const char* kDadProperty = "HostDADMgr";
constexpr const char* kEditorClass = "HostMaterialEditor";
}  // namespace

// A null manager removes the property, so GetButtonDADMgr on that button then returns null.
void SetButtonDADMgr(HWND button, DADMgr* mgr) {
    if (mgr) SetPropA(button, kDadProperty, mgr);
    else RemovePropA(button, kDadProperty);
}

DADMgr* GetButtonDADMgr(HWND button) { return static_cast<DADMgr*>(GetPropA(button, kDadProperty)); }

// The slot is the dialog's sub-map index for the button. A slot of -1 (the ParamDlg default) or a
// thing that is not an MtlBase gives null.
ReferenceTarget* TexDADMgr::GetInstance(HWND from) {
    if (!dlg_) return nullptr;
    int slot = dlg_->FindSubTexFromHWND(from);
    auto* owner = dynamic_cast<MtlBase*>(dlg_->GetThing());
    return owner && slot >= 0 ? owner->GetSubTexmap(slot) : nullptr;
}

BOOL TexDADMgr::OkToDrop(ReferenceTarget* dropThis, HWND onto) {
    // A null dropThis passes the type check, so dropping nothing on a slot is allowed and clears
    // it in Drop. A thing may not be dropped into its own slot.
    if (!dlg_ || (dropThis && !dynamic_cast<Texmap*>(dropThis))) return FALSE;
    return dlg_->FindSubTexFromHWND(onto) >= 0 && dropThis != dlg_->GetThing();
}

void TexDADMgr::Drop(ReferenceTarget* dropThis, HWND onto) {
    // Drop checks the same rules again, so a direct call cannot place a map that OkToDrop would
    // refuse.
    if (!OkToDrop(dropThis, onto)) return;
    auto* owner = dynamic_cast<MtlBase*>(dlg_->GetThing());
    if (owner) owner->SetSubTexmap(dlg_->FindSubTexFromHWND(onto), dynamic_cast<Texmap*>(dropThis));
}

namespace HostStandIn {

bool DragMap(HWND from, HWND onto) {
    DADMgr* source = GetButtonDADMgr(from);
    DADMgr* target = GetButtonDADMgr(onto);
    if (!source || !target) return false;
    ReferenceTarget* map = source->GetInstance(from);
    if (!map || !target->OkToDrop(map, onto)) return false;
    target->Drop(map, onto);
    return true;
}

LRESULT MaterialEditor::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The editor is null until the constructor stores it and after the destructor clears it, so
    // messages outside that span fall to DefWindowProcA.
    auto* editor = reinterpret_cast<MaterialEditor*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (editor && (message == WM_TEXMAP_BUTTON || message == WM_SUBMTL_BUTTON)) {
        // The messages are kept in arrival order for PostedMessages, and the editor does nothing
        // else with them.
        editor->posted_.push_back(Posted{message, wParam, lParam});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

MaterialEditor::MaterialEditor() {
    WNDCLASSA windowClass;
    windowClass.lpfnWndProc = &MaterialEditor::Procedure;
    windowClass.lpszClassName = kEditorClass;
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, kEditorClass, "Material Editor", WS_VISIBLE, 0, 0, 320, 800, nullptr, 0, nullptr,
                              nullptr);
    // The pointer is stored only after creation, so messages sent during CreateWindowExA see no
    // editor.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MaterialEditor::~MaterialEditor() {
    // The pointer is cleared before DestroyWindow, so messages sent while the window is destroyed
    // do not reach this object.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

HWND MaterialEditor::AddRollupPage(HINSTANCE instance, LPCSTR dlgTemplate, DLGPROC proc, LPCSTR title, LPARAM param,
                                   DWORD flags, int category) {
    HWND page = CreateDialogParamA(instance, dlgTemplate, window_, proc, param);
    if (!page) return nullptr;
    ShowWindow(page, SW_SHOW);
    // A page starts open unless APPENDROLL_CLOSED is set, and a null title is kept as an empty
    // string.
    pages_.push_back(Page{page, title ? title : "", flags, category, (flags & APPENDROLL_CLOSED) == 0});
    return page;
}

void MaterialEditor::DeleteRollupPage(HWND page) {
    // Every entry for the page is removed, and DestroyWindow runs even when the page was never
    // listed.
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [page](const Page& p) { return p.window == page; }),
                 pages_.end());
    DestroyWindow(page);
}

int MaterialEditor::IsRollupPanelOpen(HWND page) {
    // The result is 1 for an open page and 0 for a closed or unknown one.
    for (const Page& p : pages_)
        if (p.window == page) return p.open;
    return 0;
}

void MaterialEditor::SetPageOpen(HWND page, bool open) {
    // Every matching entry is set, and an unknown page changes nothing.
    for (Page& p : pages_)
        if (p.window == page) p.open = open;
}

}  // namespace HostStandIn
