/*
 * Copies settings texts into a page's controls and back. Each Load function fills a control from a
 * text; each Save function writes the control's state back, except where UntouchedValues still
 * lists the control. Load functions add a control to that list when it cannot show its stored
 * value exactly; NoteCommand and NoteSpinnerChange take it off again once the user acts, except
 * while a Filling guard is alive. Spinners and swatches obtained here are host objects. They go
 * back through ReleaseSpinner or ReleaseSwatch, which also null the caller's pointer so later Save
 * calls do nothing.
 */
#include "DialogControlRules.h"

#include "DialogBase.h"
#include "messages.h"
#include "point3.h"
#include "swatch_color.h"
#include "text_helpers.h"
#include "vocabulary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Tavrel {

// A linear scan that returns the first match, so a keyword listed twice always gives its lower
// position. With entries "", "true" and "false", the value "TRUE" gives 1 and "maybe" gives -1.
int FindKeyword(const KeywordList& list, const CStr& value) {
    for (std::size_t i = 0; i < list.count; ++i)
        if (EqualsNoCase(value, *list.entries[i].keyword)) return static_cast<int>(i);
    return -1;
}

// The Untouched check keeps each id in the list at most once, so one Touch is enough to clear it.
void UntouchedValues::Remember(int controlId) {
    if (!Untouched(controlId)) controls_.push_back(controlId);
}

// Only a click, a combo choice or an edit change counts as the user's doing; focus and other
// notifications leave the control untouched. LOWORD is the control id.
void UntouchedValues::NoteCommand(WPARAM wParam) {
    const WORD code = HIWORD(wParam);
    if (code != BN_CLICKED && code != CBN_SELCHANGE && code != EN_CHANGE) return;
    Touch(LOWORD(wParam));
}

// LOWORD is the spinner's id; each edit registered with it by LoadSpinner is touched, since the
// arrows rewrite that edit's number.
void UntouchedValues::NoteSpinnerChange(WPARAM wParam) {
    const int spinnerId = LOWORD(wParam);
    for (const SpinnerEdit& s : spinners_)
        if (s.spinner == spinnerId) Touch(s.edit);
}

// Removes every occurrence of the id. While filling_ is set, the call changes nothing.
void UntouchedValues::Touch(int controlId) {
    if (filling_) return;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), controlId), controls_.end());
}

bool UntouchedValues::Untouched(int controlId) const {
    return std::find(controls_.begin(), controls_.end(), controlId) != controls_.end();
}

