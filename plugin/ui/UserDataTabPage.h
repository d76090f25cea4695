// The "User Data" page of both settings dialogs: the identifier, reference
// and free user data that the scene and object settings records share.
#pragma once

#include "DialogBase.h"
#include "common_settings.h"

namespace Tavrel {

class UserDataTabPage : public DialogBase {
public:
    explicit UserDataTabPage(UserDataSettings& settings) : settings(&settings) {}
    void Attach(HWND page) override;
    void SaveControls() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    UserDataSettings* settings;
};

}  // namespace Tavrel
