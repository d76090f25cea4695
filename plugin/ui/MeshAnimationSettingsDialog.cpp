/*
 * Edits one animation's settings record through a modal dialog. WM_INITDIALOG fills the controls
 * from the record. OK refuses an empty or taken name; otherwise it writes every control back and
 * ends with 1, while Cancel ends with 0 and leaves the record as it was. Bone and
 * removed-translation entries are edited as plain text, one line each. The Add buttons open small
 * dialogs built on BoneLineDialog, whose shared OK flow reads the bone name and the choices and
 * then refuses or closes; a line is appended only when such a dialog returns 1.
 */
#include "MeshAnimationSettingsDialog.h"

#include "custcont.h"
#include "dialog_ids.h"
#include "messages.h"
#include "settings_lines.h"
#include "string_list.h"
#include "text_helpers.h"
#include "vocabulary.h"

#include <algorithm>
#include <iterator>

namespace Tavrel {

namespace {

// Lines are written with "\r\n", the line break of a multiline edit; SaveControls splits the text
// on '\n'.
const CStr kLineEnd{"\r\n"};
const CStr kBonePrefix{"bone"};
const CStr kBoneTreePrefix{"boneTree"};
const CStr kInclude{"include"};
const CStr kExclude{"exclude"};
const CStr kNormalize{"normalize"};

// The order fixes the positions used by FindTimeScaleChoice and SaveControls: 0 stores nothing, 1
// a scale, 2 a length, 3 normalize.
constexpr UINT kTimeScaleItems[] = {160, 365, 354, 364};
// Positions are 0 for neither value, 1 for an interval and 2 for a rate, as FillControls and
// SaveControls use them.
constexpr UINT kSamplingItems[] = {368, 337, 338};
constexpr UINT kDataEntryErrorCaption = 349;
constexpr UINT kNoBoneName = 367;
constexpr UINT kNoAxis = 366;
constexpr UINT kNoAnimationName = 369;
constexpr UINT kTakenAnimationName = 444;

void AddItems(HWND dialog, int control, const UINT* ids, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        SendDlgItemMessageA(dialog, control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResourceString(ids[i])));
}

// Returns -1 (CB_ERR) when nothing is selected, which the callers treat as position 0 or as no
// edit shown.
LRESULT Selection(HWND dialog, int control) { return SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0); }

// No line break is added here, so each caller builds its line with kLineEnd.
void AppendToEdit(HWND dialog, int control, const CStr& line) {
    CStr text;
    DialogBase::GetItemText(dialog, control, text);
    text += line;
    DialogBase::SetItemText(dialog, control, text);
}

// OK without a name: the message, and the name's edit gets the focus.
bool RefuseWithoutName(HWND dialog, const CStr& name, UINT message, int nameControl) {
    // Returns true when it refused, so callers stop the OK. The name is tested as given;
    // RefuseName gets it already trimmed.
    if (!name.isNull()) return false;
    ShowMessage(LoadResourceString(message), LoadResourceCaption(kDataEntryErrorCaption), MB_ICONINFORMATION);
    SetFocus(GetDlgItem(dialog, nameControl));
    return true;
}

bool RefuseWithoutBone(HWND dialog, const CStr& bone) {
    return RefuseWithoutName(dialog, bone, kNoBoneName, IDC_BONE_NAME);
}

// The letters of the checked boxes, in the order x, y, z.
struct AxisBox {
    int control;
    char letter;
};
// The table order puts the letters in x, y, z order: X and Z checked give "xz".
constexpr AxisBox kAxisBoxes[] = {
    {IDC_REMOVE_TRANSLATION_X, 'x'}, {IDC_REMOVE_TRANSLATION_Y, 'y'}, {IDC_REMOVE_TRANSLATION_Z, 'z'}};

}  // namespace

