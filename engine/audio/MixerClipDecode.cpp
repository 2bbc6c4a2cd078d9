#include "engine/audio/MixerClipDecode.h"
#include <SDL_mixer.h>

namespace engine
{

SampleBuffer DecodeMixerClip(const std::string& path, const MixFormat& to, uint32_t& bytes)
{
    if (SampleBuffer wav = DecodeWav(path, to, bytes))
        return wav;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        return nullptr;
    // The mixer allocated the samples with SDL: they are ours once the chunk no longer owns them.
    SampleBuffer samples(chunk->abuf);
    bytes = chunk->alen;
    chunk->allocated = 0;
    Mix_FreeChunk(chunk);
    return samples;
}

} // namespace engine
