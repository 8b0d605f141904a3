#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// Keeps a system's frame hooks installed on whichever runtime is current. Tests make a runtime per
// case; the hooks die with the old runtime, and the next Ensure installs them on the new one.
class FrameBinding {
public:
    // True when the hooks were (re)installed, so the caller can drop state left from an earlier runtime.
    bool Ensure(std::vector<std::pair<FramePhase, std::function<void()>>> hooks) {
        if (!token.expired()) return false;
        Runtime* rt = Runtime::Instance();
        if (!rt) return false;
        auto t = std::make_shared<int>(0);
        for (auto& [phase, fn] : hooks) rt->AddHook(phase, [t, fn = std::move(fn)] { fn(); });
        token = t;
        return true;
    }
    bool Bound() const { return !token.expired(); }

private:
    std::weak_ptr<int> token;
};

}  // namespace engine
