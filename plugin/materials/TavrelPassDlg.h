// The pass's two rollups: its parameters with the texture-unit rows, and its
// shader switches.
#pragma once

#include "BlockControls.h"
#include "TavrelParamDlg.h"
#include "TavrelPass.h"

namespace Tavrel {

class TavrelPassDlg : public TavrelObjectDlg<TavrelPass, TavrelPassDlg> {
public:
    static constexpr int kRows = 4;

    TavrelPassDlg(HWND hwMtlEdit, IMtlParams* imp, TavrelPass* pass);
    int FindSubTexFromHWND(HWND hwnd) override;
    void RefreshRow(int row);
    void Repaint();

    HWND parametersRollup = nullptr;
    HWND shaderRollup = nullptr;
    ICustButton* unitButtons[kRows] = {};
    int paintCount = 0;

protected:
    void LoadControls() override;
    INT_PTR OnInitDialog(HWND rollup) override;
    INT_PTR OnCommand(HWND rollup, int id, int code, HWND control) override;
    void OnSpinnerChange(HWND rollup, int id, HWND spinner) override;
    void OnColorChange(HWND rollup, int id, HWND swatch) override;
    // The third repaint of the dialog's life reloads it.
    void OnPaint() override;
    void ReleaseControls() override;

private:
    BlockControls controls_;
};

}  // namespace Tavrel
