/*
 * Implements the host's spinner, colour swatch, custom button and custom edit as window classes,
 * registered on the first InitCustomControls call, whose procedures keep per-window state in a
 * window property. The state is made on WM_CREATE and freed on WM_NCDESTROY. The interface objects
 * handed out by the Get functions hold only a window handle and reach that state through stateOf,
 * so a wrapper on the wrong kind of window does nothing. A spinner linked to an edit field
 * subclasses it, commits typed text when the field loses focus, and notifies parents through
 * WM_COMMAND-style messages. Module-level counters track initialisation and live wrappers for the
 * HostStandIn accessors.
 */
#include "custcont.h"

#include "commdlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Counts every InitCustomControls call; only the first registers the classes.
int initCount = 0;
HINSTANCE lastModule = nullptr;
// Goes up with each wrapper handed out and down with each release; a leak shows as a nonzero
// count.
int liveControls = 0;

// Each control keeps its state in a property of its window, made on
// WM_CREATE and freed on WM_NCDESTROY.
constexpr const char* kStateProperty = "HostControlState";

struct HostControlState {
    // The virtual destructor makes the base polymorphic, so dynamic_cast in stateOf works and
    // deleting through the base frees the derived state.
    virtual ~HostControlState() = default;
};

struct SpinnerState : HostControlState {
    float value = 0;
    // The wide default limits mean values set before SetLimits are practically unclamped.
    float minimum = -1e30f;
    float maximum = 1e30f;
    float scale = 0.1f;
    float resetValue = 0;
    bool integer = false;
    // While set, the linked field shows empty text instead of the value.
    bool indeterminate = false;
    // The edit field this spinner writes to; it is null until LinkToEdit.
    HWND edit = nullptr;
};

struct SwatchState : HostControlState {
    COLORREF color = 0;
    float alpha = 1;
    // Filled by the GetIColorSwatch overload that takes a name.
    std::string name;
};

struct ButtonState : HostControlState {
    CustButType type = CBT_PUSH;
    bool checked = false;
    std::string tooltip;
};

// The state of the control when it is of the class that keeps `State`.
template <class State>
State* stateOf(HWND window) {
    // The result is null when the window has no property or holds another control's state, for
    // example a spinner wrapper on a swatch window.
    return dynamic_cast<State*>(static_cast<HostControlState*>(GetPropA(window, kStateProperty)));
}

template <class State>
LRESULT keepState(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning 0 from WM_CREATE lets window creation go on.
    if (message == WM_CREATE) {
        SetPropA(window, kStateProperty, static_cast<HostControlState*>(new State));
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets, so no later message can reach the freed
        // state.
        delete static_cast<HostControlState*>(RemovePropA(window, kStateProperty));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The control id goes in the low word and the code in the high word of wParam, and the control's
// handle goes in lParam.
void notifyParent(HWND control, UINT message, WORD high) {
    SendMessageA(GetParent(control), message, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), high),
                 reinterpret_cast<LPARAM>(control));
}

// ---- spinners and the edit fields linked to them --------------------------------

constexpr const char* kLinkedSpinner = "HostLinkedSpinner";
// The edit's original window procedure, which every message is chained to.
constexpr const char* kLinkedPrevious = "HostLinkedPreviousProc";
// Non-null while the field holds text that was set by something other than the spinner.
constexpr const char* kLinkedDirty = "HostLinkedDirty";
// Set while the spinner itself writes its value into the field.
bool spinnerWriting = false;

// An integer spinner prints the value rounded half away from zero (2.5 prints "3"); otherwise %g
// gives, for example, "0.5" or "1e-05".
std::string formatValue(const SpinnerState& state) {
    char text[64];
    if (state.integer)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(state.value)));
    else
        std::snprintf(text, sizeof text, "%g", state.value);
    return text;
}

