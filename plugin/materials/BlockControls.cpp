/*
 * Binds the dialog controls listed in a BlockControlTable to parameters of a block. Init makes one
 * handle per swatch and spinner row, in table order, so swatches_[i] and spinners_[i] pair with
 * the table's row i. Load copies the block into every control, and each Write method copies one
 * changed control back. Load does nothing until Init has stored the rollup. Release returns the
 * handles and empties both lists. The table is held by reference, so it must outlive the object.
 */
#include "BlockControls.h"

#include "TavrelParamDlg.h"
#include "swatch_color.h"

namespace Tavrel {

void BlockControls::Init(HWND rollup) {
    rollup_ = rollup;
    // A null handle still takes its slot, which keeps the indices aligned with the table; the
    // later loops skip null slots.
    for (const SwatchControl& s : table_.swatches) swatches_.push_back(GetIColorSwatch(GetDlgItem(rollup, s.id)));
    // Integer spinners truncate the float limits and start value toward zero, so a maximum of 2.7
    // becomes 2, and their step is not used.
    for (const SpinnerControl& s : table_.spinners)
        spinners_.push_back(s.integer ? SetupIntSpinner(rollup, s.spinner, s.edit, static_cast<int>(s.minimum),
                                                        static_cast<int>(s.maximum), static_cast<int>(s.initial))
                                      : SetupFloatSpinner(rollup, s.spinner, s.edit, s.minimum, s.maximum, s.initial,
                                                          s.step));
    // Each combo gets its option list's texts in list order, so a combo position equals the
    // option's position in the list.
    for (const ComboControl& c : table_.combos) {
        const OptionList& list = OptionsOf(c.list);
        FillCombo(rollup, c.id, list.texts, list.count);
    }
}

void BlockControls::Release() {
    for (IColorSwatch* s : swatches_) ReleaseIColorSwatch(s);
    for (ISpinnerControl* s : spinners_) ReleaseISpinner(s);
    swatches_.clear();
    spinners_.clear();
}

void BlockControls::Load(IParamBlock& block) {
    if (!rollup_) return;
    for (size_t i = 0; i < swatches_.size(); ++i)
        if (swatches_[i]) swatches_[i]->SetColor(SwatchColor(block.GetColor(table_.swatches[i].parameter, 0)));
    for (size_t i = 0; i < spinners_.size(); ++i) {
        if (!spinners_[i]) continue;
        const SpinnerControl& s = table_.spinners[i];
        if (s.integer) spinners_[i]->SetValue(block.GetInt(s.parameter, 0), FALSE);
        else spinners_[i]->SetValue(block.GetFloat(s.parameter, 0), FALSE);
    }
    // The parameter's value is used directly as the selection index.
    for (const ComboControl& c : table_.combos)
        SendDlgItemMessageA(rollup_, c.id, CB_SETCURSEL, static_cast<WPARAM>(block.GetInt(c.parameter, 0)), 0);
    for (const CheckControl& c : table_.checks)
        CheckDlgButton(rollup_, c.id, block.GetInt(c.parameter, 0) ? BST_CHECKED : BST_UNCHECKED);
}

bool BlockControls::WriteCombo(IParamBlock& block, int id) {
    for (const ComboControl& c : table_.combos)
        if (c.id == id) {
            // CB_GETCURSEL gives -1 when nothing is selected, and that value is stored as it is.
            LRESULT selection = SendDlgItemMessageA(rollup_, id, CB_GETCURSEL, 0, 0);
            block.SetValue(c.parameter, 0, static_cast<int>(selection));
            return true;
        }
    return false;
}

bool BlockControls::WriteCheck(IParamBlock& block, int id) {
    for (const CheckControl& c : table_.checks)
        if (c.id == id) {
            block.SetValue(c.parameter, 0, IsDlgButtonChecked(rollup_, id) == BST_CHECKED ? 1 : 0);
            return true;
        }
    return false;
}

bool BlockControls::WriteSpinner(IParamBlock& block, int spinnerId) {
    for (size_t i = 0; i < spinners_.size(); ++i) {
        const SpinnerControl& s = table_.spinners[i];
        // The row is matched by the spinner's id, not by its edit box's id.
        if (s.spinner != spinnerId || !spinners_[i]) continue;
        if (s.integer) block.SetValue(s.parameter, 0, spinners_[i]->GetIVal());
        else block.SetValue(s.parameter, 0, spinners_[i]->GetFVal());
        return true;
    }
    return false;
}

bool BlockControls::WriteSwatch(IParamBlock& block, int swatchId) {
    for (size_t i = 0; i < swatches_.size(); ++i)
        if (table_.swatches[i].id == swatchId && swatches_[i]) {
            block.SetValue(table_.swatches[i].parameter, 0, Color(static_cast<DWORD>(swatches_[i]->GetColor())));
            return true;
        }
    return false;
}

}  // namespace Tavrel
