/*
 * Keeps a registry of loaded interface descriptors and turns each descriptor's variadic list into
 * FPActionDef entries, then into an ActionTable of ActionItems. load_descriptor reads the list,
 * builds the owned table when FP_ACTIONS is set and adds the descriptor to the registry once; the
 * destructor takes it out again. An ActionItem loads its texts from the string resources of the
 * descriptor's class module and runs by calling the descriptor's dispatch with its function id.
 */
#include "iFnPub.h"

#include <algorithm>
#include <cstdarg>

#include "actiontable.h"
#include "plugapi.h"
#include "winuser.h"

namespace {

std::vector<FPInterfaceDesc*>& Interfaces() {
    // Never destroyed: plug-in statics that unregister at unload may outlive
    // this library's own statics.
    static auto* interfaces = new std::vector<FPInterfaceDesc*>;
    return *interfaces;
}

CStr StringOf(const ClassDesc* cd, int id) {
    // Only a ClassDesc2 names its module; the plug-in's descriptors all do.
    auto* cd2 = dynamic_cast<const ClassDesc2*>(cd);
    // LoadStringA stops at 512 characters plus a terminator; a missing string or a descriptor that
    // is not a ClassDesc2 leaves the zeroed buffer, so the result is empty.
    char buffer[513] = {};
    if (cd2) LoadStringA(const_cast<ClassDesc2*>(cd2)->HInstance(), static_cast<UINT>(id), buffer, sizeof buffer);
    return CStr(buffer);
}

}  // namespace

FPInterfaceDesc::~FPInterfaceDesc() {
    auto& all = Interfaces();
    // Erases every entry of this descriptor, so the registry holds no pointer to it once it is
    // destroyed.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void FPInterfaceDesc::load_descriptor(Interface_ID id, const char* internalName, int descriptionId,
                                      ClassDesc* classDesc, unsigned short descFlags, ...) {
    ID = id;
    internal_name = internalName ? internalName : "";
    description = descriptionId;
    cd = classDesc;
    flags = descFlags;
    actions.clear();

    va_list args;
    va_start(args, descFlags);
    if (flags & FP_ACTIONS) {
        va_arg(args, unsigned int);  // the word that precedes the entries
        // E.g. 0, 1, "act", 10, 0, f_menuText, 11, p_end, p_end reads the leading word, action 1
        // named act with description 10 and flags 0, then menu text 11; the first p_end ends its
        // tags and the second, found in an id's place, ends the list.
        for (;;) {
            const unsigned int first = va_arg(args, unsigned int);
            if (first == p_end) break;
            FPActionDef def;
            def.id = static_cast<FunctionID>(first);
            const char* name = va_arg(args, const char*);
            def.internalName = name ? name : "";
            def.descriptionId = static_cast<int>(va_arg(args, unsigned int));
            def.flags = static_cast<int>(va_arg(args, unsigned int));
            for (unsigned int tag = va_arg(args, unsigned int); tag != p_end; tag = va_arg(args, unsigned int)) {
                if (tag == f_category) {
                    const char* category = va_arg(args, const char*);
                    def.category = category ? category : "";
                    def.categoryId = static_cast<int>(va_arg(args, unsigned int));
                } else if (tag == f_menuText) {
                    def.menuTextId = static_cast<int>(va_arg(args, unsigned int));
                } else {
                    break;  // a tag the stand-in does not know: the rest cannot be read
                }
            }
            actions.push_back(def);
        }
    }
    va_end(args);

    if (flags & FP_ACTIONS) {
        // Assigning ownedTable_ deletes a table built by an earlier load; a reload without
        // FP_ACTIONS keeps the earlier table.
        ownedTable_ = std::make_unique<ActionTable>(this);
        action_table = ownedTable_.get();
    }
    // Added only on the first load, so a reload keeps its place in loading order.
    if (std::find(Interfaces().begin(), Interfaces().end(), this) == Interfaces().end()) Interfaces().push_back(this);
}

ActionTable::ActionTable(FPInterfaceDesc* owner) {
    // Built once from the actions as they are now, so index i matches actions[i].
    for (const FPActionDef& def : owner->actions) items_.push_back(std::make_unique<ActionItem>(owner, def));
}

ActionItem* ActionTable::operator[](int index) {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

ActionItem* ActionTable::GetAction(int id) {
    for (auto& item : items_)
        if (item->GetId() == id) return item.get();
    return nullptr;
}

void ActionItem::GetMenuText(CStr& text) const { text = StringOf(owner_->cd, def_.menuTextId); }
void ActionItem::GetDescriptionText(CStr& text) const { text = StringOf(owner_->cd, def_.descriptionId); }
void ActionItem::GetCategoryText(CStr& text) const { text = StringOf(owner_->cd, def_.categoryId); }

BOOL ActionItem::ExecuteAction() {
    FPValue result;
    // Time 0 and no parameters; the base dispatch's FPS_NO_SUCH_FUNCTION gives FALSE.
    return owner_->_dispatch_fn(def_.id, 0, result, nullptr) == FPS_OK;
}

namespace HostStandIn {
const std::vector<FPInterfaceDesc*>& PublishedInterfaces() { return Interfaces(); }
}  // namespace HostStandIn
