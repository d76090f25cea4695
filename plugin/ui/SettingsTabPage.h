// What every page of the two settings dialogs (but the user data page) has:
// the record it edits, filled in when the page is bound to its window, and
// the controls whose stored value it could not show until the user changes
// them.
#pragma once

#include "DialogBase.h"
#include "DialogControlRules.h"

namespace Tavrel {

template <class Settings>
class SettingsTabPage : public DialogBase {
public:
    explicit SettingsTabPage(Settings& settings) : settings(&settings) {}
    void Attach(HWND page) override {
        DialogBase::Attach(page);
        UntouchedValues::Filling filling(untouched);
        LoadControls();
    }
    // The pages handle no message; they only note what the user changed.
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM, bool&) override {
        if (message == WM_COMMAND) untouched.NoteCommand(wParam);
        if (message == CC_SPINNER_CHANGE) untouched.NoteSpinnerChange(wParam);
        return 0;
    }

    Settings* settings;

protected:
    virtual void LoadControls() = 0;
    UntouchedValues untouched;
};

}  // namespace Tavrel
