/*
 * Reads a list-view item's parameter by sending LVM_GETITEMA to the window its owner stored.
 */
#include "ListControl.h"

#include "commctrl.h"

namespace Tavrel {

LPARAM ListControl::GetItemData(int itemIndex) const {
    LVITEMA item;
    item.mask = LVIF_PARAM;
    item.iItem = itemIndex;
    item.iSubItem = 0;
    SendMessageA(window, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
}

}  // namespace Tavrel
