// The material's rollup: its four flag boxes, four technique rows (distance
// spinner, technique button, on/off box) and the viewport material button.
#pragma once

#include "TavrelMaterial.h"
#include "TavrelParamDlg.h"
#include "custcont.h"

namespace Tavrel {

class TavrelMaterialDlg : public TavrelObjectDlg<TavrelMaterial, TavrelMaterialDlg> {
public:
    static constexpr int kRows = 4;

    TavrelMaterialDlg(HWND hwMtlEdit, IMtlParams* imp, TavrelMaterial* material);

    int FindSubTexFromHWND(HWND hwnd) override;
    int FindSubMtlFromHWND(HWND hwnd) override;

    // Row r shows entry firstRow + r; rows outside 0..3 are left alone.
    void RefreshRow(int row);
    void ShowViewportMaterial(Mtl* material);

    HWND rollup = nullptr;
    ISpinnerControl* distanceSpinners[16] = {};
    ICustButton* techniqueButtons[16] = {};
    ICustButton* viewportButton = nullptr;
    int firstRow = 0;

protected:
    void LoadControls() override;
    INT_PTR OnInitDialog(HWND rollup) override;
    INT_PTR OnCommand(HWND rollup, int id, int code, HWND control) override;
    void OnSpinnerChange(HWND rollup, int id, HWND spinner) override;
    void ReleaseControls() override;
};

}  // namespace Tavrel