void showValue(HWND spinner) {
    SpinnerState* state = stateOf<SpinnerState>(spinner);
    if (!state || !IsWindow(state->edit)) return;
    // The flag keeps linkedEditProc from marking this write as dirty; the dirty mark is then
    // cleared explicitly, so the field counts as in sync.
    spinnerWriting = true;
    SetWindowTextA(state->edit, state->indeterminate ? "" : formatValue(*state).c_str());
    spinnerWriting = false;
    SetPropA(state->edit, kLinkedDirty, nullptr);
}

float clampValue(const SpinnerState& state, float value) {
    // std::clamp needs minimum <= maximum, which SetLimits keeps. For limits 0..10 with integer
    // on, 12.7 becomes 10 and 3.5 becomes 4.
    value = std::clamp(value, state.minimum, state.maximum);
    return state.integer ? std::round(value) : value;
}

// A value typed into the field counts once the field loses the focus, as
// when the user presses Enter or moves on: the spinner takes it within its
// limits and tells its parent; a text that is no number is replaced by the
// spinner's value again.
void commitTypedValue(HWND edit) {
    // An edit that was never linked has no spinner, so stateOf finds no state and nothing happens.
    HWND spinner = static_cast<HWND>(GetPropA(edit, kLinkedSpinner));
    SpinnerState* state = stateOf<SpinnerState>(spinner);
    if (!state) return;
    char text[128] = {};
    GetWindowTextA(edit, text, sizeof text);
    char* end = nullptr;
    float typed = std::strtof(text, &end);
    // strtof reads a leading number, so "12abc" counts as 12, while "abc" or an empty field leaves
    // end at text and counts as no number.
    const bool number = end != text;
    if (number) {
        state->value = clampValue(*state, typed);
        state->indeterminate = false;
    }
    // In both cases the field is rewritten with the spinner's (possibly clamped) value and its
    // dirty mark is cleared.
    showValue(spinner);
    if (!number) return;
    notifyParent(spinner, CC_SPINNER_CHANGE, 0);
    // After the spinner's parent hears the change, the edit's parent gets WM_CUSTEDIT_ENTER with
    // the edit's id and handle.
    SendMessageA(GetParent(edit), WM_CUSTEDIT_ENTER, static_cast<WPARAM>(GetDlgCtrlID(edit)),
                 reinterpret_cast<LPARAM>(edit));
}

LRESULT linkedEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(edit, kLinkedPrevious));
    switch (message) {
        case WM_SETTEXT:
            // Only a WM_SETTEXT that does not come from showValue marks the field dirty.
            if (!spinnerWriting) SetPropA(edit, kLinkedDirty, edit);
            break;
        case WM_KILLFOCUS:
            // The commit runs before the original procedure sees the focus loss.
            if (GetPropA(edit, kLinkedDirty)) commitTypedValue(edit);
            break;
        case WM_NCDESTROY:
            RemovePropA(edit, kLinkedSpinner);
            RemovePropA(edit, kLinkedPrevious);
            RemovePropA(edit, kLinkedDirty);
            // The properties are dropped and the original procedure restored first, and the
            // message is then still passed on, so the edit does its own cleanup.
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            break;
        default: break;
    }
    return CallWindowProcA(previous, edit, message, wParam, lParam);
}

LRESULT spinnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A spinner window only keeps its state; all other messages get default handling.
    return keepState<SpinnerState>(window, message, wParam, lParam);
}

// ---- colour swatches --------------------------------------------------------

// A click opens the host's colour picker on the swatch's colour; a colour
// picked there becomes the swatch's, and the parent hears the button press,
// the final change and the button release.
void pickColor(HWND swatch) {
    SwatchState* state = stateOf<SwatchState>(swatch);
    // A disabled swatch, or a window that is not a swatch, sends no notifications at all.
    if (!state || !IsWindowEnabled(swatch)) return;
    notifyParent(swatch, CC_COLOR_BUTTONDOWN, 0);
    CHOOSECOLORA picker;
    picker.lStructSize = sizeof picker;
    picker.hwndOwner = swatch;
    picker.rgbResult = state->color;
    // CC_RGBINIT opens the picker on rgbResult, that is, the swatch's current colour.
    picker.Flags = CC_RGBINIT | CC_FULLOPEN;
    const bool picked = ChooseColorA(&picker) != FALSE;
    if (picked) {
        state->color = picker.rgbResult;
        notifyParent(swatch, CC_COLOR_CHANGE, 1);
    }
    // The high word of the button-up notification says whether a colour was picked (1) or the
    // picker was cancelled (0).
    notifyParent(swatch, CC_COLOR_BUTTONUP, picked ? 1 : 0);
}

