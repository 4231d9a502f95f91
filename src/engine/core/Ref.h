#pragma once
#include <memory>
#include <type_traits>

namespace engine {

/// Shared between a scene object (or component) and every Ref to it; cleared when the target is gone.
struct LifeToken {
    bool alive = true;
};

/// Base of everything a Ref can point at: it owns the token that outlives it.
class Object {
public:
    Object() : m_life(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { m_life->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return m_life; }

protected:
    /// Called by the scene when the destroy takes effect, before memory is released.
    void MarkDead() { m_life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_life;
};

/// A weak handle to a scene object or component. It tests false once the target is destroyed, so code
/// that keeps an object across frames asks the handle, never a raw pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target), m_life(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_ptr(other.get()), m_life(other.get() ? other.get()->lifeToken() : nullptr) {}

    /// The target, or nullptr once it is destroyed.
    T* get() const { return m_life && m_life->alive ? m_ptr : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void Reset() {
        m_ptr = nullptr;
        m_life.reset();
    }
    /// Two handles are equal when they name the same live target (or both name none).
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<LifeToken> m_life;
};

}  // namespace engine
