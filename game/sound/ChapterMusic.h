#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace game
{

/// The game scene's music: each chapter its own tune. Whenever its object is switched on it plays
/// the saved chapter's clip ("CurrentActiveChapter", as the level start-up reads it) in a loop on
/// the object's AudioSource.
class ChapterMusic : public engine::Behaviour
{
public:
    engine::ClipRef Jungle, Breakable, Chrismas;

    void OnEnable() override;
};

} // namespace game
