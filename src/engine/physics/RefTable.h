#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// Numbers for Box2D's user-data slots. Box2D keeps a plain number; the table turns it back into the
/// component through a Ref, so a number whose component is gone resolves to nothing instead of to
/// freed memory. Number 0 is never handed out (Box2D's "no user data").
template <class T>
class RefTable {
public:
    /// A number above 0 that names item until Remove.
    std::uintptr_t Add(T& item) {
        if (!m_free.empty()) {
            const std::uintptr_t slot = m_free.back();
            m_free.pop_back();
            m_entries[slot] = Ref<T>(item);
            return slot + 1;
        }
        m_entries.emplace_back(item);
        return m_entries.size();
    }

    /// Frees the number; each number is removed once, by the component it was given to.
    void Remove(std::uintptr_t id) {
        if (id == 0 || id > m_entries.size()) return;
        m_entries[id - 1].Reset();
        m_free.push_back(id - 1);
    }

    /// The live component of that number, or nullptr.
    T* Get(std::uintptr_t id) const { return id == 0 || id > m_entries.size() ? nullptr : m_entries[id - 1].get(); }

    /// Whether no live entry is left.
    bool Empty() const {
        for (const Ref<T>& entry : m_entries) {
            if (entry) return false;
        }
        return true;
    }
    /// Forgets every number, so the next ones are handed out from 1 again, in order.
    void Clear() {
        m_entries.clear();
        m_free.clear();
    }
    /// Calls fn on every live entry; entries added meanwhile may or may not be visited.
    template <class F>
    void ForEach(F&& fn) const {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (T* item = m_entries[i].get()) fn(*item);
        }
    }

private:
    std::vector<Ref<T>> m_entries;
    std::vector<std::uintptr_t> m_free;
};

}  // namespace engine
