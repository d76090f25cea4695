// The material editor's side of parameter dialogs: the dialog a material or
// map makes for the editor (ParamDlg), the editor's parameter interface
// (rollup pages, scroll position, time), the messages a map button sends the
// editor, and the drag-and-drop manager that lets maps be dragged between
// the buttons of a dialog.
#pragma once

#include <string>
#include <vector>

#include "mtl.h"
#include "windows.h"

// Posted to the material editor window: wParam the sub-map or sub-material
// index, lParam the object whose slot it is.
constexpr UINT WM_SUBMTL_BUTTON = 0x4401;
constexpr UINT WM_TEXMAP_BUTTON = 0x4402;

// Rollup page options.
constexpr DWORD APPENDROLL_CLOSED = 0x0001;

class ParamDlg {
public:
    virtual ~ParamDlg() = default;
    virtual Class_ID ClassID() = 0;
    virtual void SetThing(ReferenceTarget* m) = 0;
    virtual ReferenceTarget* GetThing() = 0;
    virtual void SetTime(TimeValue t) = 0;
    virtual void ReloadDialog() = 0;
    virtual void DeleteThis() = 0;
    virtual void ActivateDlg(BOOL onOff) = 0;
    virtual int FindSubTexFromHWND(HWND /*hwnd*/) { return -1; }
    virtual int FindSubMtlFromHWND(HWND /*hwnd*/) { return -1; }
    virtual INT_PTR Execute(int /*cmd*/, ULONG_PTR /*arg1*/ = 0, ULONG_PTR /*arg2*/ = 0, ULONG_PTR /*arg3*/ = 0) {
        return 0;
    }
};

class IMtlParams {
public:
    virtual ~IMtlParams() = default;
    virtual TimeValue GetTime() = 0;
    // A rollup page from the module's template: a child dialog of the
    // editor whose procedure receives `param` with WM_INITDIALOG.
    virtual HWND AddRollupPage(HINSTANCE instance, LPCSTR dlgTemplate, DLGPROC proc, LPCSTR title, LPARAM param = 0,
                               DWORD flags = 0, int category = 4000) = 0;
    virtual void DeleteRollupPage(HWND page) = 0;
    virtual int IsRollupPanelOpen(HWND page) = 0;
    virtual int GetRollupScrollPos() = 0;
    virtual void SetRollupScrollPos(int pos) = 0;
};

// Lets maps be dragged between the map buttons of a dialog: a drop on a
// button puts the dragged map into the slot that the dialog finds for it.
class DADMgr {
public:
    virtual ~DADMgr() = default;
    // The map a button shows (what a drag from it carries).
    virtual ReferenceTarget* GetInstance(HWND from) = 0;
    // Whether `dropThis` may be dropped on `onto`.
    virtual BOOL OkToDrop(ReferenceTarget* dropThis, HWND onto) = 0;
    virtual void Drop(ReferenceTarget* dropThis, HWND onto) = 0;
};

class TexDADMgr : public DADMgr {
public:
    explicit TexDADMgr(ParamDlg* dlg = nullptr) : dlg_(dlg) {}
    void Init(ParamDlg* dlg) { dlg_ = dlg; }
    ReferenceTarget* GetInstance(HWND from) override;
    BOOL OkToDrop(ReferenceTarget* dropThis, HWND onto) override;
    void Drop(ReferenceTarget* dropThis, HWND onto) override;

private:
    ParamDlg* dlg_;
};

// The drag-and-drop manager of a custom button (null for none).
class ICustButton;
void SetButtonDADMgr(HWND button, DADMgr* mgr);
DADMgr* GetButtonDADMgr(HWND button);

namespace HostStandIn {

// A user's drag of the map shown by button `from` onto button `onto`; false
// when either button has no manager or the drop is refused.
bool DragMap(HWND from, HWND onto);
// A user's drag of a spinner to `value`: button down, the change, and the
// button up confirmed (or, with `confirm` false, cancelled by a right click).
void DragSpinner(HWND spinner, float value, bool confirm = true);

// The host's material editor: a window whose rollup pages are the dialogs'
// rollups, and the parameter interface over it. It records what the map
// buttons post to it.
class MaterialEditor : public IMtlParams {
public:
    MaterialEditor();
    ~MaterialEditor() override;
    HWND Window() const { return window_; }

    TimeValue GetTime() override { return time; }
    HWND AddRollupPage(HINSTANCE instance, LPCSTR dlgTemplate, DLGPROC proc, LPCSTR title, LPARAM param = 0,
                       DWORD flags = 0, int category = 4000) override;
    void DeleteRollupPage(HWND page) override;
    int IsRollupPanelOpen(HWND page) override;
    int GetRollupScrollPos() override { return scrollPos; }
    void SetRollupScrollPos(int pos) override { scrollPos = pos; }

    // The editor's user: opening and closing a page, the time slider.
    struct Page {
        HWND window;
        std::string title;
        DWORD flags;
        int category;
        bool open;
    };
    const std::vector<Page>& Pages() const { return pages_; }
    void SetPageOpen(HWND page, bool open);
    struct Posted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const std::vector<Posted>& PostedMessages() const { return posted_; }

    TimeValue time = 0;
    int scrollPos = 0;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_;
    std::vector<Page> pages_;
    std::vector<Posted> posted_;
};

}  // namespace HostStandIn
