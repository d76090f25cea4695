/*
 * Keeps one process-wide list of callback registrations, each a triple of procedure, parameter and
 * code. Registering adds a triple only once, unregistering removes it, and broadcasting calls the
 * callbacks whose code matches.
 */
#include "notify.h"

#include <algorithm>
#include <vector>

namespace {

struct Registration {
    NOTIFYPROC proc;
    void* param;
    int code;
    bool operator==(const Registration& o) const { return proc == o.proc && param == o.param && code == o.code; }
};

std::vector<Registration>& Registrations() {
    // The list is built on first use, so registering works before any other static is set up.
    static std::vector<Registration> registrations;
    return registrations;
}

}  // namespace

int RegisterNotification(NOTIFYPROC proc, void* param, int code) {
    if (!proc) return FALSE;
    auto& all = Registrations();
    const Registration r{proc, param, code};
    // The same procedure may be registered again under another parameter or code.
    if (std::find(all.begin(), all.end(), r) != all.end()) return FALSE;
    all.push_back(r);
    return TRUE;
}

int UnRegisterNotification(NOTIFYPROC proc, void* param, int code) {
    auto& all = Registrations();
    auto it = std::find(all.begin(), all.end(), Registration{proc, param, code});
    if (it == all.end()) return FALSE;
    all.erase(it);
    return TRUE;
}

void BroadcastNotification(int code, void* callParam) {
    // A callback may register or unregister: call a copy of the list.
    const std::vector<Registration> now = Registrations();
    for (const Registration& r : now) {
        if (r.code != code) continue;
        NotifyInfo info;
        info.intcode = code;
        info.callParam = callParam;
        r.proc(r.param, &info);
    }
}

namespace HostStandIn {
int NotificationCount(int code) {
    const auto& all = Registrations();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [code](const Registration& r) { return r.code == code; }));
}
}  // namespace HostStandIn
