// The texts a dialog's controls, a tab control's tabs and a list view's cells
// show, read through the controls' own messages, as anyone outside the
// control reads them. For
// the scripted user and for tests; nothing of the plug-in includes this header.
#pragma once

#include "windef.h"

#include <string>
#include <vector>

namespace Win32StandIn {

// The whole text of control `control` of `dialog`; empty when there is none.
std::string DialogItemText(HWND dialog, int control);
// The text of tab `index`; empty when there is no such tab.
std::string TabItemText(HWND tabControl, int index);
// The text of cell `column` (0 for the item itself) of row `row`; empty when
// there is no such cell.
std::string ListViewItemText(HWND listView, int row, int column = 0);
// Every item a list shows, in order: the items of a combo box or list box,
// the rows of a list view, the tabs of a tab control; empty for any other
// control.
std::vector<std::string> ListItemTexts(HWND control);

}  // namespace Win32StandIn
