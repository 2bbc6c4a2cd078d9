#pragma once
#include "engine/core/Behaviour.h"
#include <string>

namespace game
{

/// A crate that counts the balls that hit it: the first cracks it, the second breaks it into its
/// broken form (its first child). Contacts with anything but a ball ("Player") do not count.
class CrateManager : public engine::Behaviour
{
public:
    int crateCounter = 0;      ///< ball contacts since the crate was last reset
    std::string crackedSprite; ///< the cracked look

    /// crateCounter := 0.
    void OnStart() override;
    /// Counts a ball contact, shows crackedSprite, and on the second breaks the crate.
    void OnContactBegin(const engine::Collision2D& collision) override;
};

} // namespace game
