/*
 * Keeps a tree of local poses and works out world poses from it on demand. Setters store local
 * values and call MarkDirty, which flags the whole subtree; the matrix and rotation getters then
 * rebuild their caches through the parent chain when next asked. World setters convert their
 * argument into the parent's space and go through the local setters. Parent and child links are
 * plain pointers that own nothing, so both ends must be updated together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

Transform::~Transform() {
    // Children outlive this object, so their back pointers are cleared as well; otherwise their
    // next walk up the chain would read freed memory.
    Detach();
    for (Transform* child : m_children) child->m_parent = nullptr;
}

void Transform::MarkDirty() {
    // Already-dirty subtrees were marked before, unless a child was moved in since: always walk, the
    // chains are short.
    m_dirty = true;
    m_rotationDirty = true;
    ++m_version;
    for (Transform* child : m_children) child->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    MarkDirty();
}

void Transform::AssignEulerAngles(Vec3 degrees) {
    m_localEuler = degrees;
    m_localRotation = Quat::FromEuler(degrees);
    m_rotationFromEuler = true;
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    AssignEulerAngles(degrees);
    MarkDirty();
}

void Transform::SetLocalPositionAndEulerAngles(Vec3 p, Vec3 degrees) {
    m_localPosition = p;
    const bool sameAngles = std::bit_cast<std::array<std::uint32_t, 3>>(degrees) ==
                            std::bit_cast<std::array<std::uint32_t, 3>>(m_localEuler);
    // After a reparent the stored angles were derived from the rotation, so equal angles alone do
    // not prove that the rotation is what they give.
    if (!sameAngles || !m_rotationFromEuler) AssignEulerAngles(degrees);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    m_localScale = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (m_dirty) {
        const Mat4 local = Mat4::TRS(m_localPosition, m_localRotation, m_localScale);
        // The recursion cleans the ancestors first, so a clean matrix never sits below a dirty
        // one. The parent stands on the left because the local transform applies first.
        m_world = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_dirty = false;
    }
    return m_world;
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition);
}

Quat Transform::rotation() const {
    if (m_rotationDirty) {
        m_worldRotation = m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
        m_rotationDirty = false;
    }
    return m_worldRotation;
}

void Transform::SetRotation(const Quat& worldRotation) {
    // Solves world = parent * local for local. SetLocalRotation then passes the result through
    // Euler angles, so the stored rotation is rebuilt from those.
    SetLocalRotation(m_parent ? m_parent->rotation().Inverse() * worldRotation : worldRotation);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = m_localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent) s = Vec3::Scale(s, t->m_localScale);
    return s;
}

Vec3 Transform::right() const {
    const Vec3 v = localToWorldMatrix().MultiplyVector({1, 0, 0});
    const float len = v.Length();
    // A zero scale collapses the axis to no length; the unrotated axis is returned instead of
    // dividing by zero.
    return len > 0 ? v / len : Vec3{1, 0, 0};
}

Vec3 Transform::up() const {
    const Vec3 v = localToWorldMatrix().MultiplyVector({0, 1, 0});
    const float len = v.Length();
    return len > 0 ? v / len : Vec3{0, 1, 0};
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::Detach() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_parent = nullptr;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return true;
    // IsChildOf counts a transform as its own child, so this also refuses parenting to itself.
    if (newParent && newParent->IsChildOf(*this)) return false;
    // The world pose has to be read while the old parent is still linked.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    Detach();
    m_parent = newParent;
    if (newParent) newParent->m_children.push_back(this);
    if (worldPositionStays) {
        m_localPosition = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation = newParent ? newParent->rotation().Inverse() * worldRot : worldRot;
        m_localEuler = m_localRotation.ToEuler();
        m_rotationFromEuler = false;
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes 3; under a parent scale of 0 it
        // stays 6.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        m_localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z)};
    }
    MarkDirty();
    m_gameObject.RefreshActivation();
    return true;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? m_children[size_t(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // For "arm_l/hand" the first round takes "arm_l" and leaves "hand"; without a slash the
        // whole rest is the name. An empty path returns this transform.
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children) {
            if (child->m_gameObject.name == name) {
                // The first child of that name wins, and a later namesake is not tried if the rest
                // of the path fails.
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts places after removal: in a, b, c, moving a to 1 gives b, a, c, and any
    // index above 2 puts it last.
    const int clamped = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

}  // namespace engine