LRESULT swatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A mouse release and a programmatic BM_CLICK both open the picker.
    if (message == BM_CLICK || message == WM_LBUTTONUP) {
        pickColor(window);
        return 0;
    }
    return keepState<SwatchState>(window, message, wParam, lParam);
}

// ---- custom buttons and edits ------------------------------------------------

LRESULT custButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == BM_CLICK || message == WM_LBUTTONUP) {
        ButtonState* state = stateOf<ButtonState>(window);
        if (!state || !IsWindowEnabled(window)) return 0;
        // A check button toggles before the parent hears BN_CLICKED, so BM_GETCHECK inside the
        // handler already reports the new state; push buttons never change `checked`.
        if (state->type == CBT_CHECK) state->checked = !state->checked;
        notifyParent(window, WM_COMMAND, BN_CLICKED);
        return 0;
    }
    if (message == BM_GETCHECK) {
        ButtonState* state = stateOf<ButtonState>(window);
        // A window without button state reports unchecked.
        return state && state->checked ? BST_CHECKED : BST_UNCHECKED;
    }
    return keepState<ButtonState>(window, message, wParam, lParam);
}

LRESULT custEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == EM_SETREADONLY) {
        LONG style = GetWindowLongA(window, GWL_STYLE);
        // A nonzero wParam sets ES_READONLY and zero clears it, with other style bits left as they
        // are.
        SetWindowLongA(window, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~static_cast<LONG>(ES_READONLY)));
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

struct HostClass {
    const char* name;
    WNDPROC procedure;
};
// The custom edit class is the only one here that keeps no state.
const HostClass kHostClasses[] = {
    {SPINNERWINDOWCLASS, spinnerProc},
    {COLORSWATCHWINDOWCLASS, swatchProc},
    {CUSTBUTTONWINDOWCLASS, custButtonProc},
    {CUSTEDITWINDOWCLASS, custEditProc},
};

template <class Interface, class State>
Interface* handOut(HWND window) {
    // A subclassed control still holds its state, so the state tells the class.
    if (!stateOf<State>(window)) return nullptr;
    ++liveControls;
    return new Interface(window);
}

template <class Interface>
void takeBack(Interface* control) {
    // A null release is ignored and leaves the count alone.
    if (!control) return;
    --liveControls;
    delete control;
}

}  // namespace

void InitCustomControls(HINSTANCE module) {
    // The post-increment makes only the very first call register the classes; later calls just
    // count.
    if (initCount++ == 0) {
        for (const HostClass& c : kHostClasses) {
            WNDCLASSA windowClass;
            windowClass.lpfnWndProc = c.procedure;
            windowClass.lpszClassName = c.name;
            windowClass.hInstance = module;
            RegisterClassA(&windowClass);
        }
    }
    // Every call records its module, so the last caller's module wins.
    lastModule = module;
}

// ---- ISpinnerControl ------------------------------------------------------------

float ISpinnerControl::GetFVal() {
    // A window that is not a spinner reads as 0.
    SpinnerState* state = stateOf<SpinnerState>(GetHwnd());
    return state ? state->value : 0.0f;
}

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
int ISpinnerControl::GetIVal() { return static_cast<int>(std::lround(GetFVal())); }

// Clamps, clears the indeterminate state and refreshes the field; with `notify`, the parent gets
// CC_SPINNER_CHANGE with high word 0.
void ISpinnerControl::SetValue(float value, int notify) {
    SpinnerState* state = stateOf<SpinnerState>(GetHwnd());
    if (!state) return;
    state->value = clampValue(*state, value);
    state->indeterminate = false;
    showValue(GetHwnd());
    if (notify) notifyParent(GetHwnd(), CC_SPINNER_CHANGE, 0);
}

