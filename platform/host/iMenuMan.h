// The host's menus: the menu manager of the core interface, menus and their
// items. Items run actions of an action table or open a sub-menu.
#pragma once

#include <string>
#include <vector>

#include "strclass.h"
#include "windef.h"

class ActionItem;
class IMenu;

class IMenuItem {
public:
    void SetActionItem(ActionItem* item) { action_ = item; }
    ActionItem* GetActionItem() { return action_; }
    void ActAsSeparator() { separator_ = true; }
    bool IsSeparator() const { return separator_; }
    void SetSubMenu(IMenu* menu) { subMenu_ = menu; }
    IMenu* GetSubMenu() { return subMenu_; }
    void SetTitle(const char* title) { title_ = title ? title : ""; }
    // The text the user sees: the action's menu text, the sub-menu's title,
    // or the item's own title; empty for a separator.
    CStr GetTitle();

private:
    ActionItem* action_ = nullptr;
    IMenu* subMenu_ = nullptr;
    bool separator_ = false;
    CStr title_;
};

class IMenu {
public:
    void SetTitle(const char* title) { title_ = title ? title : ""; }
    const char* GetTitle() const { return title_.data(); }
    int NumItems() const { return static_cast<int>(items_.size()); }
    IMenuItem* GetItem(int position);
    // Inserts at `position`; -1 (or any position past the end) appends.
    bool AddItem(IMenuItem* item, int position = -1);
    void RemoveItem(int position);

private:
    CStr title_;
    std::vector<IMenuItem*> items_;  // owned by the host's menu pool
};

class IMenuManager {
public:
    // A registered menu of that title; null when there is none.
    IMenu* FindMenu(const char* title);
    // Unregisters the menu and takes every item that opens it off the main
    // menu bar.
    BOOL UnRegisterMenu(IMenu* menu);
    BOOL RegisterMenu(IMenu* menu, DWORD flags = 0);
    IMenu* GetMainMenuBar() { return mainMenuBar_; }
    void UpdateMenuBar() { ++updates_; }

    // Stand-in: the bar (null: the host has none), registered menus and the
    // count of updates.
    void SetMainMenuBar(IMenu* bar) { mainMenuBar_ = bar; }
    const std::vector<IMenu*>& RegisteredMenus() const { return registered_; }
    int UpdateCount() const { return updates_; }
    // A bar like the host's own: "&File" to "&Help", each a registered menu.
    void Reset();

private:
    IMenu* mainMenuBar_ = nullptr;
    std::vector<IMenu*> registered_;
    int updates_ = 0;
};

// New menus and items, owned by the host for its lifetime.
IMenu* GetIMenu();
IMenuItem* GetIMenuItem();
