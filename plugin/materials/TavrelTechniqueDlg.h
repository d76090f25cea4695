// The technique's rollup: four pass rows (button and on/off box).
#pragma once

#include "TavrelParamDlg.h"
#include "TavrelRenderTexture.h"
#include "TavrelTechnique.h"
#include "custcont.h"

namespace Tavrel {

class TavrelTechniqueDlg : public TavrelObjectDlg<TavrelTechnique, TavrelTechniqueDlg> {
public:
    static constexpr int kRows = 4;

    TavrelTechniqueDlg(HWND hwMtlEdit, IMtlParams* imp, TavrelTechnique* technique);
    int FindSubTexFromHWND(HWND hwnd) override;
    void RefreshRow(int row);

    HWND rollup = nullptr;
    ICustButton* passButtons[kRows] = {};

protected:
    void LoadControls() override;
    INT_PTR OnInitDialog(HWND rollup) override;
    INT_PTR OnCommand(HWND rollup, int id, int code, HWND control) override;
    void ReleaseControls() override;
};

// The render texture's rollup: laid out, with nothing to edit.
class TavrelRenderTextureDlg : public TavrelObjectDlg<TavrelRenderTexture, TavrelRenderTextureDlg> {
public:
    TavrelRenderTextureDlg(HWND hwMtlEdit, IMtlParams* imp, TavrelRenderTexture* map);
    // Its reload only updates the map.
    void SetTime(TimeValue t) override;

protected:
    void LoadControls() override {}
    INT_PTR OnCommand(HWND, int, int, HWND) override { return 1; }
};

}  // namespace Tavrel
