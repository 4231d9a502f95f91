/*
 * Shared helpers that build test objects and record the contact calls they receive. MakeStaticBox
 * and MakeBall attach a collider and a ContactLog to a new object, and LogOf fetches that log, so
 * a test can make objects, run frames and then count the calls.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

/// Records every contact call its object receives, and can react to one.
class ContactLog : public Component {
public:
    // One received call. The other object's name is copied, so it stays readable later; collision
    // is left empty for triggers.
    struct Call {
        bool trigger;
        std::string other;
        Collision2D collision;
    };

    void OnTriggerEnter2D(Collider2D& other) override {
        calls.push_back({true, other.gameObject().name, {}});
        // Runs after the call is stored, so the callback already finds it in the log. An empty
        // std::function would throw when called, hence the check.
        if (onContact) onContact(*this);
    }
    void OnCollisionEnter2D(Collision2D& collision) override {
        calls.push_back({false, collision.gameObject->name, collision});
        if (onContact) onContact(*this);
    }

    int Count(bool trigger) const {
        int n = 0;
        for (const Call& c : calls) n += c.trigger == trigger ? 1 : 0;
        return n;
    }
    int triggers() const { return Count(true); }
    int collisions() const { return Count(false); }

    std::vector<Call> calls;
    // Optional reaction to a contact, run in the middle of the enter call itself.
    std::function<void(ContactLog&)> onContact;
};

inline GameObject& MakeObject(Scene& scene, const std::string& name, Vec3 position, GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.transform.SetPosition(position);
    return object;
}

/// A box of static scenery (no Rigidbody2D) with a contact log.
inline GameObject& MakeStaticBox(Scene& scene, const std::string& name, Vec3 position, Vec2 size, bool trigger = false) {
    GameObject& object = MakeObject(scene, name, position);
    // The collider is solid unless the caller asks for a trigger.
    object.AddComponent<BoxCollider2D>(size).SetTrigger(trigger);
    object.AddComponent<ContactLog>();
    return object;
}

/// A body with a circle collider and a contact log.
inline GameObject& MakeBall(Scene& scene, const std::string& name, Vec3 position, RigidbodyType2D type, float radius,
                            bool trigger = false) {
    GameObject& object = MakeObject(scene, name, position);
    // The body is added before the collider, and the type decides whether the simulation or the
    // test moves it.
    object.AddComponent<Rigidbody2D>(type);
    object.AddComponent<CircleCollider2D>(radius).SetTrigger(trigger);
    object.AddComponent<ContactLog>();
    return object;
}

// The object must carry a ContactLog, as those from MakeStaticBox and MakeBall do; the pointer
// isn't checked.
inline ContactLog& LogOf(GameObject& object) { return *object.GetComponent<ContactLog>(); }

}  // namespace physics_test
