#pragma once
#include <functional>
#include <vector>

namespace engine {

/// A list of listeners called in the order they were added (a button's click, a field's edit).
/// A listener added or removed while the event runs takes effect from the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return int(m_listeners.size()); }
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = m_listeners;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> m_listeners;
};

}  // namespace engine
