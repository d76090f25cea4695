#include "UserDataTabPage.h"

#include "DialogControlRules.h"
#include "dialog_ids.h"
#include "vocabulary.h"

namespace Tavrel {

void UserDataTabPage::Attach(HWND page) {
    DialogBase::Attach(page);
    LoadText(page, IDC_USER_DATA_ID, settings->id);
    LoadText(page, IDC_USER_DATA_REFERENCE, settings->userDataReference);
    LoadText(page, IDC_USER_DATA_TEXT, settings->userData);
    LoadCheck(page, IDC_USER_DATA_CDATA, settings->isUserDataCDATA, true);
}

void UserDataTabPage::SaveControls() {
    // The marker is set even without user data; the settings text carries
    // the user-data lines only when both are set.
    settings->userDataMarker = Text::kUserDataMarker;
    SaveCheck(window, IDC_USER_DATA_CDATA, settings->isUserDataCDATA);
    SaveText(window, IDC_USER_DATA_ID, settings->id);
    SaveText(window, IDC_USER_DATA_REFERENCE, settings->userDataReference);
    SaveText(window, IDC_USER_DATA_TEXT, settings->userData);
}

INT_PTR UserDataTabPage::HandleMessage(UINT message, WPARAM, LPARAM, bool& handled) {
    // A close request does not close a page.
    if (message == WM_CLOSE) handled = true;
    return 0;
}

}  // namespace Tavrel
