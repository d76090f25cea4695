// The texture unit's rollup: its bitmap, render-to-texture map and frames,
// and its parameters.
#pragma once

#include "BlockControls.h"
#include "TavrelParamDlg.h"
#include "TavrelTextureUnit.h"
#include "bitmap.h"

namespace Tavrel {

// The class passes itself as the second template argument, so the base's Open returns a
// TavrelTextureUnitDlg and LoadControls can be overridden here.
class TavrelTextureUnitDlg : public TavrelObjectDlg<TavrelTextureUnit, TavrelTextureUnitDlg> {
public:
    TavrelTextureUnitDlg(HWND hwMtlEdit, IMtlParams* imp, TavrelTextureUnit* unit);
    int FindSubTexFromHWND(HWND hwnd) override;
    void ShowRenderTexture();
    void Repaint();

    // This stays null until OnInitDialog; each method that touches controls returns early while it
    // is null.
    HWND rollup = nullptr;
    // The dialog owns this bitmap; it is deleted before each new view and in ReleaseControls.
    Bitmap* viewedBitmap = nullptr;

protected:
    void LoadControls() override;
    INT_PTR OnInitDialog(HWND rollup) override;
    INT_PTR OnCommand(HWND rollup, int id, int code, HWND control) override;
    void OnSpinnerChange(HWND rollup, int id, HWND spinner) override;
    void OnColorChange(HWND rollup, int id, HWND swatch) override;
    void ReleaseControls() override;

private:
    void ViewBitmap();
    BlockControls controls_;
};

}  // namespace Tavrel