void ISpinnerControl::SetValue(int value, int notify) { SetValue(static_cast<float>(value), notify); }

void ISpinnerControl::SetLimits(float minimum, float maximum, int limitCurrentValue) {
    SpinnerState* state = stateOf<SpinnerState>(GetHwnd());
    if (!state) return;
    // The bounds are ordered first, so SetLimits(10, 0) gives 0..10, as std::clamp in clampValue
    // requires.
    state->minimum = std::min(minimum, maximum);
    state->maximum = std::max(minimum, maximum);
    // The float overload always turns integer mode off, including after LinkToEdit chose an
    // integer type.
    state->integer = false;
    // The value stays within the limits either way; the flag only decides
    // whether the field is refreshed now.
    state->value = clampValue(*state, state->value);
    if (limitCurrentValue) showValue(GetHwnd());
}

void ISpinnerControl::SetLimits(int minimum, int maximum, int limitCurrentValue) {
    SetLimits(static_cast<float>(minimum), static_cast<float>(maximum), limitCurrentValue);
    // Integer mode is switched on only after the float overload has clamped, so the current value
    // is not rounded in this call.
    if (SpinnerState* state = stateOf<SpinnerState>(GetHwnd())) state->integer = true;
}

void ISpinnerControl::SetScale(float scale) {
    if (SpinnerState* state = stateOf<SpinnerState>(GetHwnd())) state->scale = scale;
}

void ISpinnerControl::LinkToEdit(HWND edit, EditSpinnerType type) {
    SpinnerState* state = stateOf<SpinnerState>(GetHwnd());
    if (!state || !IsWindow(edit)) return;
    state->edit = edit;
    // The edit type replaces any integer mode set before, and the positive types only ever raise
    // the minimum to 0.
    state->integer = type == EDITTYPE_INT || type == EDITTYPE_POS_INT;
    if (type == EDITTYPE_POS_INT || type == EDITTYPE_POS_FLOAT || type == EDITTYPE_POS_UNIVERSE)
        state->minimum = std::max(state->minimum, 0.0f);
    // The edit is subclassed only the first time, so relinking never wraps linkedEditProc around
    // itself.
    if (!GetPropA(edit, kLinkedSpinner)) {
        LONG_PTR previous = SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(linkedEditProc));
        SetPropA(edit, kLinkedPrevious, reinterpret_cast<HANDLE>(previous));
    }
    // The spinner link is updated on every call, so relinking an edit to another spinner moves it.
    SetPropA(edit, kLinkedSpinner, GetHwnd());
    showValue(GetHwnd());
}

void ISpinnerControl::SetResetValue(float value) {
    if (SpinnerState* state = stateOf<SpinnerState>(GetHwnd())) state->resetValue = value;
}

void ISpinnerControl::SetIndeterminate(BOOL on) {
    // The refresh runs even for a non-spinner window; showValue then returns at once.
    if (SpinnerState* state = stateOf<SpinnerState>(GetHwnd())) state->indeterminate = on != FALSE;
    showValue(GetHwnd());
}

BOOL ISpinnerControl::IsIndeterminate() {
    SpinnerState* state = stateOf<SpinnerState>(GetHwnd());
    return state && state->indeterminate ? TRUE : FALSE;
}

// ---- IColorSwatch -------------------------------------------------------------

COLORREF IColorSwatch::GetColor() {
    SwatchState* state = stateOf<SwatchState>(GetHwnd());
    return state ? state->color : 0;
}

COLORREF IColorSwatch::SetColor(COLORREF color, int notify) {
    SwatchState* state = stateOf<SwatchState>(GetHwnd());
    if (!state) return 0;
    COLORREF previous = state->color;
    // Bits above the low 24 are dropped; the old colour is returned, or 0 for a window that is not
    // a swatch, and the notification carries high word 1.
    state->color = color & 0xFFFFFF;
    if (notify) notifyParent(GetHwnd(), CC_COLOR_CHANGE, 1);
    return previous;
}

