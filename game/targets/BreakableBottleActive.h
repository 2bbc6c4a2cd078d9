#pragma once
#include "engine/core/Behaviour.h"

namespace game
{

/// Keeps a bottle's BottleController off in levels that carry an active "Chapter" marker, so the
/// bottle stays on its parent when hit.
class BreakableBottleActive : public engine::Behaviour
{
public:
    int chapteractive = 0; ///< active "Chapter" markers found before the first frame

    /// Counts the markers and disables the BottleController beside it when there is one.
    void OnStart() override;
};

} // namespace game
