/*
 * Hands out menus and items from a pool that is never freed, so their pointers stay valid after a
 * menu is unregistered. IMenu keeps an ordered list of items it does not own. IMenuManager keeps
 * the registered menus and a main menu bar whose items open sub-menus. Reset builds that bar from
 * five registered menus, and GetMenuManager creates the manager with it on first use.
 */
#include "iMenuMan.h"

#include <algorithm>
#include <memory>

#include "actiontable.h"
#include "interface.h"

namespace {

// Menus and items live as long as the host: a menu removed from the bar may
// still be held by whoever made it.
struct MenuPool {
    std::vector<std::unique_ptr<IMenu>> menus;
    std::vector<std::unique_ptr<IMenuItem>> items;
};

MenuPool& Pool() {
    static auto* pool = new MenuPool;
    return *pool;
}

}  // namespace

IMenu* GetIMenu() { return Pool().menus.emplace_back(std::make_unique<IMenu>()).get(); }
IMenuItem* GetIMenuItem() { return Pool().items.emplace_back(std::make_unique<IMenuItem>()).get(); }

CStr IMenuItem::GetTitle() {
    // Checked in order: separator, then action, then sub-menu, then the item's own title.
    if (separator_) return CStr();
    if (action_) {
        CStr text;
        action_->GetMenuText(text);
        return text;
    }
    if (subMenu_) return CStr(subMenu_->GetTitle());
    return title_;
}

IMenuItem* IMenu::GetItem(int position) {
    return position >= 0 && position < NumItems() ? items_[static_cast<size_t>(position)] : nullptr;
}

bool IMenu::AddItem(IMenuItem* item, int position) {
    if (!item) return false;
    // With 3 items, position 3 appends, and 5 or -1 also become 3.
    if (position < 0 || position > NumItems()) position = NumItems();
    items_.insert(items_.begin() + position, item);
    return true;
}

void IMenu::RemoveItem(int position) {
    if (position >= 0 && position < NumItems()) items_.erase(items_.begin() + position);
}

IMenu* IMenuManager::FindMenu(const char* title) {
    // A null title matches a menu titled empty; the earliest registered match wins.
    const CStr wanted(title ? title : "");
    for (IMenu* menu : registered_)
        if (wanted == menu->GetTitle()) return menu;
    return nullptr;
}

BOOL IMenuManager::UnRegisterMenu(IMenu* menu) {
    auto it = std::find(registered_.begin(), registered_.end(), menu);
    if (it == registered_.end()) return FALSE;
    registered_.erase(it);
    // Walks backwards, so removing an item does not shift the ones still to be checked.
    if (mainMenuBar_)
        for (int i = mainMenuBar_->NumItems() - 1; i >= 0; --i)
            if (mainMenuBar_->GetItem(i)->GetSubMenu() == menu) mainMenuBar_->RemoveItem(i);
    return TRUE;
}

BOOL IMenuManager::RegisterMenu(IMenu* menu, DWORD /*flags*/) {
    // Null or already registered menus are refused.
    if (!menu || std::find(registered_.begin(), registered_.end(), menu) != registered_.end()) return FALSE;
    registered_.push_back(menu);
    return TRUE;
}

void IMenuManager::Reset() {
    // The old bar and menus stay in the pool; only the registration list and the count restart.
    registered_.clear();
    updates_ = 0;
    mainMenuBar_ = GetIMenu();
    mainMenuBar_->SetTitle("Main Menu Bar");
    for (const char* title : {"&File", "&Edit", "&Tools", "&Views", "&Help"}) {
        IMenu* menu = GetIMenu();
        menu->SetTitle(title);
        RegisterMenu(menu);
        IMenuItem* item = GetIMenuItem();
        item->SetSubMenu(menu);
        mainMenuBar_->AddItem(item);
    }
}

IMenuManager* Interface::GetMenuManager() {
    static IMenuManager* manager = [] {
        auto* m = new IMenuManager;  // lives as long as the host
        m->Reset();
        return m;
    }();
    return manager;
}