AColor IColorSwatch::GetAColor() {
    SwatchState* state = stateOf<SwatchState>(GetHwnd());
    if (!state) return AColor(0, 0, 0, 1);
    // Each byte is divided by 255, so 255 gives 1.0 and 128 gives about 0.502; alpha comes from
    // the stored value.
    return AColor(GetRValue(state->color) / 255.0f, GetGValue(state->color) / 255.0f, GetBValue(state->color) / 255.0f,
                  state->alpha);
}

void IColorSwatch::SetAColor(const AColor& color, int notify) {
    // The colour becomes bytes as every colour does, unclamped.
    if (SwatchState* state = stateOf<SwatchState>(GetHwnd())) state->alpha = std::clamp(color.a, 0.0f, 1.0f);
    // Alpha is stored before SetColor runs, so a parent notified there already sees the new alpha.
    SetColor(Color(color.r, color.g, color.b).toRGB(), notify);
}

// ---- ICustButton and ICustEdit ----------------------------------------------------

void ICustButton::SetType(CustButType type) {
    if (ButtonState* state = stateOf<ButtonState>(GetHwnd())) state->type = type;
}

void ICustButton::SetCheck(BOOL checked) {
    if (ButtonState* state = stateOf<ButtonState>(GetHwnd())) state->checked = checked != FALSE;
}

BOOL ICustButton::IsChecked() {
    ButtonState* state = stateOf<ButtonState>(GetHwnd());
    return state && state->checked ? TRUE : FALSE;
}

void ICustButton::SetTooltip(BOOL on, const char* text) {
    // Switching off, or a null text, stores an empty tooltip.
    if (ButtonState* state = stateOf<ButtonState>(GetHwnd())) state->tooltip = on && text ? text : "";
}

void ICustEdit::SetText(int value) { SetText(std::to_string(value).c_str()); }

void ICustEdit::SetText(float value, int precision) {
    char text[64];
    // The value gets exactly `precision` decimals, so 3.14159 with 2 gives "3.14".
    std::snprintf(text, sizeof text, "%.*f", precision, value);
    SetText(text);
}

int ICustEdit::GetInt(BOOL* valid) {
    char text[128] = {};
    GetText(text, sizeof text);
    char* end = nullptr;
    // Base-10 parse of a leading number: "42px" gives 42 and valid, while empty text gives 0 and
    // not valid; the long is narrowed to int.
    long value = std::strtol(text, &end, 10);
    if (valid) *valid = end != text ? TRUE : FALSE;
    return static_cast<int>(value);
}

float ICustEdit::GetFloat(BOOL* valid) {
    char text[128] = {};
    GetText(text, sizeof text);
    char* end = nullptr;
    float value = std::strtof(text, &end);
    if (valid) *valid = end != text ? TRUE : FALSE;
    return value;
}

// ---- handing out and taking back ----------------------------------------------------

ISpinnerControl* GetISpinner(HWND control) { return handOut<ISpinnerControl, SpinnerState>(control); }
void ReleaseISpinner(ISpinnerControl* spinner) { takeBack(spinner); }

IColorSwatch* GetIColorSwatch(HWND control) { return handOut<IColorSwatch, SwatchState>(control); }
IColorSwatch* GetIColorSwatch(HWND control, COLORREF color, const char* name) {
    IColorSwatch* swatch = GetIColorSwatch(control);
    if (!swatch) return nullptr;
    swatch->SetColor(color);
    // The state must exist here, since GetIColorSwatch returned a wrapper; a null name is stored
    // as empty.
    stateOf<SwatchState>(control)->name = name ? name : "";
    return swatch;
}
void ReleaseIColorSwatch(IColorSwatch* swatch) { takeBack(swatch); }

ICustButton* GetICustButton(HWND control) { return handOut<ICustButton, ButtonState>(control); }
void ReleaseICustButton(ICustButton* button) { takeBack(button); }

