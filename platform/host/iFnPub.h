// The host's function publishing, as far as action interfaces need it: an
// interface describes its actions through a tagged argument list, the host
// builds an action table from it, and a menu item runs an action through the
// interface's dispatch.
#pragma once

#include <memory>
#include <vector>

#include "maxtypes.h"
#include "strclass.h"

class ClassDesc;
class ActionTable;

// An interface identifier: two 32-bit words, like a class identifier.
using Interface_ID = Class_ID;
using FunctionID = short;
using FPStatus = int;

constexpr FPStatus FPS_OK = 1;
constexpr FPStatus FPS_NO_SUCH_FUNCTION = -1;

// Descriptor flag: the interface publishes actions.
constexpr unsigned short FP_ACTIONS = 0x0001;

// Tags of the descriptor list. Each action entry reads: id, internal name,
// description string id, flags, then tagged values up to p_end; a last p_end
// closes the list.
enum : unsigned int {
    f_category = 0xC0000000,  // category name, category string id
    f_menuText = 0xC0000009,  // menu text string id
    p_end = 0xC0000400,
};

struct FPValue {};
struct FPParams {};

class FPInterface {
public:
    virtual ~FPInterface() = default;
    // Runs function `fid`; FPS_NO_SUCH_FUNCTION when there is none.
    virtual FPStatus _dispatch_fn(FunctionID /*fid*/, TimeValue /*t*/, FPValue& /*result*/, FPParams* /*p*/) {
        return FPS_NO_SUCH_FUNCTION;
    }
};

// One published action as the descriptor list gave it.
struct FPActionDef {
    FunctionID id = 0;
    CStr internalName;
    int descriptionId = 0;
    int flags = 0;
    CStr category;
    int categoryId = 0;
    int menuTextId = 0;
};

class FPInterfaceDesc : public FPInterface {
public:
    FPInterfaceDesc() = default;
    ~FPInterfaceDesc() override;

    // Reads the descriptor list (see the tags above). For an action
    // interface the host then builds its action table and attaches it.
    void load_descriptor(Interface_ID id, const char* internalName, int description, ClassDesc* cd,
                         unsigned short flags, ...);

    Interface_ID ID;
    CStr internal_name;
    int description = 0;
    ClassDesc* cd = nullptr;
    unsigned short flags = 0;
    std::vector<FPActionDef> actions;
    ActionTable* action_table = nullptr;  // owned by the host

private:
    std::unique_ptr<ActionTable> ownedTable_;
};

// An interface with one static instance in the plug-in.
class FPStaticInterface : public FPInterfaceDesc {};

// The interfaces that were loaded, in loading order.
namespace HostStandIn {
const std::vector<FPInterfaceDesc*>& PublishedInterfaces();
}  // namespace HostStandIn
