/*
 * Base of the family's rollup dialogs: it attaches to one object, keeps that object's rollup open
 * states and scroll position across openings, and routes each rollup's window messages through one
 * static procedure to the concrete dialog's virtual handlers. Spinner and colour edits are wrapped
 * in undo holds here, and map and material buttons are posted to the material editor instead of
 * being handled. Controls load on the first paint and reload on each time change.
 */
#include "TavrelParamDlg.h"

#include "MaterialClassIds.h"
#include "MaterialTexts.h"
#include "custcont.h"
#include "hold.h"
#include "plugin_module.h"

namespace Tavrel {

TavrelParamDlg::TavrelParamDlg(Class_ID classId, HWND hwMtlEdit_, IMtlParams* imp_)
    : hwMtlEdit(hwMtlEdit_), imp(imp_), dadMgr(this), classId_(classId) {}

void TavrelParamDlg::SetThing(ReferenceTarget* m) {
    auto* object = dynamic_cast<MtlBase*>(m);
    // The previous object is detached first; a null or non-MtlBase target leaves the dialog
    // detached but still reloads the controls.
    if (thing) Detach();
    thing = object;
    if (thing) Attach(thing);
    LoadControls();
}

void TavrelParamDlg::UpdateThing() {
    if (!thing) return;
    Interval valid = FOREVER;
    // The interval is discarded: the call only brings the object up to date, at the editor's time,
    // or 0 without an editor.
    thing->Update(imp ? imp->GetTime() : 0, valid);
}

void TavrelParamDlg::SetTime(TimeValue t) {
    // A repeated time neither updates nor reloads.
    if (t == currentTime) return;
    currentTime = t;
    UpdateThing();
    LoadControls();
}

void TavrelParamDlg::ReloadDialog() {
    UpdateThing();
    LoadControls();
}

void TavrelParamDlg::AddRollups(const std::vector<std::pair<UINT, UINT>>& rollups) {
    DWORD flags = ThingFlags() ? *ThingFlags() : 0;
    for (size_t i = 0; i < rollups.size(); ++i) {
        // Rollup i's open state is bit kRollupOpen << i of the object's flags, so the second
        // rollup uses kRollupOpen << 1.
        bool open = (flags & (kRollupOpen << i)) != 0;
        CStr caption = MaterialText(rollups[i].second);
        HWND page = imp->AddRollupPage(PluginModuleHandle(), MAKEINTRESOURCEA(rollups[i].first), &RollupProc,
                                       caption, reinterpret_cast<LPARAM>(this), open ? 0 : APPENDROLL_CLOSED, 4000);
        rollups_.push_back(page);
    }
    if (ThingScrollPosition()) imp->SetRollupScrollPos(*ThingScrollPosition());
}

void TavrelParamDlg::DeleteThis() {
    if (thing) {
        // On close each rollup's open state and the scroll position go back into the object for
        // its next opening.
        if (DWORD* flags = ThingFlags())
            for (size_t i = 0; i < rollups_.size(); ++i) {
                DWORD bit = kRollupOpen << i;
                if (rollups_[i] && imp->IsRollupPanelOpen(rollups_[i])) *flags |= bit;
                else *flags &= ~bit;
            }
        if (int* scroll = ThingScrollPosition()) *scroll = imp->GetRollupScrollPos();
        Detach();
    }
    ReleaseControls();
    for (HWND rollup : rollups_)
        if (IsWindow(rollup)) SetWindowLongPtrA(rollup, GWLP_USERDATA, 0);
    delete this;
}

void TavrelParamDlg::OnPaint() {
    // Only the first paint loads; later paints do nothing.
    if (loaded) return;
    loaded = true;
    ReloadDialog();
}

void TavrelParamDlg::PostMapButton(int slot) {
    // The editor receives the slot index and the attached object.
    PostMessageA(hwMtlEdit, WM_TEXMAP_BUTTON, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(thing));
}

void TavrelParamDlg::PostMaterialButton() {
    PostMessageA(hwMtlEdit, WM_SUBMTL_BUTTON, 0, reinterpret_cast<LPARAM>(thing));
}

void TavrelParamDlg::ShowMapName(ICustButton* button, MtlBase* map) {
    if (!button) return;
    // A slot without a map shows text 160.
    if (map) button->SetText(map->GetName());
    else button->SetText(MaterialText(160));
}

void TavrelParamDlg::InitMapButtons(HWND rollup, const int* ids, int count, ICustButton** buttons) {
    for (int r = 0; r < count; ++r) {
        buttons[r] = GetICustButton(GetDlgItem(rollup, ids[r]));
        if (buttons[r]) SetButtonDADMgr(buttons[r]->GetHwnd(), &dadMgr);
    }
}

int TavrelParamDlg::RowOfButton(ICustButton* const* buttons, int count, HWND window) {
    for (int r = 0; r < count; ++r)
        if (buttons[r] && buttons[r]->GetHwnd() == window) return r;
    return -1;
}

void TavrelParamDlg::ReleaseMapButtons(ICustButton** buttons, int count) {
    for (int r = 0; r < count; ++r) {
        if (buttons[r]) SetButtonDADMgr(buttons[r]->GetHwnd(), nullptr);
        ReleaseICustButton(buttons[r]);
        buttons[r] = nullptr;
    }
}

INT_PTR TavrelParamDlg::RollupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TavrelParamDlg* dlg = nullptr;
    if (message == WM_INITDIALOG) {
        dlg = reinterpret_cast<TavrelParamDlg*>(lParam);
        // The pointer comes from AddRollupPage's LPARAM and is kept in the window for all later
        // messages.
        SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
    } else {
        dlg = reinterpret_cast<TavrelParamDlg*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (!dlg) return 0;
    return dlg->Dispatch(window, message, wParam, lParam);
}

INT_PTR TavrelParamDlg::Dispatch(HWND rollup, UINT message, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const bool high = HIWORD(wParam) != 0;
    auto* control = reinterpret_cast<HWND>(lParam);
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(rollup);
    case WM_PAINT: OnPaint(); return 0;
    case WM_COMMAND: return OnCommand(rollup, id, HIWORD(wParam), control);
    case CC_SPINNER_CHANGE:
        // A change arriving with no hold open gets one, which a button-up or WM_CUSTEDIT_ENTER
        // later closes.
        if (!theHold.Holding()) theHold.Begin();
        OnSpinnerChange(rollup, id, control);
        return 0;
    case CC_SPINNER_BUTTONDOWN: theHold.Begin(); return 0;
    case CC_SPINNER_BUTTONUP:
        // A nonzero high word accepts the drag's changes as one undo step; zero cancels them.
        if (high) theHold.Accept(MaterialText(158));
        else theHold.Cancel();
        return 0;
    case WM_CUSTEDIT_ENTER: theHold.Accept(MaterialText(158)); return 0;
    case CC_COLOR_CHANGE:
        // With a nonzero high word the change gets its own hold, accepted at once; otherwise it
        // joins the hold opened at button-down.
        if (high) {
            theHold.Begin();
            OnColorChange(rollup, id, control);
            theHold.Accept(MaterialText(158));
        } else {
            OnColorChange(rollup, id, control);
        }
        return 0;
    case CC_COLOR_SEL:
    case CC_COLOR_DROP: OnColorChange(rollup, id, control); return 0;
    case CC_COLOR_BUTTONDOWN: theHold.Begin(); return 0;
    case CC_COLOR_BUTTONUP:
        if (high) theHold.Accept(MaterialText(158));
        else theHold.Cancel();
        return 0;
    default: return 0;
    }
}

// An empty list adds nothing; the first item is selected either way.
void FillCombo(HWND rollup, int id, const char* const* texts, int count) {
    for (int i = 0; i < count; ++i) SendDlgItemMessageA(rollup, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
    SendDlgItemMessageA(rollup, id, CB_SETCURSEL, 0, 0);
}

}  // namespace Tavrel
