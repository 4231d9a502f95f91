#include "engine/core/Sequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    // A failure inside a sequence ends that sequence only, with the reason in the log.
    std::string what = "unknown error";
    try {
        // Rethrows the exception in flight to learn its type. Since it is then swallowed, Resume
        // finds the coroutine done and frees it as after a normal end.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = state && state->owner ? state->owner->gameObject().name : std::string("?");
    Log::Error("sequence on '" + owner + "' stopped by an error: " + what);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    // Without this test, self-assignment would destroy the frame it is meant to keep.
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (m_handle) m_handle.destroy();
}

bool Sequence::ChildAwaiter::await_ready() { return !child; }

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    SequenceState* parentState = parent.promise().state;
    // The child runs here up to its first wait, while the parent is still suspending.
    state = parentState->runner->StartHandle(*parentState->owner, child);
    std::weak_ptr<SequenceState> weak = state;
    // The parent becomes ready when the child finishes, is stopped, or its state is gone. Resume
    // cleared the old condition before this step, so this one stays for the next pass.
    parent.promise().ready = [weak] {
        auto s = weak.lock();
        return !s || s->done || s->stopped;
    };
    // A child that ended without waiting lets the caller go on in the same pass.
    return !state->done;
}

namespace {
// Deadlines compare with a little slack so that twelve frames of 1/60 s do reach 0.2 s.
constexpr double kSlack = 1e-7;
}

WaitCondition WaitForSeconds(float seconds) {
    const double deadline = Time::timeExact() + double(seconds) - kSlack;
    // Remembering the frame makes the wait last at least until the next one: WaitForSeconds(0) in
    // frame 10 is ready in frame 11.
    const auto frame = Time::frameCount();
    return {[deadline, frame] { return Time::frameCount() > frame && Time::timeExact() >= deadline; }};
}

WaitCondition WaitForSecondsRealtime(float seconds) {
    const double deadline = Time::unscaledTimeExact() + double(seconds) - kSlack;
    const auto frame = Time::frameCount();
    return {[deadline, frame] { return Time::frameCount() > frame && Time::unscaledTimeExact() >= deadline; }};
}

WaitCondition WaitUntil(std::function<bool()> predicate) {
    const auto frame = Time::frameCount();
    // The frame test comes first, so the predicate is not called in the frame that began the wait.
    return {[predicate = std::move(predicate), frame] { return Time::frameCount() > frame && predicate(); }};
}

WaitCondition NextFrame() {
    const auto frame = Time::frameCount();
    return {[frame] { return Time::frameCount() > frame; }};
}

bool SequenceHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->done && !s->stopped;
}

SequenceRunner::~SequenceRunner() {
    for (auto& state : m_states) {
        if (state->handle) state->handle.destroy();
        state->handle = {};
    }
}

SequenceHandle SequenceRunner::Start(Component& owner, Sequence sequence) {
    return SequenceHandle{StartHandle(owner, sequence.Release())};
}

std::shared_ptr<SequenceState> SequenceRunner::StartHandle(Component& owner, Sequence::Handle handle) {
    auto state = std::make_shared<SequenceState>();
    state->runner = this;
    state->owner = &owner;
    state->handle = handle;
    if (!handle) {
        // An empty sequence counts as finished and never enters m_states, so its handle reports
        // not running.
        state->done = true;
        return state;
    }
    // Both steps must precede Resume: the first step may await a child, which reads this state, or
    // call StopAll, which searches m_states.
    handle.promise().state = state.get();
    m_states.push_back(state);
    Resume(*state);
    return state;
}

void SequenceRunner::Resume(SequenceState& state) {
    // Drops the condition just met. If the next suspension sets none, RunPass resumes the sequence
    // in the following pass.
    state.handle.promise().ready = nullptr;
    // While this is set, Finish leaves the frame alone; the check after resume picks up a stop
    // requested from inside.
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done()) state.done = true;
    if (state.done || state.stopped) Finish(state);
}

void SequenceRunner::Finish(SequenceState& state) {
    // Never destroy a frame that is executing: a sequence that stops itself is cleaned up when it
    // next suspends.
    if (state.running || !state.handle) return;
    // Clearing the handle makes repeated calls harmless and marks the state for the sweep in
    // RunPass.
    state.handle.destroy();
    state.handle = {};
}

void SequenceRunner::Stop(const SequenceHandle& handle) {
    if (auto state = handle.state.lock()) {
        state->stopped = true;
        Finish(*state);
    }
}

void SequenceRunner::StopAll(const Component& owner) {
    for (auto& state : m_states) {
        if (state->owner == &owner && !state->done) {
            state->stopped = true;
            Finish(*state);
        }
    }
}

int SequenceRunner::CountRunning(const Component& owner) const {
    return int(std::count_if(m_states.begin(), m_states.end(), [&](const auto& s) {
        return s->owner == &owner && !s->done && !s->stopped;
    }));
}

void SequenceRunner::RunPass() {
    const size_t count = m_states.size();
    for (size_t i = 0; i < count; ++i) {
        // Held by m_states until the sweep below, so a plain reference outlives a sequence started
        // meanwhile (which may move the vector) without a reference count taken per sequence per frame.
        SequenceState& state = *m_states[i];
        if (state.done || state.stopped || !state.handle) continue;
        auto& ready = state.handle.promise().ready;
        if (!ready || ready()) Resume(state);
    }
    std::erase_if(m_states, [](const auto& s) { return !s->handle; });
}

}  // namespace engine
