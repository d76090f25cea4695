/*
 * Runs the texture unit's rollup. A control table ties spinners, swatches and drop-downs to
 * parameter block entries, while the bitmap button, frame list, View button and render-texture
 * button are handled by hand against the unit's fields. OnInitDialog records the rollup window and
 * sets up the table, and LoadControls copies the unit's state into the controls. OnCommand,
 * OnSpinnerChange and OnColorChange write edits back, and ReleaseControls frees the bitmap opened
 * by View. The MaterialDialogHooks functions at the end are the unit's only way to reach this
 * dialog.
 */
#include "TavrelTextureUnitDlg.h"

#include "MaterialClassIds.h"
#include "MaterialDialogHooks.h"
#include "MaterialTexts.h"
#include "dialog_ids.h"
#include "fileapi.h"
#include "interface.h"
#include "messages.h"

namespace Tavrel {
namespace {

// Every ID here names a control in the texture unit rollup template. The first group, 1064 and
// 1065, are its two swatches. The second group pairs edit boxes with spinners; for example, 1221
// and 1222 are the "Map channel" edit and spinner. The third group lists drop-downs, starting with
// 1032 just under the bitmap button.
const BlockControlTable kUnitControls{
    {{1064, 6}, {1065, 7}},
    {{1221, 1222, 1, true, 0, 20, 0, 1},
     {1057, 1058, 5, false, 0, 1, 0, 0.01f},
     {1091, 1092, 11, false, 0, 1, 0, 0.01f},
     {1095, 1096, 12, false, 0, 1, 1, 0.01f},
     {1097, 1098, 13, false, 0, 1, 1, 0.01f},
     {1025, 1043, 16, false, 0, 100, 1, 1},
     {1070, 1071, 20, true, 0, 20, 1, 1},
     {1044, 1045, 21, false, 0, 100, 0, 0.01f},
     {1046, 1050, 22, false, 0, 100, 0, 0.01f},
     {1060, 1061, 23, false, 0, 100, 1, 0.1f},
     {1062, 1063, 24, false, 0, 100, 1, 0.1f},
     {1067, 1068, 25, false, 0, 100, 0, 0.01f},
     {1047, 1048, 26, false, 0, 100, 0, 0.01f},
     {1053, 1054, 27, false, 0, 100, 0, 0.01f},
     {1072, 1073, 28, false, 0, 100, 0, 0.01f},
     {1076, 1077, 31, false, 0, 100, 1, 1},
     {1079, 1080, 32, false, 0, 100, 0.2f, 0.1f},
     {1082, 1083, 33, false, 0, 100, 0, 0.1f},
     {1085, 1086, 34, false, 0, 100, 0, 0.1f}},
    {{1032, 0, Options::TextureType},
     {1036, 2, Options::LayerBlendOperation},
     {1038, 3, Options::LayerBlendSource},
     {1056, 4, Options::LayerBlendSource},
     {1088, 8, Options::LayerBlendOperation},
     {1089, 9, Options::LayerBlendSource},
     {1090, 10, Options::LayerBlendSource},
     {1103, 14, Options::BlendFactor},
     {1104, 15, Options::BlendFactor},
     {1039, 17, Options::EnvironmentMapping},
     {1037, 18, Options::Addressing},
     {1026, 19, Options::Filtering},
     {1031, 29, Options::TransformAnimationType},
     {1075, 30, Options::WaveType}},
    {},
};
// These match the rollup template's bitmap push button (1028), render-to-texture button (1035),
// frame Add and Remove (1040, 1041), View (1030) and frame list box (1093).
constexpr int kBitmapButton = 1028, kRenderTextureButton = 1035, kAddFrame = 1040, kRemoveFrame = 1041,
              kViewButton = 1030, kFrameList = 1093;

// The host's file selection on a new bitmap description; the chosen name or
// an empty text when the user cancels.
CStr ChooseBitmapFile() {
    BitmapInfo info;
    // The host's file dialog opens over the main window, with material text 245 as its title.
    if (!TheManager->SelectFileInputEx(&info, GetCOREInterface()->GetMAXHWnd(), MaterialText(245))) return CStr();
    return CStr(info.Name());
}

}  // namespace

TavrelTextureUnitDlg::TavrelTextureUnitDlg(HWND hwMtlEdit_, IMtlParams* imp_, TavrelTextureUnit* unit)
    : TavrelObjectDlg(TAVREL_TEXTURE_UNIT_CLASS_ID, hwMtlEdit_, imp_, unit), controls_(kUnitControls) {}

INT_PTR TavrelTextureUnitDlg::OnInitDialog(HWND window) {
    // The window is stored before anything else, because ShowRenderTexture and LoadControls return
    // early while rollup is null.
    rollup = window;
    controls_.Init(window);
    return 1;
}

void TavrelTextureUnitDlg::ShowRenderTexture() {
    TavrelTextureUnit* unit = Object();
    if (!unit || !rollup) return;
    // Shows the map's name, or material text 160 when slot 0 is empty.
    SetDlgItemTextA(rollup, kRenderTextureButton, unit->renderTexture ? unit->renderTexture->GetName().data()
                                                                      : MaterialText(160).data());
}

void TavrelTextureUnitDlg::Repaint() {
    // Passing FALSE redraws the rollup without erasing its background first.
    if (rollup) InvalidateRect(rollup, nullptr, FALSE);
}

void TavrelTextureUnitDlg::LoadControls() {
    TavrelTextureUnit* unit = Object();
    if (!unit || !rollup) return;
    ShowRenderTexture();
    SetDlgItemTextA(rollup, kBitmapButton, unit->bitmapName.isNull() ? MaterialText(160).data() : unit->bitmapName.data());
    // The list is emptied before it is refilled, so repeated loads do not duplicate frames. It is
    // then filled in vector order, which keeps list index k equal to frameNames[k].
    SendDlgItemMessageA(rollup, kFrameList, LB_RESETCONTENT, 0, 0);
    for (const CStr& frame : unit->frameNames)
        SendDlgItemMessageA(rollup, kFrameList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(frame.data()));
    // Parameter controls are loaded last, and only when the unit has a block.
    if (unit->parameters) controls_.Load(*unit->parameters);
}

INT_PTR TavrelTextureUnitDlg::OnCommand(HWND window, int id, int, HWND) {
    TavrelTextureUnit* unit = Object();
    if (!unit) return 0;
    switch (id) {
    case kBitmapButton: {
        CStr name = ChooseBitmapFile();
        // A cancelled file dialog leaves the bitmap name as it was.
        if (name.isNull()) return 1;
        unit->bitmapName = name;
        SetDlgItemTextA(window, kBitmapButton, name);
        return 1;
    }
    case kAddFrame: {
        CStr name = ChooseBitmapFile();
        if (name.isNull()) return 1;
        // The vector and the list box both append at their ends, so their indices stay aligned.
        unit->frameNames.push_back(name);
        SendDlgItemMessageA(window, kFrameList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.data()));
        return 1;
    }
    case kRemoveFrame: {
        // LB_GETCURSEL gives -1 when nothing is selected, and the bounds check turns that into a
        // no-op. With three frames and the second selected, index 1 is erased from both the vector
        // and the list.
        LRESULT selection = SendDlgItemMessageA(window, kFrameList, LB_GETCURSEL, 0, 0);
        if (selection < 0 || static_cast<size_t>(selection) >= unit->frameNames.size()) return 1;
        unit->frameNames.erase(unit->frameNames.begin() + selection);
        SendDlgItemMessageA(window, kFrameList, LB_DELETESTRING, static_cast<WPARAM>(selection), 0);
        return 1;
    }
    case kViewButton: ViewBitmap(); return 1;
    case kRenderTextureButton: PostMapButton(0); return 1;
    default: break;
    }
    // Any other ID is offered to the combo table. The result is 0 when the unit has no block or
    // the ID is not one of its drop-downs.
    return unit->parameters && controls_.WriteCombo(*unit->parameters, id) ? 1 : 0;
}

