// Runs an action when the scope is left, by return or by exception: what an
// export switched in the host's scene is switched back on every way out.
#pragma once

#include <utility>

namespace Tavrel {

template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

}  // namespace Tavrel
