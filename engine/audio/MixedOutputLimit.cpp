#include "engine/audio/MixedOutputLimit.h"
#include "engine/audio/PeakLimiter.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <memory>

namespace engine
{

namespace
{
struct Limit
{
    PeakLimiter limiter;
    int channels;
};

void LimitBlock(void* data, Uint8* stream, int bytes)
{
    auto* limit = static_cast<Limit*>(data);
    int frames = bytes / static_cast<int>(sizeof(float)) / limit->channels;
    limit->limiter.Process(reinterpret_cast<float*>(stream), frames, limit->channels);
}
} // namespace

void LimitMixedOutput(int frequency, uint16_t format, int channels)
{
    // Kept for the process: the audio thread may run the hook until the device closes.
    static std::unique_ptr<Limit> current;
    Mix_SetPostMix(nullptr, nullptr);
    if (format != AUDIO_F32SYS || channels <= 0)
        return;
    current = std::make_unique<Limit>(Limit{PeakLimiter(frequency), channels});
    Mix_SetPostMix(LimitBlock, current.get());
}

} // namespace engine
