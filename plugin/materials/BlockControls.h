// The controls of a rollup that edit a parameter block: colour swatches,
// spinners, option combos and check boxes, each bound to one parameter. One
// table per dialog; values pass at time 0, colours as packed 8-bit RGB.
#pragma once

#include <vector>

#include "OptionLists.h"
#include "custcont.h"
#include "iparamb.h"

namespace Tavrel {

struct SwatchControl {
    int id;
    int parameter;
};
struct SpinnerControl {
    int edit, spinner, parameter;
    bool integer;
    float minimum, maximum, initial, step;
};
struct ComboControl {
    int id, parameter;
    Options list;
};
struct CheckControl {
    int id, parameter;
};

struct BlockControlTable {
    std::vector<SwatchControl> swatches;
    std::vector<SpinnerControl> spinners;
    std::vector<ComboControl> combos;
    std::vector<CheckControl> checks;
};

class BlockControls {
public:
    explicit BlockControls(const BlockControlTable& table) : table_(table) {}
    // Obtains the swatches, sets up the spinners and fills the combos.
    void Init(HWND rollup);
    void Release();
    // Every control from the block, in parameter order; spinners without
    // notification.
    void Load(IParamBlock& block);
    // The control `id` wrote its value into the block; false when `id` is
    // none of the table's controls of that kind.
    bool WriteCombo(IParamBlock& block, int id);
    bool WriteCheck(IParamBlock& block, int id);
    bool WriteSpinner(IParamBlock& block, int spinnerId);
    bool WriteSwatch(IParamBlock& block, int swatchId);
    int NumSpinners() const { return static_cast<int>(spinners_.size()); }
    int NumSwatches() const { return static_cast<int>(swatches_.size()); }

private:
    const BlockControlTable& table_;
    HWND rollup_ = nullptr;
    std::vector<IColorSwatch*> swatches_;
    std::vector<ISpinnerControl*> spinners_;
};

}  // namespace Tavrel
