#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Component;

/// Named delayed and repeated calls on game time (Invoke, InvokeRepeating). A call belongs to the
/// component that made it and is dropped when that component is destroyed; deactivation does not
/// stop it. Nothing is due while the time scale is 0.
class Scheduler {
public:
    /// intervalSeconds <= 0 schedules a single call.
    void Schedule(const Component& owner, std::string name, float delaySeconds, float intervalSeconds,
                  std::function<void()> fn);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsScheduled(const Component& owner, std::string_view name) const;
    bool IsScheduled(const Component& owner) const;
    /// The frame's pass: runs every call that is due. Calls made during the pass wait for the next.
    void RunPass();
    int size() const { return int(m_calls.size()); }

private:
    struct Call {
        const Component* owner;
        std::weak_ptr<LifeToken> ownerLife;
        std::string name;
        double due;
        float interval;
        std::function<void()> fn;
        bool cancelled = false;
    };
    bool Live(const Call& call) const;
    // A deque keeps every call in place while a running call schedules more.
    std::deque<Call> m_calls;
};

}  // namespace engine
