// The window calls: creation and destruction, message dispatch, window longs
// and properties, texts, positions, visibility and focus.
#include "window_model.h"

#include "errhandlingapi.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Win32StandIn {
namespace {

// The one process-wide table, which owns every Window. Handles start at 0x10000 and grow by 0x10
// and are never reused, so a stale HWND never finds a later window. Because they only grow, map
// order is creation order.
struct Registry {
    std::map<UINT_PTR, std::unique_ptr<Window>> windows;  // by handle value, in creation order
    UINT_PTR nextHandle = 0x10000;
    // The keys are lower-cased, so class lookup ignores case.
    std::map<std::string, WNDCLASSA> classes;  // by lower-cased name
    HWND focus = nullptr;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string lowered(const char* name) {
    std::string s = name ? name : "";
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const BuiltInClass kBuiltInClasses[] = {
    {kDialogClass, DialogWindowProc},     {"Button", ButtonWindowProc},         {"Edit", EditWindowProc},
    {"Static", StaticWindowProc},         {"ComboBox", ComboBoxWindowProc},     {"ListBox", ListBoxWindowProc},
    {"SysListView32", ListViewWindowProc}, {"SysTabControl32", TabControlWindowProc},
};

// The first lookup seeds the built-in classes while the table is still empty. Because
// RegisterClassA calls this first, built-ins exist before any user class, and a user class named
// like a built-in, in any case, is refused.
const WNDCLASSA* findClass(const char* name) {
    Registry& r = registry();
    if (r.classes.empty()) {
        for (const BuiltInClass& c : kBuiltInClasses) {
            WNDCLASSA wc;
            wc.lpfnWndProc = c.procedure;
            wc.lpszClassName = c.name;
            r.classes.emplace(lowered(c.name), wc);
        }
    }
    auto it = r.classes.find(lowered(name));
    return it == r.classes.end() ? nullptr : &it->second;
}

// Only dialog-class windows have these slots. The index must be 0, 8 or 16, mapping to slots 0 to
// 2, so 4, 24 or a negative index gives nullptr.
LONG_PTR* dialogLong(Window& window, int index) {
    if (window.className != kDialogClass || index < 0 || index % 8 != 0 || index / 8 >= 3) return nullptr;
    return &window.dialogLongs[index / 8];
}

// The offset of a window's client area from the screen's origin. A child
// lies in its parent's client area; a top-level window's parent is only its
// owner.
POINT screenOrigin(HWND handle) {
    // A window's rect is used as its client origin, with no frame. For example, a child at (10,20)
    // in a top-level window at (100,50) has origin (110,70). The top-level window's rect is
    // included, and the walk stops there.
    POINT origin;
    for (Window* w = FindWindowObject(handle); w; w = FindWindowObject(w->parent)) {
        origin.x += w->rect.left;
        origin.y += w->rect.top;
        if (!(w->style & WS_CHILD)) break;
    }
    return origin;
}

void destroyTree(HWND handle) {
    Window* window = FindWindowObject(handle);
    if (!window || window->destroying) return;
    // Marking the window before WM_DESTROY makes destroyTree return at once if a procedure
    // destroys the same window again while handling it.
    window->destroying = true;
    SendMessageA(handle, WM_DESTROY, 0, 0);
    // The list is copied because the procedures called below may change it. The parent gets
    // WM_DESTROY before its children and WM_NCDESTROY after them.
    std::vector<HWND> children = window->children;
    for (HWND child : children) destroyTree(child);
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
}

// Sends no messages and runs only after destroyTree. Children are dropped first. The window is
// unlinked from its parent only when it is a child, since a top-level window's parent is only its
// owner and never lists it. Erasing the entry frees the Window.
void forget(HWND handle) {
    Registry& r = registry();
    Window* window = FindWindowObject(handle);
    if (!window) return;
    for (HWND child : std::vector<HWND>(window->children)) forget(child);
    if (Window* parent = (window->style & WS_CHILD) ? FindWindowObject(window->parent) : nullptr) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    }
    if (r.focus == handle) r.focus = nullptr;
    r.windows.erase(reinterpret_cast<UINT_PTR>(handle));
}

}  // namespace

Window* FindWindowObject(HWND handle, bool evenWhileDestroying) {
    Registry& r = registry();
    auto it = r.windows.find(reinterpret_cast<UINT_PTR>(handle));
    if (it == r.windows.end()) return nullptr;
    // Windows being destroyed are hidden unless the caller asks for them.
    if (!evenWhileDestroying && it->second->destroying) return nullptr;
    return it->second.get();
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> all;
    for (auto& entry : registry().windows) all.push_back(entry.second->handle);
    return all;
}

// WM_COMMAND carries the control id in the low word and the code in the high word. For example, id
// 1001 with BN_CLICKED gives wParam 0x000003E9.
void NotifyParent(HWND control, WORD code) {
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code, NMHDR& header) {
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header.code = code;
    return SendMessageA(GetParent(control), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// Copies at most bufferMax - 1 characters and always terminates. "Hello" with bufferMax 4 yields
// "Hel" and returns 3. A null buffer or a size below 1 leaves the buffer untouched and returns 0.
int CopyText(const std::string& text, LPSTR buffer, int bufferMax) {
    if (!buffer || bufferMax < 1) return 0;
    int n = std::min<int>(static_cast<int>(text.size()), bufferMax - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

}  // namespace Win32StandIn

using namespace Win32StandIn;

// Returns 1 on success rather than a real atom. It returns 0 for a missing name or procedure, or
// for a name already present in any case.
WORD RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
    if (findClass(windowClass->lpszClassName)) return 0;
    registry().classes.emplace(lowered(windowClass->lpszClassName), *windowClass);
    return 1;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, UINT_PTR id, HINSTANCE instance, LPVOID param) {
    const WNDCLASSA* windowClass = findClass(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // A child needs its parent; a top-level window's parent is its owner,
    // which may be a window of the host that the stand-in does not hold.
    if ((style & WS_CHILD) && !FindWindowObject(parent, false)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    Registry& r = registry();
    auto window = std::make_unique<Window>();
    // Each new window takes the next handle, and the counter moves on by 0x10.
    HWND handle = reinterpret_cast<HWND>(r.nextHandle);
    r.nextHandle += 0x10;
    window->handle = handle;
    window->className = windowClass->lpszClassName;
    window->procedure = windowClass->lpfnWndProc;
    window->instance = instance;
    window->parent = parent;
    // Only children keep their id; a top-level window's id is 0, because that argument is not an
    // id for it.
    window->id = (style & WS_CHILD) ? static_cast<int>(id) : 0;
    window->text = windowName ? windowName : "";
    window->style = style;
    window->exStyle = exStyle;
    window->rect = RECT{x, y, x + width, y + height};
    r.windows.emplace(reinterpret_cast<UINT_PTR>(handle), std::move(window));
    // The child is linked into its parent before WM_CREATE, so GetParent and GetDlgItem already
    // work inside its procedure.
    if (style & WS_CHILD) FindWindowObject(parent)->children.push_back(handle);
    // Controls fail their creation by answering -1, as on Windows.
    if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        // Sends WM_DESTROY and WM_NCDESTROY to the refused window and unlinks it, so the parent
        // does not keep its handle.
        DestroyWindow(handle);
        return nullptr;
    }
    return handle;
}

BOOL DestroyWindow(HWND handle) {
    Window* window = FindWindowObject(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A window already being torn down counts as destroyed.
    if (window->destroying) return TRUE;
    destroyTree(handle);
    forget(handle);
    return TRUE;
}

BOOL IsWindow(HWND handle) { return FindWindowObject(handle, false) ? TRUE : FALSE; }

// Calls the procedure directly. An unknown handle, or a window with no procedure, answers 0.
LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowObject(handle);
    if (!window || !window->procedure) return 0;
    return window->procedure(handle, message, wParam, lParam);
}

BOOL PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!FindWindowObject(handle)) return FALSE;
    // There is no queue, so the message is handled before PostMessageA returns.
    SendMessageA(handle, message, wParam, lParam);
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(GetDlgItem(dialog, id), message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Only text and close are handled. WM_SETTEXT with a null lParam clears the text, and WM_GETTEXT
// takes the buffer size in wParam.
LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowObject(handle);
    if (!window) return 0;
    switch (message) {
        case WM_SETTEXT:
            window->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            return TRUE;
        case WM_GETTEXT: return CopyText(window->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
        case WM_CLOSE: DestroyWindow(handle); return 0;
        default: return 0;
    }
}

LONG_PTR GetWindowLongPtrA(HWND handle, int index) {
    Window* window = FindWindowObject(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // An unknown index sets ERROR_INVALID_INDEX and returns 0, so a 0 alone does not mean failure.
    // Styles pass through LONG, so WS_POPUP (0x80000000) comes back negative.
    switch (index) {
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
        case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->parent);
        case GWLP_ID: return window->id;
        case GWL_STYLE: return static_cast<LONG>(window->style);
        case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
        case GWLP_USERDATA: return window->userData;
        default:
            if (LONG_PTR* field = dialogLong(*window, index)) return *field;
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    Window* window = FindWindowObject(handle);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The old value is read before the switch. GWLP_HWNDPARENT has no case below, so it falls to
    // the default, where dialogLong refuses its negative index, and returns 0 with
    // ERROR_INVALID_INDEX.
    LONG_PTR previous = GetWindowLongPtrA(handle, index);
    switch (index) {
        case GWLP_WNDPROC: window->procedure = reinterpret_cast<WNDPROC>(value); break;
        case GWLP_HINSTANCE: window->instance = reinterpret_cast<HINSTANCE>(value); break;
        case GWLP_ID: window->id = static_cast<int>(value); break;
        case GWL_STYLE: window->style = static_cast<DWORD>(value); break;
        case GWL_EXSTYLE: window->exStyle = static_cast<DWORD>(value); break;
        case GWLP_USERDATA: window->userData = value; break;
        default:
            if (LONG_PTR* field = dialogLong(*window, index)) {
                *field = value;
                break;
            }
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
    }
    return previous;
}

namespace {
// Refuses the pointer indices and every non-negative index, which are the dialog slots. That
// leaves GWLP_ID, the style indices and unknown negative indices to the 32-bit calls.
bool isPointerIndex(int index) {
    return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT || index == GWLP_USERDATA ||
           index >= 0;
}
}  // namespace

LONG GetWindowLongA(HWND handle, int index) {
    if (isPointerIndex(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(GetWindowLongPtrA(handle, index));
}

LONG SetWindowLongA(HWND handle, int index, LONG value) {
    if (isPointerIndex(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(SetWindowLongPtrA(handle, index, value));
}

BOOL SetPropA(HWND handle, LPCSTR name, HANDLE value) {
    Window* window = FindWindowObject(handle);
    if (!window || !name) return FALSE;
    // Setting an existing name replaces its value.
    window->properties[name] = value;
    return TRUE;
}

HANDLE GetPropA(HWND handle, LPCSTR name) {
    Window* window = FindWindowObject(handle);
    if (!window || !name) return nullptr;
    auto it = window->properties.find(name);
    return it == window->properties.end() ? nullptr : it->second;
}

HANDLE RemovePropA(HWND handle, LPCSTR name) {
    Window* window = FindWindowObject(handle);
    if (!window || !name) return nullptr;
    auto it = window->properties.find(name);
    // An absent name returns nullptr and removes nothing.
    if (it == window->properties.end()) return nullptr;
    HANDLE value = it->second;
    window->properties.erase(it);
    return value;
}

HWND GetParent(HWND handle) {
    Window* window = FindWindowObject(handle);
    // For a top-level window this is its owner.
    return window ? window->parent : nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* window = FindWindowObject(dialog);
    if (!window) return nullptr;
    // Only direct children are searched, and the first with the id, in the order they were linked,
    // wins.
    for (HWND child : window->children)
        if (Window* c = FindWindowObject(child); c && c->id == id) return child;
    return nullptr;
}

int GetDlgCtrlID(HWND handle) {
    Window* window = FindWindowObject(handle);
    return window ? window->id : 0;
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
    if (!FindWindowObject(handle)) return FALSE;
    return SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND handle, LPSTR buffer, int bufferMax) {
    // Clearing the buffer first leaves it empty when the handle is unknown, since SendMessageA
    // then answers 0. A negative size is sent as 0.
    if (buffer && bufferMax > 0) buffer[0] = '\0';
    return static_cast<int>(SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(std::max(bufferMax, 0)),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND handle) { return static_cast<int>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferMax) {
    return static_cast<UINT>(GetWindowTextA(GetDlgItem(dialog, id), buffer, bufferMax));
}

// Returns TRUE whenever the control exists, whatever it answers.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessageA(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    Window* window = FindWindowObject(dialog);
    if (!window) return FALSE;
    for (HWND child : window->children) {
        int id = GetDlgCtrlID(child);
        // Every child whose id is in [first, last] is set, checked only if its id equals check. A
        // check outside the range unchecks them all.
        if (id >= first && id <= last) SendMessageA(child, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

BOOL ShowWindow(HWND handle, int command) {
    Window* window = FindWindowObject(handle);
    if (!window) return FALSE;
    const bool wasVisible = (window->style & WS_VISIBLE) != 0;
    // Any command other than SW_HIDE shows the window. The call returns the earlier visibility,
    // not success, and WM_SHOWWINDOW is sent only on a change.
    const bool show = command != SW_HIDE;
    if (show)
        window->style |= WS_VISIBLE;
    else
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (show != wasVisible) SendMessageA(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) {
    Window* window = FindWindowObject(handle, false);
    if (!window) return FALSE;
    // The window is visible only if it and every ancestor, up to and including the first top-level
    // window, carry WS_VISIBLE. An owner is not consulted.
    for (; window; window = FindWindowObject(window->parent)) {
        if (!(window->style & WS_VISIBLE)) return FALSE;
        if (!(window->style & WS_CHILD)) break;
    }
    return TRUE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    Window* window = FindWindowObject(handle);
    if (!window) return FALSE;
    const bool wasDisabled = (window->style & WS_DISABLED) != 0;
    if (enable)
        window->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        window->style |= WS_DISABLED;
    // With no change no WM_ENABLE is sent. Either way the call returns whether the window was
    // disabled before.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    SendMessageA(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
    Window* window = FindWindowObject(handle, false);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND SetFocus(HWND handle) {
    Registry& r = registry();
    HWND previous = r.focus;
    // An unknown or dying window leaves focus unchanged and returns nullptr. A null handle clears
    // focus.
    if (handle && !FindWindowObject(handle, false)) return nullptr;
    if (previous == handle) return previous;
    // The old window hears WM_KILLFOCUS before focus moves, and the new one hears WM_SETFOCUS
    // after, each given the other's handle.
    if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    r.focus = handle;
    if (handle) SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() { return registry().focus; }

// Nothing is painted; the call only reports whether the window exists.
BOOL InvalidateRect(HWND handle, const RECT*, BOOL) { return FindWindowObject(handle) ? TRUE : FALSE; }

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags) {
    Window* window = FindWindowObject(handle);
    if (!window) return FALSE;
    RECT& r = window->rect;
    // Moving keeps the size and sizing keeps the top-left. The insert-after handle is ignored.
    if (!(flags & SWP_NOMOVE)) {
        LONG w = r.right - r.left, h = r.bottom - r.top;
        r = RECT{x, y, x + w, y + h};
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + width;
        r.bottom = r.top + height;
    }
    if (flags & SWP_SHOWWINDOW) ShowWindow(handle, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW) ShowWindow(handle, SW_HIDE);
    SendMessageA(handle, WM_WINDOWPOSCHANGED, 0, 0);
    // WM_WINDOWPOSCHANGED is always sent, but WM_SIZE only when the size was set. 300 by 200 packs
    // to lParam 0x00C8012C.
    if (!(flags & SWP_NOSIZE))
        SendMessageA(handle, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER);
}

BOOL GetWindowRect(HWND handle, LPRECT rect) {
    Window* window = FindWindowObject(handle);
    if (!window || !rect) return FALSE;
    // A child's rect is relative to its parent's client area, so it is shifted by that parent's
    // screen origin. A top-level rect is already in screen terms.
    POINT origin = (window->style & WS_CHILD) ? screenOrigin(window->parent) : POINT{};
    *rect = RECT{window->rect.left + origin.x, window->rect.top + origin.y, window->rect.right + origin.x,
                 window->rect.bottom + origin.y};
    return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
    Window* window = FindWindowObject(handle);
    if (!window || !rect) return FALSE;
    *rect = RECT{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point) {
    if (!FindWindowObject(handle) || !point) return FALSE;
    // The reverse of ClientToScreen; both use the same origin walk.
    POINT origin = screenOrigin(handle);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
    if (!FindWindowObject(handle) || !point) return FALSE;
    POINT origin = screenOrigin(handle);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}
