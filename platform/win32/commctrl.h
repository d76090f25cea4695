// COMCTL32: the common controls (tab and list-view controls). They are
// registered once per process before a dialog uses them.
#pragma once

#include "windef.h"
#include "window_messages.h"

// The definition only counts calls, and CommonControlsInitCount reports the total.
void InitCommonControls();

// Class names to pass when creating the controls.
#define WC_TABCONTROLA "SysTabControl32"
#define WC_LISTVIEWA "SysListView32"

// ---- tab control ----------------------------------------------------------
enum : DWORD {
    // TCS_BOTTOM and TCS_RIGHT share one bit, and TCS_VERTICAL decides which of the two it means.
    TCS_BOTTOM = 0x0002,
    TCS_RIGHT = 0x0002,
    TCS_VERTICAL = 0x0080,
};
enum : UINT {
    TCM_GETITEMCOUNT = 0x1304,
    TCM_GETITEMA = 0x1305,
    TCM_SETITEMA = 0x1306,
    TCM_INSERTITEMA = 0x1307,
    TCM_DELETEITEM = 0x1308,
    TCM_DELETEALLITEMS = 0x1309,
    TCM_GETITEMRECT = 0x130A,
    TCM_GETCURSEL = 0x130B,
    TCM_SETCURSEL = 0x130C,
};
enum : UINT {
    TCIF_TEXT = 0x0001,
    TCIF_PARAM = 0x0008,
};
// Sent to the parent in a WM_NOTIFY: changing first (a non-zero answer
// keeps the old tab), then changed.
enum : UINT {
    // Notification codes are negative numbers cast to UINT, so they match the code field of a
    // WM_NOTIFY header as large unsigned values.
    TCN_SELCHANGE = static_cast<UINT>(-551),
    TCN_SELCHANGING = static_cast<UINT>(-552),
};
// mask says which fields hold data: TCIF_TEXT for pszText and cchTextMax, and TCIF_PARAM for
// lParam.
struct TCITEMA {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

// ---- list view ------------------------------------------------------------
enum : DWORD {
    LVS_REPORT = 0x0001,
    LVS_SINGLESEL = 0x0004,
    LVS_SHOWSELALWAYS = 0x0008,
};
enum : DWORD {
    LVS_EX_GRIDLINES = 0x0001,
    LVS_EX_CHECKBOXES = 0x0004,
    LVS_EX_FULLROWSELECT = 0x0020,
};
enum : UINT {
    LVM_GETITEMCOUNT = 0x1004,
    LVM_GETITEMA = 0x1005,
    LVM_SETITEMA = 0x1006,
    LVM_INSERTITEMA = 0x1007,
    LVM_DELETEITEM = 0x1008,
    LVM_DELETEALLITEMS = 0x1009,
    LVM_GETNEXTITEM = 0x100C,
    LVM_INSERTCOLUMNA = 0x101B,
    LVM_SETITEMSTATE = 0x102B,
    LVM_GETITEMSTATE = 0x102C,
    LVM_GETITEMTEXTA = 0x102D,
    LVM_SETITEMTEXTA = 0x102E,
    LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036,
    LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037,
    LVM_GETSELECTIONMARK = 0x1042,
    LVM_SETSELECTIONMARK = 0x1043,
};
enum : UINT {
    LVIF_TEXT = 0x0001,
    LVIF_IMAGE = 0x0002,
    LVIF_PARAM = 0x0004,
    LVIF_STATE = 0x0008,
};
enum : UINT {
    LVIS_FOCUSED = 0x0001,
    LVIS_SELECTED = 0x0002,
};
enum : UINT {
    LVNI_ALL = 0x0000,
    LVNI_SELECTED = 0x0002,
};
enum : UINT {
    LVCF_FMT = 0x0001,
    LVCF_WIDTH = 0x0002,
    LVCF_TEXT = 0x0004,
    LVCF_SUBITEM = 0x0008,
};
enum : UINT {
    LVN_ITEMCHANGED = static_cast<UINT>(-101),
    NM_CLICK = static_cast<UINT>(-2),
    NM_DBLCLK = static_cast<UINT>(-3),
};
// mask names the valid fields with LVIF_ flags. When setting state, only the bits in stateMask
// change.
struct LVITEMA {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};
// mask names the valid fields with LVCF_ flags, and iSubItem counts only with LVCF_SUBITEM.
struct LVCOLUMNA {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};
// The notification of a list-view item whose state changed.
struct NMLISTVIEW {
    // The header comes first, so a WM_NOTIFY handler can read the code before casting to the full
    // structure. uChanged holds LVIF_ flags naming what changed.
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};

namespace Win32StandIn {
// Returns how many times InitCommonControls has been called so far.
int CommonControlsInitCount();
}  // namespace Win32StandIn
