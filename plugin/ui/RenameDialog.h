// The small modal dialog "Rename" that asks for a From and a To text, and
// refuses to close with OK until both are filled in.
#pragma once

#include "DialogBase.h"

namespace Tavrel {

class RenameDialog : public DialogBase {
public:
    // 1 after a valid OK, 0 after Cancel; a null parent is the host's main window.
    int Show(HWND parent);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    CStr caption;  // empty: the template's caption stays
    CStr from;
    CStr to;
};

}  // namespace Tavrel
