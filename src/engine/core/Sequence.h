#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class SequenceRunner;
struct SequenceState;

/// A timed flow written as a C++20 coroutine, the way a battle or a popup reads it:
///
///     Sequence TheLevel::IePlay() {
///         co_await WaitForSeconds(2.0f);
///         ...
///     }
///
/// A Sequence does nothing until a component starts it with StartCoroutine; it then runs at once up
/// to its first wait, and afterwards resumes in the frame's sequence pass once its wait is over. A
/// wait never ends in the frame it began. A sequence can await another Sequence, which then runs on
/// the same component and resumes the caller when it ends.
class Sequence {
public:
    struct promise_type {
        /// Whether the current wait is over; empty means "resume at the next pass".
        std::function<bool()> ready;
        /// Filled in when the sequence is started.
        SequenceState* state = nullptr;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : m_handle(h) {}
    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// Hands the coroutine over to whoever runs it; this object is empty afterwards.
    Handle Release() { return std::exchange(m_handle, {}); }

    /// Awaiting a sequence from another one runs it as a child and waits for its end.
    struct ChildAwaiter {
        Handle child;
        std::shared_ptr<SequenceState> state;
        bool await_ready();
        bool await_suspend(Handle parent);
        void await_resume() {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), nullptr}; }

private:
    Handle m_handle;
};

/// Base for every wait: it stores the condition that ends it on the waiting sequence. Platform
/// services (an HTTP exchange) derive their own awaitables from it.
struct WaitCondition {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().ready = std::move(condition); }
    void await_resume() const {}
};

/// Waits this many seconds of game time: frozen while the time scale is 0.
WaitCondition WaitForSeconds(float seconds);
/// Waits this many seconds of real time: runs on while the game is paused.
WaitCondition WaitForSecondsRealtime(float seconds);
/// Waits until the predicate holds; it is asked once per frame, from the next frame on.
WaitCondition WaitUntil(std::function<bool()> predicate);
/// Waits for the next frame.
WaitCondition NextFrame();

/// Names one started sequence so that it can be stopped alone.
struct SequenceHandle {
    std::weak_ptr<SequenceState> state;
    bool IsRunning() const;
};

/// Runs the sequences of one scene. The scene owns it; components reach it through StartCoroutine.
class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    /// Runs the sequence at once up to its first wait, then keeps it until it ends or is stopped.
    SequenceHandle Start(Component& owner, Sequence sequence);
    std::shared_ptr<SequenceState> StartHandle(Component& owner, Sequence::Handle handle);
    void Stop(const SequenceHandle& handle);
    void StopAll(const Component& owner);
    int CountRunning(const Component& owner) const;
    /// The frame's pass: resumes every sequence whose wait is over. Sequences started during the
    /// pass are first asked in the next pass.
    void RunPass();
    int size() const { return int(m_states.size()); }

private:
    void Resume(SequenceState& state);
    void Finish(SequenceState& state);
    std::vector<std::shared_ptr<SequenceState>> m_states;
};

struct SequenceState {
    SequenceRunner* runner = nullptr;
    Component* owner = nullptr;
    Sequence::Handle handle;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

}  // namespace engine
