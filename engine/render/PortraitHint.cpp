/*
 * Fills a cleared list with a full-screen backdrop, an optional picture and a text line, all on
 * the UI layer, with rising orders that stack them. Everything but the backdrop scales with a
 * tenth of the screen's width.
 */
#include "engine/render/PortraitHint.h"
#include <algorithm>

namespace engine
{

void PortraitHint::Draw(DrawList& list, Vec2 screen) const
{
    list.Clear();
    // Sized by the screen's width, the short side of a portrait screen, so it reads on any phone.
    const float unit = screen.x / 10.0f;
    DrawItem back;
    back.kind = DrawItem::Kind::Rect;
    back.layer = 1;
    back.center = screen * 0.5f;
    back.size = screen;
    back.color = background;
    list.Add(back);
    if (!sprite.empty())
    {
        DrawItem picture;
        picture.kind = DrawItem::Kind::Sprite;
        picture.layer = 1;
        picture.order = 1;
        picture.sprite = sprite;
        // The picture ends 0.4 units below the middle and the text's box starts at 0.7, so they
        // never overlap.
        picture.center = {screen.x * 0.5f, screen.y * 0.5f - unit * 1.6f};
        picture.size = {unit * 4.0f, unit * 4.0f};
        list.Add(picture);
    }
    DrawItem line;
    line.kind = DrawItem::Kind::Text;
    line.layer = 1;
    line.order = 2;
    line.text = text;
    line.fontSize = unit * 0.62f;
    line.color = textColor;
    line.center = {screen.x * 0.5f, screen.y * 0.5f + unit * 1.4f};
    line.size = {screen.x * 0.9f, unit * 1.4f};
    list.Add(line);
}

} // namespace engine
