/*
 * Turns a sprite component into one draw item in screen pixels, folding negative sizes and scales
 * into a flip and a rotation because the item's size is made non-negative.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include <cmath>

namespace engine
{

void SpriteRenderer::Draw(DrawList& list, const View& view)
{
    if (sprite.empty())
        return;
    const Transform& t = GetTransform();
    Vec3 scale = t.GetLossyScale();
    float k = view.PixelsPerUnit();
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.layer = 0;
    item.order = sortingOrder;
    item.center = view.WorldToScreen(t.GetPosition().XY());
    item.size = {std::fabs(size.x * scale.x) * k, std::fabs(size.y * scale.y) * k};
    item.rotation = t.GetRotation();
    // Two mirrors cancel out: flipX set together with a negative width gives an unflipped item.
    item.flipX = flipX != (size.x * scale.x < 0.0f);
    // A vertical mirror is a horizontal one turned half a turn.
    if (size.y * scale.y < 0.0f)
    {
        item.flipX = !item.flipX;
        item.rotation += 180.0f;
    }
    item.color = color;
    item.sprite = sprite;
    list.Add(std::move(item));
}

} // namespace engine
