#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include <string>
#include <vector>

namespace physics_kit
{

/// Records the physics hooks its object receives, with what the handler saw at the time.
struct HitLog : engine::Behaviour
{
    struct Hit
    {
        std::string otherTag;
        engine::Vec2 relativeVelocity;
        engine::Vec2 normal;
        engine::Vec2 transformAtHit;     ///< own transform's world position when the handler ran
        engine::Vec2 velocityBeforeStep; ///< own body's velocity before the step of the contact
        engine::Vec2 bodyAtHit;          ///< own body's position when the handler ran
    };
    std::vector<Hit> contacts;
    std::vector<engine::Collider2D*> triggers;
    engine::Vec2 velocityBeforeStep; ///< the body's velocity in the last OnFixedUpdate
    int fixedSteps = 0;

    void OnFixedUpdate() override
    {
        ++fixedSteps;
        if (auto* rb = GetSceneObject()->GetComponent<engine::Rigidbody2D>())
            velocityBeforeStep = rb->GetVelocity();
    }
    void OnContactBegin(const engine::Collision2D& c) override
    {
        auto* rb = GetSceneObject()->GetComponent<engine::Rigidbody2D>();
        contacts.push_back({c.gameObject->tag, c.relativeVelocity, c.normal,
                            GetTransform().GetPosition().XY(), velocityBeforeStep,
                            rb ? rb->GetPosition() : engine::Vec2{}});
    }
    void OnTriggerEnter(engine::Collider2D& other) override { triggers.push_back(&other); }
};

/// An engine with an empty scene; objects are built with the helpers and switched on with Activate.
struct Stage
{
    engine::Engine e{{}};
    Stage() { e.LoadScene("Test"); }
    engine::Scene& S() { return e.GetScene(); }

    engine::SceneObject* Object(const std::string& name, engine::Vec2 at, const std::string& tag = "Untagged")
    {
        engine::SceneObject* o = S().CreateObject(name);
        o->tag = tag;
        o->transform.localPosition = {at.x, at.y, 0.0f};
        return o;
    }
    /// A dynamic ball (radius 0.25) with a HitLog.
    engine::SceneObject* Ball(const std::string& name, engine::Vec2 at)
    {
        engine::SceneObject* o = Object(name, at, "Ball");
        o->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
        o->AddComponent<engine::CircleCollider2D>("CircleCollider2D")->radius = 0.25f;
        o->AddComponent<HitLog>("HitLog");
        return o;
    }
    /// A static box (no body of its own) with a HitLog.
    engine::SceneObject* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                             const std::string& tag = "Untagged")
    {
        engine::SceneObject* o = Object(name, at, tag);
        o->AddComponent<engine::BoxCollider2D>("BoxCollider2D")->size = size;
        o->AddComponent<HitLog>("HitLog");
        return o;
    }
    void Activate(const std::vector<engine::SceneObject*>& objects) { engine::Scene::Activate(objects); }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
};

inline HitLog& Log(engine::SceneObject* o)
{
    return *o->GetComponent<HitLog>();
}
inline engine::Rigidbody2D& Body(engine::SceneObject* o)
{
    return *o->GetComponent<engine::Rigidbody2D>();
}

} // namespace physics_kit
