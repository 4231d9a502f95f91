#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Position, rotation and scale of a scene object relative to its parent. Angles are Euler degrees.
/// World values are derived from the parent chain and cached until something in the chain moves.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return m_gameObject; }

    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vec3 degrees);
    /// Position and Euler angles at once, with one notice to the subtree; angles equal bit for bit to
    /// the current ones keep the rotation already worked out from them.
    void SetLocalPositionAndEulerAngles(Vec3 p, Vec3 degrees);
    Quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quat& q) { SetLocalEulerAngles(q.ToEuler()); }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const { return localToWorldMatrix().Translation(); }
    void SetPosition(Vec3 worldPosition);
    Quat rotation() const;
    void SetRotation(const Quat& worldRotation);
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    /// The world scale, ignoring any shear a rotated parent with uneven scale would add.
    Vec3 lossyScale() const;
    /// Local axes in world space, normalised.
    Vec3 right() const;
    Vec3 up() const;

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return m_parent; }
    Transform& root();
    /// Moves under newParent (nullptr: to the scene's top). With worldPositionStays the object keeps
    /// its world pose; otherwise it keeps its local values. Refused (false) if it would make a cycle.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    /// A descendant by slash-separated path of names ("arm_l/hand"); nullptr if absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    /// Position among the parent's children, which is also the drawing order of UI siblings.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    /// Grows every time this transform's world pose may have changed; readers compare to skip work.
    unsigned version() const { return m_version; }

private:
    friend class Scene;
    void MarkDirty();
    void Detach();
    /// Sets the Euler angles and the rotation they give, without the notice to the subtree.
    void AssignEulerAngles(Vec3 degrees);

    GameObject& m_gameObject;
    Vec3 m_localPosition{};
    Vec3 m_localEuler{};
    /// The same rotation as m_localEuler, kept beside it: physics and drawing ask for it every step.
    Quat m_localRotation{};
    /// m_localRotation is exactly what m_localEuler gives (not so after a reparent, which keeps the
    /// rotation and derives the angles from it).
    bool m_rotationFromEuler = false;
    Vec3 m_localScale{1, 1, 1};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Mat4 m_world;
    mutable Quat m_worldRotation{};
    mutable bool m_dirty = true;
    /// The world rotation is worked out apart from the matrix, when asked: most moved objects are
    /// only ever asked for their matrix.
    mutable bool m_rotationDirty = true;
    unsigned m_version = 0;
};

}  // namespace engine
