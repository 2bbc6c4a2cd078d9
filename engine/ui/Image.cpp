/*
 * Turns the widget's rectangle into a single draw item, a sprite or a plain rectangle.
 */
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include <algorithm>

namespace engine
{

void Image::SetFillAmount(float amount)
{
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::DrawWidget(DrawList& list, int order)
{
    DrawItem item = MakeItem(sprite.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Sprite, order);
    item.sprite = sprite;
    // The field is public and can be set without SetFillAmount, so it is clamped again.
    item.fill = std::clamp(fillAmount, 0.0f, 1.0f);
    item.color = color;
    // A disabled Button component leaves the colour alone; one that is merely not interactable
    // still tints it.
    if (Button* b = GetSceneObject()->GetComponent<Button>(); b && b->IsEnabled())
        item.color = Multiply(color, b->GetTint());
    list.Add(std::move(item));
}

} // namespace engine
