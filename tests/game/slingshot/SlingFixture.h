/*
 * Registers a scene builder in the constructor, so that Load builds the whole slingshot through
 * Build and runs one frame. A test then drives a shot with Hold and LetGo, which write
 * GameManager's touchController and run a frame, and reads the outcome through the lookup helpers.
 * Two velocity probes sit on the ball, one added before the launcher and one after it, to show
 * what a physics step changed. Settings such as throwSpeed must be made before Load, because Build
 * copies them into the new objects.
 */
#pragma once
// A slingshot scene built in code: a camera at the origin showing 80 pixels per world unit, the
// anchor at the origin with its two bands, the preview with its dots, GameManager and one ball
// waiting kinematic on its spring. Frames last one physics step each.
#include "../GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include "game/slingshot/ProjectileController.h"
#include "game/slingshot/Trajectory.h"
#include <gtest/gtest.h>
#include <vector>

namespace sling_test
{

/// Records the ball's velocity each time its physics step runs.
struct VelocityProbe : engine::Component
{
    // One entry for each physics step, oldest first; a newly built ball starts with an empty list.
    std::vector<engine::Vec2> seen;
    void OnFixedUpdate() override
    {
        seen.push_back(GetSceneObject()->GetComponent<engine::Rigidbody2D>()->GetVelocity());
    }
};

struct SlingScene : game_test::GameFixture
{
    static constexpr float kStep = 0.02f;
    // Copied into the launcher by Build, so a change made after Load has no effect until the next
    // Load.
    float throwSpeed = 1.0f;

    SlingScene()
    {
        // Turns a template name into a bare object of that name, which is enough for the preview's
        // dots. A derived fixture can set its own builder to give some names components.
        e.SetTemplateBuilder([](engine::Scene& s, const std::string& name) { return s.CreateObject(name); });
        e.SetSceneBuilder(
            [this](engine::Scene& s, const std::string&)
            {
                Build(s);
                return true;
            });
    }

    // The helpers below look objects up by name on each call, so they follow a reload; they use
    // the result unchecked, so Load must come first.
    engine::Scene& S() { return e.GetScene(); }
    game::GameManager* Gm() { return S().Find("GameManager")->GetComponent<game::GameManager>(); }
    game::ProjectileController* Launcher()
    {
        return S().Find("Ball")->GetComponent<game::ProjectileController>();
    }
    engine::Rigidbody2D* Body() { return S().Find("Ball")->GetComponent<engine::Rigidbody2D>(); }
    // GetComponent yields the first of the two probes, the one added ahead of the launcher.
    VelocityProbe* ProbeBefore() { return S().Find("Ball")->GetComponent<VelocityProbe>(); }
    VelocityProbe* ProbeAfter()
    {
        // Each match overwrites the one before, so the loop ends with the probe added after the
        // launcher.
        VelocityProbe* last = nullptr;
        for (auto& c : S().Find("Ball")->GetComponents())
            if (auto* p = dynamic_cast<VelocityProbe*>(c.get()))
                last = p;
        return last;
    }

    void Build(engine::Scene& s)
    {
        // Collects the objects so that they are activated together at the end, once the references
        // between them are set.
        std::vector<engine::SceneObject*> built;
        auto make = [&](const std::string& name, engine::SceneObject* parent = nullptr)
        {
            engine::SceneObject* o = s.CreateObject(name, parent);
            built.push_back(o);
            return o;
        };
        // Half the view's height: 9 units over a screen 720 pixels high gives the 80 pixels per
        // unit.
        make("Main Camera")->AddComponent<engine::Camera>("Camera")->orthographicSize = 4.5f;
        engine::SceneObject* sling = make("SlingShot");
        sling->AddComponent<engine::Rigidbody2D>("Rigidbody2D")->bodyType =
            engine::Rigidbody2D::BodyType::Static;
        auto band = [&](const std::string& name, float x)
        {
            engine::SceneObject* o = make(name, sling);
            // The sling stands at the origin, so these local offsets are also the world positions
            // of the band ends that tests compare with.
            o->transform.localPosition = {x, 0.15f, 0.0f};
            auto* line = o->AddComponent<engine::LineRenderer>("LineRenderer");
            // Two points up front: index 0 for the end at the sling, index 1 for the end at the
            // ball.
            line->positions = {{}, {}};
            return line;
        };
        engine::LineRenderer* front = band("FrontBand", 0.22f);
        engine::LineRenderer* back = band("BackBand", -0.22f);
        engine::SceneObject* preview = make("Trajectory");
        auto* trajectory = preview->AddComponent<game::Trajectory>("Trajectory");
        trajectory->dotsParent = make("DotsParent", preview);
        trajectory->dotPrefab = {"Dot"};
        engine::SceneObject* touch = make("TouchControl");
        auto* gm = make("GameManager")->AddComponent<game::GameManager>("GameManager");
        gm->slingShot = sling;
        gm->frontSling = front;
        gm->backSling = back;
        gm->trajectoryNew = trajectory;
        gm->touchButtton = touch;

        engine::SceneObject* ball = make("Ball");
        auto* body = ball->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
        body->bodyType = engine::Rigidbody2D::BodyType::Kinematic;
        ball->AddComponent<engine::CircleCollider2D>("CircleCollider2D")->radius = 0.35f;
        auto* spring = ball->AddComponent<engine::SpringJoint2D>("SpringJoint2D");
        spring->distance = 0.05f;
        // Keeps the rest length at the 0.05 set above instead of one worked out from where the
        // objects stand.
        spring->autoConfigureDistance = false;
        spring->frequency = 2.2f;
        spring->dampingRatio = 0.32f;
        // Starts off, so that a test can tell that the release switched it on.
        ball->AddComponent<engine::TrailRenderer>("TrailRenderer")->emitting = false;
        ball->AddComponent<engine::AudioSource>("AudioSource");
        // The order of these three components matters: this probe records the velocity the
        // launcher finds in a step, the one added last records what it leaves. Moving either would
        // make the release test compare the wrong values.
        ball->AddComponent<VelocityProbe>();
        auto* launcher = ball->AddComponent<game::ProjectileController>("ProjectileController");
        launcher->rb = body;
        launcher->throwSpeed = throwSpeed;
        ball->AddComponent<VelocityProbe>();
        engine::Scene::Activate(built);
    }

    void Load()
    {
        e.LoadScene("Main");
        // One frame passes before the test acts, so its input meets a scene that is already
        // running.
        e.RunFrame(kStep);
    }
    /// One frame with the pointer at (dx, dy) pixels from the screen's centre.
    void PointAt(float dx, float dy)
    {
        // (640, 360) is the screen's centre, with y down: an offset of (240, 0) queues (880, 360),
        // 3 units right of the anchor.
        e.GetInput().Queue({engine::InputSystem::Kind::Move, {640.0f + dx, 360.0f + dy}});
        e.RunFrame(kStep);
    }
    /// Holds the touch control with the pointer at (dx, dy) pixels from the centre for one frame.
    void Hold(float dx, float dy)
    {
        // Set again on every call, ahead of the frame that reads it; 1 stands for held.
        Gm()->touchController = 1;
        PointAt(dx, dy);
    }
    /// Lets go of the touch control (one frame).
    void LetGo()
    {
        // 0 asks for the release, which is handled in the frame run next; the field then reads -1,
        // so a second frame does not release again.
        Gm()->touchController = 0;
        e.RunFrame(kStep);
    }
};

} // namespace sling_test
