#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <vector>

namespace game
{

/// A strip of menu pages (the children of its object, in page order) moved by a scroll bar. While
/// the pointer is up the bar drifts toward the page chosen by the value recorded while it was last
/// held; the chosen page grows toward full size and the others shrink, a tenth of the way each frame.
class Swipe_Menu : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> scrollbar; ///< carries the Scrollbar whose value (0..1) places the strip
    float scroll_pos = 0.0f;                    ///< the bar's value on the last frame the pointer was held
    std::vector<float> pos; ///< per page, the bar value that centres it; rebuilt every frame

    /// One frame of the strip: rebuild `pos`, record the value while held or snap when not, then scale.
    void OnUpdate() override;

    /// Whether page `i` is the one `scroll_pos` chooses: strictly within half a spacing of pos[i].
    bool IsChosen(size_t i, float half) const;

private:
    bool m_warned = false; ///< the missing scroll bar was logged once
};

} // namespace game
