#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include <string>

namespace engine
{

/// Draws a sprite (an image asset by name) centred on its object, turned with the object's world
/// rotation and sized `size` world units times the object's world scale. No sprite, no drawing.
class SpriteRenderer : public Component, public IDrawable
{
public:
    std::string sprite;    ///< asset name: content/sprites/<name>.svg or .png
    Vec2 size{1.0f, 1.0f}; ///< world units at scale 1
    Color color;           ///< tint; alpha fades the sprite
    int sortingOrder = 0;
    bool flipX = false;

    /// Adds this sprite's item (world layer) to the list.
    void Draw(DrawList& list, const View& view) override;
};

} // namespace engine