void TavrelTextureUnitDlg::ViewBitmap() {
    TavrelTextureUnit* unit = Object();
    if (!unit || unit->bitmapName.isNull()) return;
    BitmapInfo info(unit->bitmapName);
    // The message promises a file that cannot be found: that is what is
    // checked before the bitmap is loaded.
    if (GetFileAttributesA(info.Name()) == INVALID_FILE_ATTRIBUTES) {
        MessageBoxA(GetFocus(), MaterialText(247), LoadResourceCaption(246), MB_ICONWARNING);
        return;
    }
    // The previous bitmap is freed before a new one is loaded, so at most one viewed bitmap is
    // held at a time.
    if (viewedBitmap) viewedBitmap->DeleteThis();
    viewedBitmap = TheManager->Load(&info);
    if (viewedBitmap) viewedBitmap->Display(nullptr, 5, FALSE, TRUE);
}

void TavrelTextureUnitDlg::OnSpinnerChange(HWND, int id, HWND) {
    if (TavrelTextureUnit* unit = Object())
        if (unit->parameters) controls_.WriteSpinner(*unit->parameters, id);
}

void TavrelTextureUnitDlg::OnColorChange(HWND, int id, HWND) {
    if (TavrelTextureUnit* unit = Object())
        if (unit->parameters) controls_.WriteSwatch(*unit->parameters, id);
}

int TavrelTextureUnitDlg::FindSubTexFromHWND(HWND hwnd) {
    // Only the render-texture button maps to sub-texmap 0; every other window gives -1.
    return rollup && hwnd == GetDlgItem(rollup, kRenderTextureButton) ? 0 : -1;
}

void TavrelTextureUnitDlg::ReleaseControls() {
    if (viewedBitmap) viewedBitmap->DeleteThis();
    // The pointer is cleared so that a later View or release does not delete the bitmap again.
    viewedBitmap = nullptr;
    controls_.Release();
}

namespace MaterialDialogHooks {

ParamDlg* CreateTextureUnitDialog(TavrelTextureUnit* unit, HWND hwMtlEdit, IMtlParams* imp) {
    // The unit is attached only when Open succeeded; otherwise null is returned to the material
    // editor.
    TavrelTextureUnitDlg* dlg = TavrelTextureUnitDlg::Open(unit, hwMtlEdit, imp, {{IDD_TEXTURE_UNIT_ROLLUP, 173}});
    if (dlg) dlg->SetThing(unit);
    return dlg;
}

// Neither hook checks for null. TavrelTextureUnit tests its dialog field before each call.
void ShowRenderTexture(TavrelTextureUnitDlg* dialog) { dialog->ShowRenderTexture(); }
void Repaint(TavrelTextureUnitDlg* dialog) { dialog->Repaint(); }

}  // namespace MaterialDialogHooks
}  // namespace Tavrel
