#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include <string>

namespace engine
{

/// What a screen standing portrait shows instead of the game, which is laid out for landscape:
/// a picture and a line asking to turn the device. The game gives the words and the picture.
struct PortraitHint
{
    std::string text;   ///< e.g. the game's own line asking to turn the phone; empty: no hint
    std::string sprite; ///< a picture above the text; empty: none
    Color background{0.08f, 0.10f, 0.16f, 1.0f};
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// The hint's draw items for a logical screen of `screen` pixels, replacing `list`'s items.
    void Draw(DrawList& list, Vec2 screen) const;
};

} // namespace engine