// Normalize in either field wins, then a set scale, then a set length. A scale "2" together with a
// length "10" gives 1, so the edit shows the scale and OK clears the length.
int MeshAnimationSettingsDialog::FindTimeScaleChoice(const CStr& scale, const CStr& length) {
    if (EqualsNoCase(scale, kNormalize) || EqualsNoCase(length, kNormalize)) return 3;
    if (!scale.isNull()) return 1;
    if (!length.isNull()) return 2;
    return 0;
}

// The name comes in trimmed, and each taken name is trimmed before the comparison.
bool MeshAnimationSettingsDialog::RefuseName(const CStr& name) {
    if (RefuseWithoutName(window, name, kNoAnimationName, IDC_ANIMATION_NAME)) return true;
    // Names are stored and read back without the blanks around them.
    const auto same = [&](const CStr& taken) { return Trimmed(taken) == name; };
    if (std::none_of(takenNames.begin(), takenNames.end(), same)) return false;
    CStr text;
    text.printf(LoadResourceString(kTakenAnimationName), name.data());
    ShowMessage(text, LoadResourceCaption(kDataEntryErrorCaption), MB_ICONINFORMATION);
    SetFocus(GetDlgItem(window, IDC_ANIMATION_NAME));
    return true;
}

// Items are added before each selection is set, and the two Update calls come last so each value
// edit's visibility matches its combo.
void MeshAnimationSettingsDialog::FillControls() {
    SetItemText(window, IDC_ANIMATION_NAME, settings->animationName);

    AddItems(window, IDC_TIME_SCALE, kTimeScaleItems, std::size(kTimeScaleItems));
    SendDlgItemMessageA(window, IDC_TIME_SCALE, CB_SETCURSEL,
                        static_cast<WPARAM>(FindTimeScaleChoice(settings->scale, settings->length)), 0);
    SetItemText(window, IDC_TIME_SCALE_VALUE, !settings->scale.isNull() ? settings->scale : settings->length);

    AddItems(window, IDC_ANIMATION_SAMPLING, kSamplingItems, std::size(kSamplingItems));
    // A set interval wins over a set rate; a rate alone gives 2.
    WPARAM sampling = 2;
    if (settings->sampleInterval.isNull() && settings->sampleRate.isNull())
        sampling = 0;
    else if (!settings->sampleInterval.isNull())
        sampling = 1;
    SendDlgItemMessageA(window, IDC_ANIMATION_SAMPLING, CB_SETCURSEL, sampling, 0);
    SetItemText(window, IDC_ANIMATION_SAMPLING_VALUE,
                !settings->sampleInterval.isNull() ? settings->sampleInterval : settings->sampleRate);

    CheckDlgButton(window, IDC_COPY_FIRST_KEY_TO_LAST,
                   ParseBool(settings->copyFirstKeyToLast) ? BST_CHECKED : BST_UNCHECKED);

    CStr translations;
    AppendPairsAsLines(settings->removeBoneTranslations, translations);
    SetItemText(window, IDC_REMOVE_BONE_TRANSLATIONS, translations);

    // Bone names are kept as text: a bone no longer in the scene stays listed.
    CStr bones;
    // Each entry becomes one line, with the prefix from its tree flag and the word from its
    // include flag.
    for (const BoneEntry& entry : settings->bones)
        AppendPrefixedKeyValueLine(bones, ParseBool(entry.tree) ? kBoneTreePrefix : kBonePrefix, entry.bone,
                                   ParseBool(entry.include) ? kInclude : kExclude, kLineEnd);
    SetItemText(window, IDC_ANIMATION_BONES, bones);

    UpdateScaleEdit();
    UpdateSamplingEdit();
}

void MeshAnimationSettingsDialog::UpdateScaleEdit() {
    const LRESULT choice = Selection(window, IDC_TIME_SCALE);
    // The value edit is shown only for a scale or a length; none, normalize and no selection hide
    // it.
    ShowWindow(GetDlgItem(window, IDC_TIME_SCALE_VALUE), choice == 1 || choice == 2 ? SW_SHOW : SW_HIDE);
}

void MeshAnimationSettingsDialog::UpdateSamplingEdit() {
    ShowWindow(GetDlgItem(window, IDC_ANIMATION_SAMPLING_VALUE),
               Selection(window, IDC_ANIMATION_SAMPLING) > 0 ? SW_SHOW : SW_HIDE);
}

