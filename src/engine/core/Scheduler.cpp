#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Deadlines compare with a little slack so that twelve frames of 1/60 s do reach 0.2 s.
constexpr double kSlack = 1e-7;
}

void Scheduler::Schedule(const Component& owner, std::string name, float delaySeconds, float intervalSeconds,
                         std::function<void()> fn) {
    m_calls.push_back(Call{&owner, owner.lifeToken(), std::move(name),
                           Time::timeExact() + std::max(0.0f, delaySeconds), intervalSeconds, std::move(fn)});
}

bool Scheduler::Live(const Call& call) const {
    if (call.cancelled) return false;
    auto life = call.ownerLife.lock();
    return life && life->alive;
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto& call : m_calls) {
        if (call.owner == &owner && call.name == name) call.cancelled = true;
    }
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& call : m_calls) {
        if (call.owner == &owner) call.cancelled = true;
    }
}

bool Scheduler::IsScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return c.owner == &owner && c.name == name && Live(c); });
}

bool Scheduler::IsScheduled(const Component& owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.owner == &owner && Live(c); });
}

void Scheduler::RunPass() {
    // Game time must be running: with the time scale at 0 even a call due now waits.
    if (Time::deltaTime <= 0.0f) return;
    const double now = Time::timeExact() + kSlack;
    const size_t count = m_calls.size();
    bool anyEnded = false;
    for (size_t i = 0; i < count; ++i) {
        Call& call = m_calls[i];
        // The cheap test first: most calls are simply not due yet.
        if (call.due > now && !call.cancelled) continue;
        anyEnded = true;
        if (!Live(call)) continue;
        if (call.interval > 0.0f) {
            // Keep the rate even when a long frame spans several intervals.
            while (call.due <= now && Live(call)) {
                call.due += call.interval;
                auto fn = call.fn;
                fn();
            }
        } else {
            call.cancelled = true;
            auto fn = std::move(call.fn);
            fn();
        }
    }
    // Sweep only when something ended: a destroyed owner cancels its calls, so they count too.
    if (anyEnded) std::erase_if(m_calls, [this](const Call& c) { return !Live(c); });
}

}  // namespace engine
