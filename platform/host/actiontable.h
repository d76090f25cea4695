// The host's action tables: one per action interface, one item per action.
#pragma once

#include <memory>
#include <vector>

#include "iFnPub.h"

class ActionItem {
public:
    ActionItem(FPInterfaceDesc* owner, const FPActionDef& def) : owner_(owner), def_(def) {}
    int GetId() const { return def_.id; }
    // Texts from the owning plug-in's string table.
    void GetMenuText(CStr& text) const;
    void GetDescriptionText(CStr& text) const;
    void GetCategoryText(CStr& text) const;
    // Runs the action through its interface's dispatch; true when it ran.
    BOOL ExecuteAction();
    BOOL IsEnabled() const { return TRUE; }
    BOOL IsChecked() const { return FALSE; }
    BOOL IsItemVisible() const { return TRUE; }

private:
    FPInterfaceDesc* owner_;
    FPActionDef def_;
};

class ActionTable {
public:
    explicit ActionTable(FPInterfaceDesc* owner);
    int Count() const { return static_cast<int>(items_.size()); }
    ActionItem* operator[](int index);
    // The item of action `id`; null when there is none.
    ActionItem* GetAction(int id);

private:
    std::vector<std::unique_ptr<ActionItem>> items_;
};
