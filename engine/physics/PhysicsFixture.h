/*
 * Gives a physics test its own engine and scene, with short calls to fill it. A collider comes
 * first, made together with its object; the body and recorder helpers then take that component and
 * add to the same object. Stepping the engine lets the recorders append to one shared list, and
 * taking the list empties it, so a test can check each stretch of steps by itself.
 */
#pragma once
// For tests of the physics module: a scene with a physics world, shape makers and a recorder of
// hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"

namespace aula::testing {

// Writes "<object> <hook> <other object>" for every physics hook it gets.
struct HookRecorder : Behaviour, PhysicsHandler {
    explicit HookRecorder(std::vector<std::string>* out) : out(out) {}
    // Borrowed, so the list must outlive the hooks; recorders that share one list leave their
    // lines in call order.
    std::vector<std::string>* out;
    std::vector<Collision> collisions;  // every collision hook's argument, in order
    void Note(const char* hook, const Collider& other) {
        out->push_back(gameObject().name + " " + hook + " " + other.gameObject().name);
    }
    void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(Collider& c) override { Note("TriggerStay", c); }
    void OnTriggerExit(Collider& c) override { Note("TriggerExit", c); }
    // Stores a copy with its contact points; the pointers inside it are good only while their
    // objects live.
    void OnCollisionEnter(Collision& c) override { Note("CollisionEnter", *c.collider), collisions.push_back(c); }
    void OnCollisionStay(Collision& c) override { Note("CollisionStay", *c.collider), collisions.push_back(c); }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit", *c.collider), collisions.push_back(c); }
};

struct PhysicsScene {
    // The next three members are each initialised from the one before, so their order matters.
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    PhysicsWorld& physics = s.System<PhysicsWorld>();
    std::vector<std::string> hooks;

    Object* At(const std::string& name, Vector3 p, Object* parent = nullptr) {
        Object* o = s.CreateObject(name, parent);
        // Set after the parent, and p is a world position even below one.
        o->transform.SetPosition(p);
        return o;
    }
    BoxCollider* Box(const std::string& name, Vector3 p, Vector3 size, bool trigger = false) {
        auto* c = At(name, p)->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    SphereCollider* Ball(const std::string& name, Vector3 p, float radius = 0.5f, bool trigger = false) {
        auto* c = At(name, p)->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    Rigidbody* Body(Component* c, bool kinematic = false, bool gravity = true) {
        auto* rb = c->gameObject().AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }
    HookRecorder* Record(Component* c) { return c->gameObject().AddComponent<HookRecorder>(&hooks); }
    // Frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e.Step(e.time().fixedDeltaTime);
    }
    // The hooks recorded since the last call.
    std::vector<std::string> Take() { return std::exchange(hooks, {}); }
};

// GoogleTest makes a new fixture for each test, so no scene or recorded hook carries over.
struct PhysicsFixture : ::testing::Test, PhysicsScene {};

}  // namespace aula::testing
