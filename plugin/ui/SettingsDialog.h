// The base of the two tabbed settings dialogs: their pages are added to one
// tab control and filled on WM_INITDIALOG, switched by their tabs, saved on OK
// and release their controls on WM_DESTROY; Cancel ends the dialog and saves
// nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "DialogBase.h"
#include "TabControl.h"

namespace Tavrel {

// A derived dialog holds its page objects and clears `tabControl` in its own
// destructor, while they still live: a page window still there is bound to
// its page object.
class SettingsDialog : public DialogBase {
public:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    TabControl tabControl;
    std::vector<DialogBase*> pages;  // in page order, filled by the dialog's constructor

protected:
    explicit SettingsDialog(int tabsControlId) : tabsControlId(tabsControlId) {}
    // What the dialog adds to its caption when it opens; nothing by default.
    virtual void ExtendCaption() {}
    // Creates the window of page `index` in `tabControl`, with or without a tab.
    virtual HWND AddPageWindow(std::size_t index) = 0;
    // Whether OK saves page `index`; only the pages it saves are checked.
    virtual bool SavesPage(std::size_t /*index*/) const { return true; }
    // OK: copies the pages into the record, then clears its defaults.
    virtual void SaveSettings() = 0;

private:
    void BindTabs();

    const int tabsControlId;
};

}  // namespace Tavrel
