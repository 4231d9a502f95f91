#pragma once
#include <string>

namespace engine {

/// An advisory lock (flock) on a file, held for as long as this object lives, so that two copies of
/// the program never share one data folder: the last writer would win and the other's progress vanish.
class InstanceLock {
public:
    enum class State {
        /// This process holds the lock.
        Held,
        /// Another process holds it.
        Busy,
        /// The lock file could not be opened (a read-only folder, say); nothing is locked.
        Unavailable,
    };

    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return m_state; }
    /// Why the lock is Unavailable; empty otherwise.
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    std::string m_error;
};

}  // namespace engine
