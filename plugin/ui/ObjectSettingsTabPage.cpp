#include "ObjectSettingsTabPages.h"

namespace Tavrel {

void ObjectSettingsTabPage::Attach(HWND page) {
    DialogBase::Attach(page);
    LoadControls();
}

INT_PTR ObjectSettingsTabPage::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message == WM_COMMAND) untouched.NoteCommand(wParam);
    // A close request does not close a page.
    if (message == WM_CLOSE) handled = true;
    return 0;
}

}  // namespace Tavrel
