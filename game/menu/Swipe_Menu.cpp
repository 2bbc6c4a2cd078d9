#include "game/menu/Swipe_Menu.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Scrollbar.h"

namespace game
{

namespace
{
constexpr float kStep = 0.1f; // a tenth of the remaining way, once per frame whatever its length

engine::Vec3 Toward(engine::Vec3 s, float x, float y)
{
    return {s.x + (x - s.x) * kStep, s.y + (y - s.y) * kStep, 0.0f};
}
} // namespace

bool Swipe_Menu::IsChosen(size_t i, float half) const
{
    return pos[i] - half < scroll_pos && scroll_pos < pos[i] + half;
}

void Swipe_Menu::OnUpdate()
{
    engine::Transform& strip = GetTransform();
    size_t n = strip.GetChildCount();
    // In 32-bit floats as the pages were laid out: with one page the spacing is infinite and its
    // entry is not a number, so no comparison holds and nothing snaps or scales.
    float spacing = 1.0f / (static_cast<float>(n) - 1.0f);
    pos.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i)
        pos[i] = spacing * static_cast<float>(i);
    float half = spacing / 2.0f;

    engine::SceneObject* barObject = scrollbar.Get();
    engine::Scrollbar* bar = barObject ? barObject->GetComponent<engine::Scrollbar>() : nullptr;
    if (!bar)
    {
        if (!m_warned)
            engine::Log::Line("Swipe_Menu '" + GetSceneObject()->GetPath() + "' has no scroll bar");
        m_warned = true;
        return;
    }
    if (GetScene().GetInput().IsHeld())
        scroll_pos = bar->value;
    else
        for (size_t i = 0; i < n; ++i)
            if (IsChosen(i, half))
                bar->SetValue(bar->value + (pos[i] - bar->value) * kStep);

    for (size_t i = 0; i < n; ++i)
    {
        if (!IsChosen(i, half))
            continue;
        engine::Transform* page = strip.GetChild(i);
        page->localScale = Toward(page->localScale, 1.0f, 1.0f);
        for (size_t j = 0; j < n; ++j)
            if (j != i)
            {
                engine::Transform* other = strip.GetChild(j);
                other->localScale = Toward(other->localScale, 0.0f, 0.0f);
            }
    }
}

} // namespace game
