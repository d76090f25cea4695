// The host's custom controls: spinners with their edit fields, colour
// swatches, custom buttons and custom edits. They are windows of the host's
// own classes, which InitCustomControls registers; a dialog reaches one
// through an interface object (GetISpinner, ...) that it must release again
// (ReleaseISpinner, ...). The control's value lives in its window, so an
// interface object may come and go while the control keeps its state.
#pragma once

#include "point3.h"
#include "windows.h"

// Registers the control classes; later calls only count.
void InitCustomControls(HINSTANCE module);

#define SPINNERWINDOWCLASS "SpinnerControl"
#define COLORSWATCHWINDOWCLASS "ColorSwatch"
#define CUSTBUTTONWINDOWCLASS "CustButton"
#define CUSTEDITWINDOWCLASS "CustEdit"

// What the controls tell their parent. The first parameter carries the
// control id in its low word; the second the control's window.
enum : UINT {
    CC_SPINNER_CHANGE = 1624,      // the value changed; high word non-zero while a drag goes on
    CC_SPINNER_BUTTONDOWN = 1625,
    CC_SPINNER_BUTTONUP = 1626,    // high word non-zero: the change was confirmed
    CC_COLOR_CHANGE = 1627,        // high word non-zero: the final colour
    CC_COLOR_SEL = 1628,
    CC_COLOR_DROP = 1629,
    CC_COLOR_BUTTONDOWN = 1630,
    CC_COLOR_BUTTONUP = 1631,      // high word non-zero: the colour was accepted
    WM_CUSTEDIT_ENTER = 1709,      // a value was entered into a custom edit
};

enum EditSpinnerType {
    EDITTYPE_INT = 1,
    EDITTYPE_FLOAT = 2,
    EDITTYPE_UNIVERSE = 3,
    EDITTYPE_POS_INT = 4,
    EDITTYPE_POS_FLOAT = 5,
    EDITTYPE_POS_UNIVERSE = 6,
};

enum CustButType {
    CBT_PUSH = 0,
    CBT_CHECK = 1,
};

class ICustomControl {
public:
    explicit ICustomControl(HWND window) : window_(window) {}
    virtual ~ICustomControl() = default;
    HWND GetHwnd() const { return window_; }
    void Enable(BOOL enable = TRUE) { EnableWindow(window_, enable); }
    void Disable() { EnableWindow(window_, FALSE); }
    BOOL IsEnabled() const { return IsWindowEnabled(window_); }

private:
    HWND window_;
};

class ISpinnerControl : public ICustomControl {
public:
    using ICustomControl::ICustomControl;
    float GetFVal();
    int GetIVal();
    // Values beyond the limits are held at the nearest limit. With `notify`
    // the parent hears CC_SPINNER_CHANGE.
    void SetValue(float value, int notify);
    void SetValue(int value, int notify);
    // With `limitCurrentValue` the current value is brought within them.
    void SetLimits(float minimum, float maximum, int limitCurrentValue = TRUE);
    void SetLimits(int minimum, int maximum, int limitCurrentValue = TRUE);
    void SetScale(float scale);
    // The edit field that shows the value; a value typed into it and
    // committed (the field loses the focus) becomes the spinner's.
    void LinkToEdit(HWND edit, EditSpinnerType type);
    void SetResetValue(float value);
    void SetIndeterminate(BOOL on = TRUE);
    BOOL IsIndeterminate();
};

class IColorSwatch : public ICustomControl {
public:
    using ICustomControl::ICustomControl;
    COLORREF GetColor();
    // Returns the previous colour; with `notify` the parent hears CC_COLOR_CHANGE.
    COLORREF SetColor(COLORREF color, int notify = FALSE);
    AColor GetAColor();
    void SetAColor(const AColor& color, int notify = FALSE);
    void SetModal() {}
};

class ICustButton : public ICustomControl {
public:
    using ICustomControl::ICustomControl;
    void SetText(const char* text) { SetWindowTextA(GetHwnd(), text); }
    void GetText(char* buffer, int bufferMax) { GetWindowTextA(GetHwnd(), buffer, bufferMax); }
    void SetType(CustButType type);
    void SetCheck(BOOL checked);
    BOOL IsChecked();
    void SetTooltip(BOOL on, const char* text);
};

class ICustEdit : public ICustomControl {
public:
    using ICustomControl::ICustomControl;
    void GetText(char* buffer, int bufferMax) { GetWindowTextA(GetHwnd(), buffer, bufferMax); }
    void SetText(const char* text) { SetWindowTextA(GetHwnd(), text); }
    void SetText(int value);
    void SetText(float value, int precision = 3);
    int GetInt(BOOL* valid = nullptr);
    float GetFloat(BOOL* valid = nullptr);
    void SetReadOnly(BOOL on) { SendMessageA(GetHwnd(), EM_SETREADONLY, on, 0); }
};

// Null for a window that is not a control of that class.
ISpinnerControl* GetISpinner(HWND control);
void ReleaseISpinner(ISpinnerControl* spinner);
IColorSwatch* GetIColorSwatch(HWND control);
IColorSwatch* GetIColorSwatch(HWND control, COLORREF color, const char* name);
void ReleaseIColorSwatch(IColorSwatch* swatch);
ICustButton* GetICustButton(HWND control);
void ReleaseICustButton(ICustButton* button);
ICustEdit* GetICustEdit(HWND control);
void ReleaseICustEdit(ICustEdit* edit);

// A spinner of `dialog` linked to its edit field, with its limits and value.
ISpinnerControl* SetupIntSpinner(HWND dialog, int spinnerId, int editId, int minimum, int maximum, int value);
ISpinnerControl* SetupFloatSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum, float value,
                                   float scale = 0.1f);
// In the host's world units (which the stand-in shows as they are).
ISpinnerControl* SetupUniverseSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum, float value,
                                      float scale = 0.1f);

// Centres `window` on `parent`, or on the stand-in's screen (1920 by 1080)
// when there is no parent window.
void CenterWindow(HWND window, HWND parent);

namespace HostStandIn {
int CustomControlsInitCount();
HINSTANCE CustomControlsModule();
// Interface objects handed out and not yet released.
int LiveCustomControls();
}  // namespace HostStandIn
