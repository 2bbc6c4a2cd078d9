/*
 * Turns queued pointer, Back and zoom events into presses, releases and clicks once per frame.
 * Dispatch takes the queue and offers press, move and release events to the screen overlay first;
 * what the overlay leaves goes to Press or Release. Press remembers either a UI object or a
 * collider's object, and Release or Cancel later finishes with that same object, wherever the
 * pointer is by then. The path functions only add events to the queue, after checking what the
 * pointer's state will be when they are reached.
 */
#include "engine/input/InputSystem.h"
#include "engine/core/Log.h"
#include "engine/input/BackAction.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRaycast.h"
#include <cmath>
#include <type_traits>

namespace engine
{

namespace
{
/// Calls a pointer hook on every active and enabled component of the object.
void Deliver(SceneObject& object, void (Component::*hook)())
{
    // A hook may add components; walk the ones there now.
    std::vector<Component*> components;
    for (auto& c : object.GetComponents())
        components.push_back(c.get());
    // Checked just before each call, since an earlier hook may have disabled or destroyed a later
    // component.
    for (Component* c : components)
        if (c->IsActiveAndEnabled() && !c->IsDestroyPending())
            (c->*hook)();
}

template <class T> T* Reachable(SceneObject* o)
{
    T* c = o ? o->GetComponent<T>() : nullptr;
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

// Always returns false, so a caller can report the reason and fail in one statement.
bool Fail(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    else
        Log::Line(reason);
    return false;
}

// Stays true for a target that has since been destroyed. Such an event then resolves to no object
// instead of falling back to a hit test at its position.
bool IsTargeted(const InputSystem::PointerEvent& e)
{
    return e.target.GetHandle() != Handle{};
}
} // namespace

void InputSystem::Dispatch(Scene& scene)
{
    // These describe a single frame, so they are reset even when the queue is empty.
    m_pressedThisFrame = false;
    m_releasedThisFrame = false;
    m_zoomThisFrame = 1.0f;
    // Handlers may queue more input; that waits for the next frame.
    std::vector<PointerEvent> events;
    events.swap(m_queue);
    for (const PointerEvent& e : events)
    {
        if (e.kind == Kind::Cancel)
        {
            Cancel();
            continue;
        }
        // Cancel, Back and Zoom are handled before the position is stored, so their coordinates
        // never move the pointer.
        if (e.kind == Kind::Back)
        {
            Back(scene);
            continue;
        }
        if (e.kind == Kind::Zoom)
        {
            // Nothing under the ad zooms; a factor that is not a finite positive number means nothing.
            if (!(m_overlay && m_overlay->IsShown()) && e.zoom > 0.0f && std::isfinite(e.zoom))
                m_zoomThisFrame *= e.zoom;
            continue;
        }
        // A Move does no more than this, and the position is kept even for events the overlay
        // takes.
        m_position = e.screen;
        if (RouteToOverlay(e))
            continue;
        // The m_held tests drop a second press and a release that has no press.
        if (e.kind == Kind::Press && !m_held)
            Press(scene, e);
        else if (e.kind == Kind::Release && m_held)
            Release(scene, e);
    }
}

bool InputSystem::RouteToOverlay(const PointerEvent& e)
{
    // While the overlay holds the pointer, moves and further presses are swallowed as well, so
    // none of them reaches the scene.
    if (m_overlayHeld)
    {
        // The overlay's press: its release is the overlay's too, even after it closed.
        if (e.kind == Kind::Release)
        {
            m_overlayHeld = false;
            if (m_overlay)
                m_overlay->OnOverlayPointer(false, e.screen);
        }
        return true;
    }
    // A press that began in the scene stays there: with m_held set, its release still goes to the
    // scene even if the overlay has appeared meanwhile.
    if (e.kind != Kind::Press || m_held || !m_overlay || !m_overlay->IsShown())
        return false;
    m_overlayHeld = true;
    m_overlay->OnOverlayPointer(true, e.screen);
    return true;
}

void InputSystem::Press(Scene& scene, const PointerEvent& e)
{
    // Set even when the press hits nothing, because held means the pointer is down, not that
    // something received it.
    m_held = true;
    m_pressedThisFrame = true;
    m_clickCancelled = false;
    SceneObject* handler = nullptr;
    if (IsTargeted(e))
        handler = e.target.Get();
    else if (Widget* hit = RaycastUi(scene, e.screen))
        handler = FindPointerHandler(*hit);
    else
    {
        PhysicsWorld* physics = scene.Services().physics;
        Camera* camera = scene.FindObjectOfType<Camera>();
        // Without a camera, a default View does the conversion.
        Vec2 world = camera ? camera->ScreenToWorld(e.screen).XY() : View{}.ScreenToWorld(e.screen);
        if (Collider2D* c = physics ? physics->OverlapPoint(world) : nullptr)
        {
            m_pressedObject = c->GetSceneObject();
            Deliver(*c->GetSceneObject(), &Component::OnPointerDown);
        }
        return;
    }
    // Over the UI: a widget without a handler still keeps the press from the world below.
    m_pressedWidget = handler;
    // The button only shows as held here; its click waits for Release. An object may carry both a
    // Button and PointerEvents, and then both are told.
    if (Button* b = Reachable<Button>(handler))
        b->m_held = true;
    if (PointerEvents* p = Reachable<PointerEvents>(handler))
        p->PointerDown();
}

// Call it while the pointer is held; otherwise it does nothing. The pressed object is kept, so
// PointerEvents still gets its PointerUp, and the next Press clears the flag.
void InputSystem::CancelClick()
{
    if (!m_held)
        return;
    m_clickCancelled = true;
    if (Button* b = m_pressedWidget.Get() ? m_pressedWidget.Get()->GetComponent<Button>() : nullptr)
        b->m_held = false;
}

void InputSystem::Release(Scene& scene, const PointerEvent& e)
{
    // The held state and the remembered objects are cleared before any handler is called, so
    // handlers already see the pointer as up.
    m_held = false;
    m_releasedThisFrame = true;
    if (SceneObject* pressed = m_pressedWidget.Get())
    {
        m_pressedWidget = nullptr;
        Button* button = pressed->GetComponent<Button>();
        // Cleared even on a button disabled since the press, which is why this does not go through
        // Reachable.
        if (button)
            button->m_held = false;
        if (PointerEvents* p = Reachable<PointerEvents>(pressed))
            p->PointerUp();
        // The hit test comes after PointerUp, so it sees any change to the UI that handler made.
        SceneObject* over = nullptr;
        if (IsTargeted(e))
            over = e.target.Get();
        else if (Widget* hit = RaycastUi(scene, e.screen))
            over = FindPointerHandler(*hit);
        // Handlers are compared, not the widgets hit: pressing a button's label and releasing over
        // its icon still clicks when both lead to the same button.
        if (button && over == pressed && !m_clickCancelled)
            button->Click();
    }
    if (SceneObject* pressed = m_pressedObject.Get())
    {
        m_pressedObject = nullptr;
        Deliver(*pressed, &Component::OnPointerUp);
    }
}

void InputSystem::Cancel()
{
    // The overlay's press just ends: its close control acts on a release over it, which never came.
    m_overlayHeld = false;
    // With no press under way there is nobody to notify. m_releasedThisFrame is left alone, since
    // a cancel is not a release.
    if (!m_held)
        return;
    m_held = false;
    if (SceneObject* pressed = m_pressedWidget.Get())
    {
        m_pressedWidget = nullptr;
        if (Button* b = pressed->GetComponent<Button>())
            b->m_held = false;
        if (PointerEvents* p = Reachable<PointerEvents>(pressed))
            p->PointerCancel();
    }
    if (SceneObject* pressed = m_pressedObject.Get())
    {
        m_pressedObject = nullptr;
        Deliver(*pressed, &Component::OnPointerUp);
    }
}

void InputSystem::Back(Scene& scene)
{
    // The ad takes the whole screen, Back included.
    if (m_overlay && m_overlay->IsShown())
        return;
    // What the finger held is called off: the panel Back opens would take its release.
    Cancel();
    BackAction::RunBack(scene);
}

// Replays just the held state over the queue, the last deciding event winning. Starting from not
// held, a queued Press and Release end at false, so two ClickPath calls before one Dispatch can
// both succeed.
bool InputSystem::HeldAfterQueue() const
{
    bool held = m_held;
    for (const PointerEvent& e : m_queue)
        held = e.kind == Kind::Press                                                          ? true
               : e.kind == Kind::Release || e.kind == Kind::Cancel || e.kind == Kind::Back ? false
                                                                                            : held;
    return held;
}

template <class T>
T* InputSystem::FindReachable(Scene& scene, const std::string& path, std::string* why) const
{
    // The checks go from the object to its component to its state, so the reason given is the
    // first thing that is wrong.
    SceneObject* o = scene.Find(path);
    T* c = o ? o->template GetComponent<T>() : nullptr;
    if (!o)
        Fail(why, "no object at '" + path + "'");
    else if (!c)
        Fail(why, "'" + path + "' has no " + (std::is_same_v<T, Button> ? "Button" : "PointerEvents"));
    else if (!o->IsActiveInHierarchy())
        Fail(why, "'" + path + "' is inactive");
    else if (!c->IsEnabled())
        Fail(why, "the widget of '" + path + "' is disabled");
    else
        return c;
    return nullptr;
}

bool InputSystem::ClickPath(Scene& scene, const std::string& path, std::string* why)
{
    Button* b = FindReachable<Button>(scene, path, why);
    if (!b)
        return false;
    if (!b->interactable)
        return Fail(why, "'" + path + "' is not interactable");
    // Dispatch ignores a press while held, so the click is refused here, where the caller can
    // still learn why.
    if (HeldAfterQueue())
        return Fail(why, "cannot click '" + path + "' while the pointer is held");
    // Both events carry the button's object as target, so Release finds the same object that was
    // pressed without a hit test. The centre is taken now and only sets the pointer's position.
    Vec2 at = b->GetScreenCenter();
    Queue({Kind::Press, at, b->GetSceneObject()});
    Queue({Kind::Release, at, b->GetSceneObject()});
    return true;
}

bool InputSystem::PressPath(Scene& scene, const std::string& path, std::string* why)
{
    PointerEvents* p = FindReachable<PointerEvents>(scene, path, why);
    if (!p)
        return false;
    if (HeldAfterQueue())
        return Fail(why, "cannot press '" + path + "' while the pointer is held");
    Queue({Kind::Press, p->GetScreenCenter(), p->GetSceneObject()});
    return true;
}

// Unlike PressPath, this accepts an inactive or disabled widget. The path names where the pointer
// comes up, which need not be the widget that was pressed.
bool InputSystem::ReleasePath(Scene& scene, const std::string& path, std::string* why)
{
    SceneObject* o = scene.Find(path);
    PointerEvents* p = o ? o->GetComponent<PointerEvents>() : nullptr;
    if (!p)
        return Fail(why, o ? "'" + path + "' has no PointerEvents" : "no object at '" + path + "'");
    if (!HeldAfterQueue())
        return Fail(why, "cannot release over '" + path + "': the pointer is not held");
    Queue({Kind::Release, p->GetScreenCenter(), o});
    return true;
}

} // namespace engine
