#include "ObjectSettingsTabPages.h"

namespace Tavrel {

INT_PTR ObjectSettingsTabPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // A close request does not close a page.
    if (message == WM_CLOSE) handled = true;
    return SettingsTabPage::HandleMessage(message, wParam, lParam, handled);
}

}  // namespace Tavrel
