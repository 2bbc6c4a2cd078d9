#pragma once
#include "engine/core/Behaviour.h"
#include <string>
#include <vector>

namespace game
{

/// A promotion of other games on its own object: it shows on about half of the loads of its scene
/// and its control opens the first link.
class InAppAds : public engine::Behaviour
{
public:
    std::vector<std::string> GameLinks; ///< the promoted games' links; only the first is opened

    /// Draws 0 or 1 from the device's random numbers; 1 switches this object off.
    void OnCreate() override;
    /// Opens GameLinks[0] with the device's URL opener; with no links, logs one line instead.
    void OpenLink();
};

} // namespace game