// Rewrites every field of the record from the controls, so whatever FillControls could not show is
// replaced.
void MeshAnimationSettingsDialog::SaveControls() {
    GetItemText(window, IDC_ANIMATION_NAME, settings->animationName);

    // Both fields are cleared first, so only the chosen one holds a value. Normalize always lands
    // in scale, even when it was loaded from length.
    settings->scale = CStr();
    settings->length = CStr();
    switch (Selection(window, IDC_TIME_SCALE)) {
        case 1: GetItemText(window, IDC_TIME_SCALE_VALUE, settings->scale); break;
        case 2: GetItemText(window, IDC_TIME_SCALE_VALUE, settings->length); break;
        case 3: settings->scale = kNormalize; break;
        default: break;
    }

    // "Use Object Setting" leaves both empty: the Entity page's values apply.
    settings->sampleInterval = CStr();
    settings->sampleRate = CStr();
    switch (Selection(window, IDC_ANIMATION_SAMPLING)) {
        case 1: GetItemText(window, IDC_ANIMATION_SAMPLING_VALUE, settings->sampleInterval); break;
        case 2: GetItemText(window, IDC_ANIMATION_SAMPLING_VALUE, settings->sampleRate); break;
        default: break;
    }

    settings->copyFirstKeyToLast = GetCheckText(window, IDC_COPY_FIRST_KEY_TO_LAST);

    CStr bones;
    GetItemText(window, IDC_ANIMATION_BONES, bones);
    // The list is rebuilt from the text. Lines that fail to parse or carry another prefix are
    // dropped, and any word other than "include" (in any case) becomes an exclude.
    settings->bones.clear();
    for (const CStr& line : SplitToList(bones, '\n')) {
        CStr prefix, bone, value;
        if (!ParsePrefixedKeyValue(line, bone, value, &prefix)) continue;
        CStr tree;
        if (EqualsNoCase(prefix, kBonePrefix))
            tree = Word::kFalse;
        else if (EqualsNoCase(prefix, kBoneTreePrefix))
            tree = Word::kTrue;
        else
            continue;
        settings->bones.push_back({bone, EqualsNoCase(value, kInclude) ? Word::kTrue : Word::kFalse, tree});
    }

    CStr translations;
    GetItemText(window, IDC_REMOVE_BONE_TRANSLATIONS, translations);
    settings->removeBoneTranslations.clear();
    // Lines that do not parse as a bone and its axes are dropped; the axes text is not checked
    // here.
    for (const CStr& line : SplitToList(translations, '\n')) {
        CStr bone, axes;
        int next = 0;
        if (ParseKeyValueLine(line, 0, next, bone, axes, true)) settings->removeBoneTranslations.push_back({bone, axes});
    }
}

void MeshAnimationSettingsDialog::AddRemovedTranslation() {
    RemoveBoneTranslationsDialog dialog;
    // The line reaches the edit only after OK; the record changes only when the main dialog's OK
    // saves the text.
    if (dialog.DoModal(IDD_REMOVE_BONE_TRANSLATIONS, window) != 1) return;
    CStr line;
    AppendKeyValueLine(line, dialog.bone, dialog.axes, kLineEnd);
    AppendToEdit(window, IDC_REMOVE_BONE_TRANSLATIONS, line);
}

void MeshAnimationSettingsDialog::AddBone() {
    IncludeExcludeBoneAnimationDialog dialog;
    if (dialog.DoModal(IDD_INCLUDE_EXCLUDE_BONE, window) != 1) return;
    CStr line;
    AppendPrefixedKeyValueLine(line, dialog.tree ? kBoneTreePrefix : kBonePrefix, dialog.bone,
                               dialog.include ? kInclude : kExclude, kLineEnd);
    AppendToEdit(window, IDC_ANIMATION_BONES, line);
}

