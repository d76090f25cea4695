// The action interface "Global_Interface": the five commands of the Tavrel
// menu, published to the host.
#pragma once

#include "iFnPub.h"

constexpr Interface_ID GLOBAL_MENU_ACTIONS_INTERFACE_ID(0x3BEF7F06, 0x045B3AA9);

class GlobalMenuActions : public FPStaticInterface {
public:
    enum ActionId : FunctionID {
        kExportScene = 0,
        kExportSelected = 1,
        kSceneSettings = 2,
        kObjectSettings = 3,
        kAbout = 4,
    };

    GlobalMenuActions();
    FPStatus _dispatch_fn(FunctionID fid, TimeValue t, FPValue& result, FPParams* p) override;
    // Runs the command of action 0 to 4 and returns FPS_OK; any other id runs
    // nothing and gives FPS_NO_SUCH_FUNCTION.
    FPStatus DispatchAction(FunctionID fid, TimeValue t, FPValue& result, FPParams* p);
};

GlobalMenuActions& GetGlobalMenuActions();
