#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

namespace engine
{

class Scene;
class SceneObject;
class IScreenOverlay;

/// The primary pointer (mouse or touch): events queued by the platform loop or a script are
/// applied at the start of the next frame, in order. A press goes to the UI first (the topmost
/// raycast-target widget under the pointer; a Button or PointerEvents on it or a parent handles
/// it, any other widget just blocks), else to the collider under the pointer's world point through
/// the main camera, whose object's components get OnPointerDown. The release goes to what got the
/// press: PointerEvents.onPointerUp, a Button click when released over the same button, or
/// OnPointerUp on the components of the pressed collider's object. The Back key is queued with the
/// pointer's events and applied in order (BackAction); a cancel ends a press without its release.
class InputSystem
{
public:
    enum class Kind
    {
        Press,
        Move,
        Release,
        Cancel, ///< the press ends without a release (the app left the screen); no click
        Back,   ///< the Back key (Escape, a phone's Back)
        Zoom    ///< a pinch's step or the mouse wheel's notch: `zoom` is the factor; the pointer stays
    };
    struct PointerEvent
    {
        Kind kind;
        Vec2 screen; ///< pixels of the game's logical screen, origin top-left, y down
        /// Scripted input by path: the widget object pressed or released, instead of a hit test.
        Ref<SceneObject> target = {};
        /// Zoom: how much bigger the picture is asked to get (a pinch's new finger distance over
        /// the old; above 1 in, below 1 out).
        float zoom = 1.0f;
    };

    /// Queues an event for the start of the next frame.
    void Queue(PointerEvent e) { m_queue.push_back(std::move(e)); }
    /// Applies the queued events in order: pointer state, then press/release over UI and colliders.
    /// A press while held and a release while not held are ignored. A cancel ends a held press with
    /// no click: a pressed PointerEvents gets onPointerCancel, a pressed collider's object gets
    /// OnPointerUp (the world knows only down and up). Back cancels a held press and runs the
    /// BackAction it picks, unless the screen overlay (an ad) is shown: then it does nothing.
    void Dispatch(Scene& scene);
    /// A platform layer (an ad on screen) that takes the pointer while it is shown: a press then
    /// goes to it instead of the scene, and so does that press's release. nullptr: none. The
    /// engine sets it each frame from the ad SDK.
    void SetScreenOverlay(IScreenOverlay* overlay) { m_overlay = overlay; }

    /// Whether the pointer is down.
    bool IsHeld() const { return m_held; }
    /// The pointer's last position in logical-screen pixels (origin top-left, y down).
    Vec2 GetPosition() const { return m_position; }
    /// Whether the pointer went down during this frame's dispatch.
    bool WasPressedThisFrame() const { return m_pressedThisFrame; }
    /// Whether the pointer came up during this frame's dispatch.
    bool WasReleasedThisFrame() const { return m_releasedThisFrame; }
    /// The zoom asked for during this frame's dispatch: the product of its Zoom events' factors
    /// (1 when none came). What zooms is the game's to say.
    float ZoomThisFrame() const { return m_zoomThisFrame; }
    /// Turns the current press into a drag (a scroll view moving): its release clicks no button.
    void CancelClick();

    /// Queues a press and release at the centre of the Button at `objectPath`, as a player would
    /// click it next frame. False, with the reason in `why` (or the log when null), when there is
    /// no such object or Button, it is inactive or not interactable, or the pointer is held.
    bool ClickPath(Scene& scene, const std::string& objectPath, std::string* why = nullptr);
    /// Queues a press on the PointerEvents widget at `objectPath`; false (and why) as ClickPath.
    bool PressPath(Scene& scene, const std::string& objectPath, std::string* why = nullptr);
    /// Queues the release of the pointer over the PointerEvents widget at `objectPath`; false (and
    /// why) when there is no such widget or the pointer is not held.
    bool ReleasePath(Scene& scene, const std::string& objectPath, std::string* why = nullptr);

private:
    void Press(Scene& scene, const PointerEvent& e);
    void Release(Scene& scene, const PointerEvent& e);
    void Cancel();
    void Back(Scene& scene);
    /// Gives the event to the screen overlay when it is the overlay's; true when it was.
    bool RouteToOverlay(const PointerEvent& e);
    /// Whether the pointer will be held once the queued events are applied.
    bool HeldAfterQueue() const;
    /// The widget object at the path carrying a component of type T that a player can reach.
    template <class T> T* FindReachable(Scene& scene, const std::string& path, std::string* why) const;

    std::vector<PointerEvent> m_queue;
    bool m_held = false;
    bool m_pressedThisFrame = false;
    bool m_releasedThisFrame = false;
    float m_zoomThisFrame = 1.0f;
    Vec2 m_position;
    Ref<SceneObject> m_pressedWidget; ///< the UI handler object that got the press
    bool m_clickCancelled = false;    ///< the press became a drag; its release clicks nothing
    Ref<SceneObject> m_pressedObject; ///< the collider object that got the press
    IScreenOverlay* m_overlay = nullptr;
    bool m_overlayHeld = false; ///< the pointer went down on the overlay and is not yet up
};

} // namespace engine
