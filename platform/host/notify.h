// The host's broadcast notifications: a plug-in registers a callback with a
// parameter for a notification code, and the host calls every registered
// callback of a code when it broadcasts it.
#pragma once

#include "windef.h"

// The code after which plug-in menus are built or rebuilt.
constexpr int NOTIFY_SYSTEM_STARTUP = 0x50;
constexpr int NOTIFY_SYSMENU_CHANGED = 0x55;

struct NotifyInfo {
    int intcode = 0;
    void* callParam = nullptr;
};

using NOTIFYPROC = void (*)(void* param, NotifyInfo* info);

// Registers the callback with this parameter for the code; true when it was
// not registered already.
int RegisterNotification(NOTIFYPROC proc, void* param, int code);
// Removes exactly that registration; true when it was there.
int UnRegisterNotification(NOTIFYPROC proc, void* param, int code);
// Calls every callback registered for the code, in registration order.
void BroadcastNotification(int code, void* callParam = nullptr);

namespace HostStandIn {
// Registrations of the code.
int NotificationCount(int code);
}  // namespace HostStandIn
