// A list-view control of a dialog, wrapped for the item look-ups its owner makes.
#pragma once

#include "windows.h"

namespace Tavrel {

class ListControl {
public:
    virtual ~ListControl() = default;
    // The item's parameter (LVIF_PARAM of sub-item 0); pointer-sized, so a
    // parameter that holds a pointer survives.
    LPARAM GetItemData(int itemIndex) const;

    HWND window = nullptr;  // set by the owner
};

}  // namespace Tavrel