INT_PTR MeshAnimationSettingsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    switch (message) {
        case WM_INITDIALOG:
            AppendToCaption(window, " - ", settings->animationName);
            CenterWindow(window, GetParent(window));
            FillControls();
            handled = true;
            return 0;
        case WM_COMMAND: {
            const int control = LOWORD(wParam);
            const WORD code = HIWORD(wParam);
            if (control == IDOK) {
                // The name is what marks a note key as an animation: stored
                // empty, the note track would no longer be an animation
                // track, and every animation on it would drop out of the
                // list and the export.
                CStr name;
                GetItemText(window, IDC_ANIMATION_NAME, name);
                handled = true;
                // Returning 1 with the message handled keeps the dialog open and saves nothing.
                if (RefuseName(Trimmed(name))) return 1;
                SaveControls();
                return EndWith(1, handled, 1);
            }
            // Cancel ends the dialog without SaveControls, so the record keeps its values.
            if (control == IDCANCEL) return EndWith(0, handled, 0);
            if (code == CBN_SELCHANGE && control == IDC_TIME_SCALE) {
                UpdateScaleEdit();
                handled = true;
            } else if (code == CBN_SELCHANGE && control == IDC_ANIMATION_SAMPLING) {
                UpdateSamplingEdit();
                handled = true;
            } else if (code == BN_CLICKED && control == IDC_ADD_REMOVE_BONE_TRANSLATION) {
                AddRemovedTranslation();
                handled = true;
            } else if (code == BN_CLICKED && control == IDC_ADD_ANIMATION_BONE) {
                AddBone();
                handled = true;
            }
            // Other commands stay unhandled.
            return 0;
        }
        default: return 0;
    }
}

INT_PTR BoneLineDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message == WM_INITDIALOG) {
        CenterWindow(window, GetParent(window));
        // The choice controls start from the subclass's fields, which the caller may set before
        // DoModal.
        ShowChoices();
        handled = true;
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    if (LOWORD(wParam) == IDCANCEL) return EndWith(0, handled, 0);
    if (LOWORD(wParam) != IDOK) return 0;
    handled = true;
    // The bone and choices land in the fields before the checks, so after a refusal they hold what
    // was typed; the caller reads them only after a result of 1.
    GetItemText(window, IDC_BONE_NAME, bone);
    ReadChoices();
    // The missing bone is named first; the dialog stays open for a fix.
    if (RefuseWithoutBone(window, bone) || RefuseChoices()) return 1;
    return EndWith(1, handled, 1);
}

void RemoveBoneTranslationsDialog::ReadChoices() {
    // The axes are rebuilt from empty on each OK, so an earlier refused attempt leaves nothing
    // behind.
    axes = CStr();
    for (const AxisBox& box : kAxisBoxes)
        if (IsDlgButtonChecked(window, box.control) == BST_CHECKED) axes += box.letter;
}

bool RemoveBoneTranslationsDialog::RefuseChoices() {
    // Unlike the name refusals, this one moves no focus.
    if (!axes.isNull()) return false;
    ShowMessage(LoadResourceString(kNoAxis), LoadResourceCaption(kDataEntryErrorCaption), MB_ICONINFORMATION);
    return true;
}

void IncludeExcludeBoneAnimationDialog::ShowChoices() {
    // CheckRadioButton checks one id and clears every other in the range, so the include and
    // exclude buttons must bound their group's ids.
    CheckRadioButton(window, IDC_BONE_INCLUDE, IDC_BONE_EXCLUDE, include ? IDC_BONE_INCLUDE : IDC_BONE_EXCLUDE);
    CheckDlgButton(window, IDC_BONE_TREE, tree ? BST_CHECKED : BST_UNCHECKED);
}

void IncludeExcludeBoneAnimationDialog::ReadChoices() {
    // Include is true only when its button is checked; with neither button checked, the choice
    // reads as exclude.
    include = IsDlgButtonChecked(window, IDC_BONE_INCLUDE) == BST_CHECKED;
    tree = IsDlgButtonChecked(window, IDC_BONE_TREE) == BST_CHECKED;
}

}  // namespace Tavrel