// Custom edits keep no state of their own: any edit field will do.
ICustEdit* GetICustEdit(HWND control) {
    // Any live window is accepted, and the wrapper counts as live like the others.
    if (!IsWindow(control)) return nullptr;
    ++liveControls;
    return new ICustEdit(control);
}
void ReleaseICustEdit(ICustEdit* edit) { takeBack(edit); }

namespace {
// Limits come before LinkToEdit, because the float SetLimits clears integer mode and the link then
// sets it from `type`. SetValue comes last so the value is clamped to the final limits and shown
// without notifying. The wrapper is null when the id is not a spinner, and the caller frees it
// with ReleaseISpinner.
ISpinnerControl* setupSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum, float value,
                              float scale, EditSpinnerType type) {
    ISpinnerControl* spinner = GetISpinner(GetDlgItem(dialog, spinnerId));
    if (!spinner) return nullptr;
    spinner->SetLimits(minimum, maximum, FALSE);
    spinner->SetScale(scale);
    spinner->LinkToEdit(GetDlgItem(dialog, editId), type);
    spinner->SetResetValue(value);
    spinner->SetValue(value, FALSE);
    return spinner;
}
}  // namespace

ISpinnerControl* SetupIntSpinner(HWND dialog, int spinnerId, int editId, int minimum, int maximum, int value) {
    // An integer spinner steps by 1, and EDITTYPE_INT makes it round its values.
    return setupSpinner(dialog, spinnerId, editId, static_cast<float>(minimum), static_cast<float>(maximum),
                        static_cast<float>(value), 1.0f, EDITTYPE_INT);
}

ISpinnerControl* SetupFloatSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum, float value,
                                   float scale) {
    return setupSpinner(dialog, spinnerId, editId, minimum, maximum, value, scale, EDITTYPE_FLOAT);
}

ISpinnerControl* SetupUniverseSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum,
                                      float value, float scale) {
    return setupSpinner(dialog, spinnerId, editId, minimum, maximum, value, scale, EDITTYPE_UNIVERSE);
}

void CenterWindow(HWND window, HWND parent) {
    // Without a parent window, the window is centred in a 1920 by 1080 area at the origin.
    RECT area{0, 0, 1920, 1080};
    if (IsWindow(parent)) GetWindowRect(parent, &area);
    RECT own;
    if (!GetWindowRect(window, &own)) return;
    const LONG width = own.right - own.left, height = own.bottom - own.top;
    // For example, a parent at (100,100)-(500,400) and a 200 by 100 window give a corner of
    // (200,200).
    POINT corner{area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2};
    // A child window is positioned in its parent's client coordinates, so the screen point is
    // converted.
    if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(window), &corner);
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

namespace HostStandIn {
// These read the module counters, so a caller can check initialisation and that every wrapper was
// released.
int CustomControlsInitCount() { return initCount; }
HINSTANCE CustomControlsModule() { return lastModule; }
int LiveCustomControls() { return liveControls; }
}  // namespace HostStandIn

namespace HostStandIn {

// Mimics a spinner drag with its own wrapper, released at the end so the live count is unchanged.
// The parent hears the button-down, a change with high word 1, and a button-up whose high word
// says whether the drag was confirmed. The value is clamped by SetValue, which does not notify on
// its own.
void DragSpinner(HWND spinner, float value, bool confirm) {
    ISpinnerControl* control = GetISpinner(spinner);
    if (!control) return;
    const float before = control->GetFVal();
    notifyParent(spinner, CC_SPINNER_BUTTONDOWN, 0);
    control->SetValue(value, FALSE);
    notifyParent(spinner, CC_SPINNER_CHANGE, 1);
    // A cancelled drag puts the spinner's value back before it lets go.
    if (!confirm) control->SetValue(before, FALSE);
    notifyParent(spinner, CC_SPINNER_BUTTONUP, confirm ? 1 : 0);
    ReleaseISpinner(control);
}

}  // namespace HostStandIn
