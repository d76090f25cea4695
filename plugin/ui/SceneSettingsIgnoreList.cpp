/*
 * Loads and saves an ignore list shown as an "all" and a "some" radio over a names edit with one
 * name per line. An empty or true flag selects "some". Saving writes a false flag with no names
 * for "all", or an empty flag with each trimmed, non-empty line paired with false for "some".
 */
#include "SceneSettingsTabPages.h"

#include "text_helpers.h"
#include "vocabulary.h"

namespace Tavrel {

void LoadIgnoreList(HWND page, const IgnoreListControls& controls, const CStr& flag, const StringPairList& names) {
    const bool some = flag.isNull() || ParseBool(flag);
    CheckRadioButton(page, controls.allRadio, controls.someRadio, some ? controls.someRadio : controls.allRadio);
    CStr lines;
    AppendFirstsAsLines(names, lines);
    DialogBase::SetItemText(page, controls.namesEdit, lines);
}

void SaveIgnoreList(HWND page, const IgnoreListControls& controls, CStr& flag, StringPairList& names) {
    flag = CStr();
    names.clear();
    if (IsDlgButtonChecked(page, controls.allRadio) == BST_CHECKED) {
        flag = Word::kFalse;
        return;
    }
    // With neither radio checked, both the flag and the names stay empty.
    if (IsDlgButtonChecked(page, controls.someRadio) != BST_CHECKED) return;
    CStr text;
    DialogBase::GetItemText(page, controls.namesEdit, text);
    // The flag stays empty: its default (export the others) applies.
    for (const CStr& part : SplitToList(text, '\n')) {
        CStr name = Trimmed(part);
        // Blank and whitespace-only lines are dropped.
        if (!name.isNull()) names.push_back(StringPair{name, Word::kFalse});
    }
}

}  // namespace Tavrel