// Items are added in list order because SaveKeywordList maps the selected position straight back
// to entries[position].
void LoadKeywordList(HWND page, int controlId, const KeywordList& list, const CStr& value,
                     UntouchedValues* untouched) {
    for (std::size_t i = 0; i < list.count; ++i)
        SendDlgItemMessageA(page, controlId, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(LoadResourceString(list.entries[i].stringId)));
    int position = FindKeyword(list, value);
    // An empty value that matches nothing is not remembered, so OK stores the keyword at position
    // 0 in its place. Without an UntouchedValues object, nothing is remembered at all.
    if (position < 0) {
        position = 0;
        if (untouched && !value.isNull()) untouched->Remember(controlId);
    }
    SendDlgItemMessageA(page, controlId, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

// A yes/no word is turned into the list's own spelling before the lookup, so "yes" selects the
// "true" entry. The inner call gets no UntouchedValues object. The check on the original spelling
// then remembers "yes", so OK keeps "yes" until the user picks a choice. A value that is no yes/no
// word and not in the list is remembered the same way.
void LoadYesNoList(HWND page, int controlId, const KeywordList& list, const CStr& value, UntouchedValues& untouched) {
    const bool meant = !value.isNull() && IsYesNoWord(value);
    LoadKeywordList(page, controlId, list, meant ? (ParseBool(value) ? Word::kTrue : Word::kFalse) : value, nullptr);
    if (!value.isNull() && FindKeyword(list, value) < 0) untouched.Remember(controlId);
}

void SaveKeywordList(HWND page, int controlId, const KeywordList& list, CStr& value,
                     const UntouchedValues& untouched) {
    // The stored value is kept without reading the combo.
    if (untouched.Untouched(controlId)) return;
    const LRESULT position = SendDlgItemMessageA(page, controlId, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, and then the value stays as it was. A
    // position past the list's end leaves it too.
    if (position < 0 || static_cast<std::size_t>(position) >= list.count) return;
    value = *list.entries[position].keyword;
}

void LoadCheck(HWND page, int controlId, const CStr& value, bool defaultOn) {
    // An empty value is checked only for a default-on box; any other value checks the box exactly
    // when ParseBool accepts it.
    const bool checked = (defaultOn && value.isNull()) || ParseBool(value);
    CheckDlgButton(page, controlId, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Always overwrites the value, with no untouched rule, so a stored "yes" becomes "true" on OK.
void SaveCheck(HWND page, int controlId, CStr& value) { value = DialogBase::GetCheckText(page, controlId); }

void LoadText(HWND page, int controlId, const CStr& value) { DialogBase::SetItemText(page, controlId, value); }

// Also always overwrites; the edit's text replaces the value even when the user never changed it.
void SaveText(HWND page, int controlId, CStr& value) { DialogBase::GetItemText(page, controlId, value); }

// The edit is remembered whatever the value is, because the spinner may show a clamped or zeroed
// number. Registering the spinner and edit pair lets NoteSpinnerChange find the edit later; this
// is why the function is a friend.
ISpinnerControl* LoadSpinner(HWND page, int spinnerId, int editId, const CStr& value, UntouchedValues& untouched,
                             float minimum) {
    untouched.Remember(editId);
    untouched.spinners_.push_back({spinnerId, editId});
    return SetupUniverseSpinner(page, spinnerId, editId, minimum, 100000.0f, ParseFloat(value), 0.1f);
}

// Without a spinner, or while its edit is still untouched, the stored text comes back unchanged.
// Otherwise the spinner's current number is formatted anew.
CStr SpinnerText(ISpinnerControl* spinner, int editId, const CStr& value, const UntouchedValues& untouched) {
    if (!spinner || untouched.Untouched(editId)) return value;
    return FloatToString(spinner->GetFVal());
}

// A null spinner leaves the value as it is.
void SaveSpinner(ISpinnerControl* spinner, int editId, CStr& value, const UntouchedValues& untouched) {
    if (spinner) value = SpinnerText(spinner, editId, value, untouched);
}

// Nulling the caller's pointer makes a later SaveSpinner with it leave the value alone.
void ReleaseSpinner(ISpinnerControl*& spinner) {
    ReleaseISpinner(spinner);
    spinner = nullptr;
}

// Returns null without touching anything when the control is missing or is no swatch. The three
// parsed components are converted to the swatch's colour through SwatchColor.
IColorSwatch* LoadSwatch(HWND page, int swatchId, const CStr& value) {
    IColorSwatch* swatch = GetIColorSwatch(GetDlgItem(page, swatchId));
    if (!swatch) return nullptr;
    const std::array<float, 3> c = ParseVector3(value);
    swatch->SetColor(SwatchColor(Color(c[0], c[1], c[2])), FALSE);
    return swatch;
}

void SaveSwatch(IColorSwatch* swatch, CStr& value) {
    if (!swatch) return;
    // The swatch's packed colour goes through Color, and its r, g and b components are written
    // back as a colour text.
    const Color colour(static_cast<DWORD>(swatch->GetColor()));
    value = Vector3ToString(colour.r, colour.g, colour.b);
}

void ReleaseSwatch(IColorSwatch*& swatch) {
    ReleaseIColorSwatch(swatch);
    swatch = nullptr;
}

// Item data carries the code, while positions run one ahead of allowed: item 0 is the default
// entry, whose text comes from the string table. With allowed {4, 7}, a current value of 7 selects
// item 2. A current value of 5 selects item 0, as does a current value equal to defaultCode that
// is not among the allowed codes.
void LoadCodeChoices(HWND page, int controlId, int defaultCode, const std::vector<int>& allowed, int current,
                     UINT (*stringId)(int)) {
    SendDlgItemMessageA(page, controlId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResourceString(275)));
    SendDlgItemMessageA(page, controlId, CB_SETITEMDATA, 0, defaultCode);
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        SendDlgItemMessageA(page, controlId, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(LoadResourceString(stringId(allowed[i]))));
        SendDlgItemMessageA(page, controlId, CB_SETITEMDATA, i + 1, allowed[i]);
    }
    const auto found = std::find(allowed.begin(), allowed.end(), current);
    const WPARAM selection = found == allowed.end() ? 0 : static_cast<WPARAM>(found - allowed.begin() + 1);
    SendDlgItemMessageA(page, controlId, CB_SETCURSEL, selection, 0);
}

// Selection k from 1 to allowed.size() gives allowed[k - 1]; item 0 and no selection (-1) both
// give defaultCode. With allowed {4, 7} and item 2 chosen, the result is 7 and the label is
// cleared.
int UpdateCodeChoiceLabel(HWND page, int controlId, int labelId, int defaultCode, const std::vector<int>& allowed,
                          UINT (*stringId)(int)) {
    const LRESULT selection = SendDlgItemMessageA(page, controlId, CB_GETCURSEL, 0, 0);
    int code = defaultCode;
    if (selection > 0 && static_cast<std::size_t>(selection) <= allowed.size())
        code = allowed[static_cast<std::size_t>(selection) - 1];
    CStr label;
    // Every other case sets an empty label, so the label of an earlier default choice is cleared.
    // Text longer than 127 characters is cut off by snprintf.
    if (selection == 0 && code != 0) {
        // The format and the name are held at once, so each takes its own
        // shared buffer.
        const char* format = LoadResourceCaption(343);
        const char* name = LoadResourceString(stringId(code));
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, format ? format : "%s", name ? name : "");
        label = buffer;
    }
    DialogBase::SetItemText(page, labelId, label);
    return code;
}

}  // namespace Tavrel
