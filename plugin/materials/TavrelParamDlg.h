// What the family's parameter dialogs share: their rollups in the material
// editor and the binding of each rollup window to its dialog, the host's
// dialog operations, the first-repaint reload, the undo steps of spinners and
// colour swatches, and closing (the rollups' open state and scroll position
// go back to the object).
#pragma once

#include <vector>

#include "imtledit.h"

namespace Tavrel {

class TavrelParamDlg : public ParamDlg {
public:
    TavrelParamDlg(Class_ID classId, HWND hwMtlEdit, IMtlParams* imp);

    Class_ID ClassID() override { return classId_; }
    ReferenceTarget* GetThing() override { return thing; }
    void SetThing(ReferenceTarget* m) override;
    void SetTime(TimeValue t) override;
    void ReloadDialog() override;
    void DeleteThis() override;
    void ActivateDlg(BOOL /*onOff*/) override {}
    INT_PTR Execute(int, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return 0; }

    // Adds the rollups (template, caption string) with the object's
    // rollup-open bits from bit 28 on, then its scroll position.
    void AddRollups(const std::vector<std::pair<UINT, UINT>>& rollups);
    const std::vector<HWND>& Rollups() const { return rollups_; }

    HWND hwMtlEdit;
    IMtlParams* imp;
    MtlBase* thing = nullptr;
    TexDADMgr dadMgr;
    TimeValue currentTime = 0;
    bool loaded = false;

protected:
    // The object's own side: its dialog pointer, flags and scroll position.
    virtual void Attach(MtlBase* object) = 0;
    virtual void Detach() = 0;
    virtual DWORD* ThingFlags() = 0;
    virtual int* ThingScrollPosition() = 0;
    // What the controls show of the object (SetThing, SetTime, ReloadDialog).
    virtual void LoadControls() = 0;
    // The rollup's messages after the common handling; 0 when not handled.
    virtual INT_PTR OnInitDialog(HWND /*rollup*/) { return 1; }
    virtual INT_PTR OnCommand(HWND /*rollup*/, int /*id*/, int /*code*/, HWND /*control*/) { return 0; }
    virtual void OnSpinnerChange(HWND /*rollup*/, int /*id*/, HWND /*spinner*/) {}
    virtual void OnColorChange(HWND /*rollup*/, int /*id*/, HWND /*swatch*/) {}
    // The first repaint reloads the dialog; the pass dialog counts instead.
    virtual void OnPaint();
    virtual void ReleaseControls() {}

    // Posts WM_TEXMAP_BUTTON (sub-map `slot`) or WM_SUBMTL_BUTTON.
    void PostMapButton(int slot);
    void PostMaterialButton();
    // The object brought up to the editor's time.
    void UpdateThing();
    // The button's text: the map's name, or "None".
    static void ShowMapName(ICustButton* button, MtlBase* map);
    // Map buttons by row: obtained and given the drag manager, the row of a
    // button window (-1 for none), and released.
    void InitMapButtons(HWND rollup, const int* ids, int count, ICustButton** buttons);
    static int RowOfButton(ICustButton* const* buttons, int count, HWND window);
    static void ReleaseMapButtons(ICustButton** buttons, int count);

private:
    static INT_PTR RollupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(HWND rollup, UINT message, WPARAM wParam, LPARAM lParam);

    Class_ID classId_;
    std::vector<HWND> rollups_;
};

// The dialog of one class of object (`Thing`, with its `dialog`, `flags`
// and `rollupScrollPosition`), with the object's side of the dialog.
template <class Thing, class Self>
class TavrelObjectDlg : public TavrelParamDlg {
public:
    TavrelObjectDlg(Class_ID classId, HWND hwMtlEdit, IMtlParams* imp, Thing* object)
        : TavrelParamDlg(classId, hwMtlEdit, imp) {
        thing = object;
    }

    // Made by the object's CreateParamDlg: the object is brought up to the
    // editor's time, the dialog made with its rollups and stored in it.
    static Self* Open(Thing* object, HWND hwMtlEdit, IMtlParams* imp, const std::vector<std::pair<UINT, UINT>>& rollups) {
        if (!object || !imp) return nullptr;
        Interval valid = FOREVER;
        object->Update(imp->GetTime(), valid);
        auto* dlg = new Self(hwMtlEdit, imp, object);
        dlg->AddRollups(rollups);
        object->dialog = dlg;
        return dlg;
    }

protected:
    Thing* Object() const { return dynamic_cast<Thing*>(thing); }
    void Attach(MtlBase* object) override {
        if (auto* t = dynamic_cast<Thing*>(object)) t->dialog = static_cast<Self*>(this);
    }
    void Detach() override {
        if (Thing* t = Object())
            if (t->dialog == static_cast<Self*>(this)) t->dialog = nullptr;
    }
    DWORD* ThingFlags() override { return Object() ? &Object()->flags : nullptr; }
    int* ThingScrollPosition() override { return Object() ? &Object()->rollupScrollPosition : nullptr; }
};

// Fills a combo with the texts of an option list and selects the first.
void FillCombo(HWND rollup, int id, const char* const* texts, int count);

}  // namespace Tavrel
