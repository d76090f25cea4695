// How settings pages copy settings values to their controls and back: drop-
// down lists of keywords, check boxes, edits and spinners. Every page of the
// settings dialogs follows these rules.
#pragma once

#include <cstddef>
#include <vector>

#include "custcont.h"
#include "strclass.h"
#include "windows.h"

namespace Tavrel {

// One position of a keyword list: the string-table text it shows and the
// settings keyword it stands for (the empty text: not set).
struct KeywordEntry {
    UINT stringId;
    const CStr* keyword;
};

struct KeywordList {
    const KeywordEntry* entries;
    std::size_t count;
};

// The position of the first keyword equal to `value` ignoring case; -1 when none is.
int FindKeyword(const KeywordList& list, const CStr& value);

// Remembers the controls whose stored value they could not show, until the
// user changes them: such a value is kept on OK rather than replaced by what
// the control happens to show.
class UntouchedValues {
public:
    // While the page fills its controls, what they report is the page's own
    // doing, not the user's: a single-line edit sends EN_CHANGE for the text
    // the page sets. Notifications in that time touch nothing.
    class Filling {
    public:
        explicit Filling(UntouchedValues& values) : values_(values) { values_.filling_ = true; }
        ~Filling() { values_.filling_ = false; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        UntouchedValues& values_;
    };

    void Remember(int controlId);
    // Call with every WM_COMMAND the page receives: a click, a choice or a
    // text change marks its control as touched, unless the page is filling
    // its controls.
    void NoteCommand(WPARAM wParam);
    // Call with every CC_SPINNER_CHANGE: a turn of a spinner's arrows changes
    // its edit as typing does.
    void NoteSpinnerChange(WPARAM wParam);
    bool Untouched(int controlId) const;

private:
    struct SpinnerEdit {
        int spinner;
        int edit;
    };
    void Touch(int controlId);

    std::vector<int> controls_;
    std::vector<SpinnerEdit> spinners_;
    bool filling_ = false;

    friend ISpinnerControl* LoadSpinner(HWND, int, int, const CStr&, UntouchedValues&, float);
};

// Fills the list with the string-table texts and selects the value's
// position, or position 0 when no keyword matches (remembered in `untouched`,
// when given, for a value that is set).
void LoadKeywordList(HWND page, int controlId, const KeywordList& list, const CStr& value,
                     UntouchedValues* untouched);
// A list of "true" and "false" (and the empty keyword): every word the
// export reads as a yes or a no ("yes", "1", "No", ...) selects that choice;
// a word other than the list's own spelling is remembered in `untouched`, so
// that OK keeps it as stored until the user picks another choice.
void LoadYesNoList(HWND page, int controlId, const KeywordList& list, const CStr& value, UntouchedValues& untouched);
// The keyword at the selected position. Without a selection, or for a value
// the list could not show and the user did not touch, the value stays.
void SaveKeywordList(HWND page, int controlId, const KeywordList& list, CStr& value,
                     const UntouchedValues& untouched);

// Checked when `ParseBool` gives true, or, for a box that defaults to on,
// when the value is empty.
void LoadCheck(HWND page, int controlId, const CStr& value, bool defaultOn);
// "true" or "false".
void SaveCheck(HWND page, int controlId, CStr& value);

void LoadText(HWND page, int controlId, const CStr& value);
// The edit's whole text, untrimmed.
void SaveText(HWND page, int controlId, CStr& value);

// A spinner in world units from `minimum` to 100000, step 0.1, starting at
// the value read as a number; null when the page has no such spinner. The
// spinner shows what it can of the value (a distance beyond its range at its
// end, a text that is no number as 0), so the value is remembered as
// untouched: it stays as stored until the user types or turns the spinner.
ISpinnerControl* LoadSpinner(HWND page, int spinnerId, int editId, const CStr& value, UntouchedValues& untouched,
                             float minimum = 0.0f);
// What OK stores of the spinner: the stored value while the user has not
// changed it, else the spinner's value with six significant digits.
CStr SpinnerText(ISpinnerControl* spinner, int editId, const CStr& value, const UntouchedValues& untouched);
// `value` becomes SpinnerText; nothing without a spinner.
void SaveSpinner(ISpinnerControl* spinner, int editId, CStr& value, const UntouchedValues& untouched);
void ReleaseSpinner(ISpinnerControl*& spinner);

// A colour swatch showing the colour text ("r,g,b", components 0 to 1) in
// its 8-bit channels: a component beyond 0 to 1 shows at the end it passes,
// one that is no number as 0 (SwatchColor).
// Null when the page has no such swatch.
IColorSwatch* LoadSwatch(HWND page, int swatchId, const CStr& value);
// The colour the swatch shows, as a colour text; nothing without a swatch.
void SaveSwatch(IColorSwatch* swatch, CStr& value);
void ReleaseSwatch(IColorSwatch*& swatch);

// A combo of codes: item 0 "Default" standing for `defaultCode`, then one
// item per allowed code with its display string; selects `current` among
// the allowed, else "Default".
void LoadCodeChoices(HWND page, int controlId, int defaultCode, const std::vector<int>& allowed, int current,
                     UINT (*stringId)(int));
// The code the combo's selection stands for; the label shows
// "(Default: ...)" while "Default" is chosen for a code other than 0.
int UpdateCodeChoiceLabel(HWND page, int controlId, int labelId, int defaultCode, const std::vector<int>& allowed,
                          UINT (*stringId)(int));

// A table row: which rule copies which field of the record to which control.
enum class BindingRule { CheckDefaultOff, CheckDefaultOn, Text, Keywords, YesNo };

template <class Record>
struct ControlBinding {
    BindingRule rule;
    int control;
    CStr Record::*field;
    const KeywordList* keywords;  // for BindingRule::Keywords and YesNo
};

template <class Record, std::size_t N>
void LoadBindings(HWND page, const ControlBinding<Record> (&bindings)[N], const Record& record,
                  UntouchedValues& untouched) {
    for (const ControlBinding<Record>& b : bindings) {
        const CStr& value = record.*b.field;
        switch (b.rule) {
            case BindingRule::CheckDefaultOff: LoadCheck(page, b.control, value, false); break;
            case BindingRule::CheckDefaultOn: LoadCheck(page, b.control, value, true); break;
            case BindingRule::Text: LoadText(page, b.control, value); break;
            case BindingRule::Keywords: LoadKeywordList(page, b.control, *b.keywords, value, &untouched); break;
            case BindingRule::YesNo: LoadYesNoList(page, b.control, *b.keywords, value, untouched); break;
        }
    }
}

// In table order.
template <class Record, std::size_t N>
void SaveBindings(HWND page, const ControlBinding<Record> (&bindings)[N], Record& record,
                  const UntouchedValues& untouched) {
    for (const ControlBinding<Record>& b : bindings) {
        CStr& value = record.*b.field;
        switch (b.rule) {
            case BindingRule::CheckDefaultOff:
            case BindingRule::CheckDefaultOn: SaveCheck(page, b.control, value); break;
            case BindingRule::Text: SaveText(page, b.control, value); break;
            case BindingRule::Keywords:
            case BindingRule::YesNo: SaveKeywordList(page, b.control, *b.keywords, value, untouched); break;
        }
    }
}

}  // namespace Tavrel
