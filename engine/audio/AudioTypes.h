#pragma once

namespace engine
{

/// Registers the audio component types ("AudioSource") with their content fields and operations.
void RegisterAudioTypes();

} // namespace engine
