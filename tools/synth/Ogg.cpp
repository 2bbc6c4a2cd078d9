/*
 * Writes a Sound as a mono Ogg Vorbis file and reads one back. Writing passes samples through the
 * encoder in small chunks; Drain turns finished blocks into packets, and WritePages moves the
 * resulting pages to disk. The headers go out first, and an end marker must follow the last
 * samples so that the encoder releases what it still holds.
 */
#include "Ogg.h"
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <cstdio>
#include <fstream>

namespace synth
{

// A fixed stream serial number: a random one would change the bytes of every file on each run.
constexpr int kSerial = 0x70706c65;

static bool WritePages(ogg_stream_state& os, std::ofstream& out, bool flush)
{
    ogg_page page;
    // Pageout yields a page only once enough data has gathered, while flush forces out a partly
    // filled one. Stream errors stick, so Drain can ignore the result and the final call still
    // reports an earlier failure.
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page))
    {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
    return static_cast<bool>(out);
}

/// Encodes every block the encoder has ready and writes the full pages.
static void Drain(vorbis_dsp_state& vd, vorbis_block& vb, ogg_stream_state& os, std::ofstream& out)
{
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1)
    {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet))
        {
            ogg_stream_packetin(&os, &packet);
            WritePages(os, out, false);
        }
    }
}

bool WriteOgg(const std::string& path, const Sound& sound, float quality)
{
    // Opening empties an existing file, even if the encoder then rejects the settings.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, sound.rate, quality) != 0)
    {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &id, &comments, &codebooks);
    ogg_stream_packetin(&os, &id);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // The headers end their page, as the format asks: audio starts on a page of its own.
    WritePages(os, out, true);

    constexpr size_t kChunk = 1024;
    for (size_t at = 0; at < sound.samples.size(); at += kChunk)
    {
        size_t n = std::min(kChunk, sound.samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        // Mixed samples may exceed full scale, so they are limited before encoding.
        for (size_t i = 0; i < n; ++i)
            buffer[0][i] = std::clamp(sound.samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        Drain(vd, vb, os, out);
    }
    // A count of zero tells the encoder that the input has ended; the next Drain collects the last
    // blocks.
    vorbis_analysis_wrote(&vd, 0);
    Drain(vd, vb, os, out);
    bool ok = WritePages(os, out, true);

    // Torn down in reverse order of setup, with the info last because the encoder state refers to
    // it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return ok;
}

Sound ReadOgg(const std::string& path)
{
    Sound sound;
    // A rate of 0 with no samples tells the caller that the file did not open or is not mono.
    sound.rate = 0;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return sound;
    const vorbis_info* info = ov_info(&file, -1);
    if (info && info->channels == 1)
    {
        sound.rate = static_cast<int>(info->rate);
        float** pcm = nullptr;
        int section = 0;
        long n = 0;
        // Each read returns at most 4096 samples in memory owned by the decoder, so they are
        // copied before the next one. Zero means the end and a negative value an error; both stop
        // the loop and keep what was read.
        while ((n = ov_read_float(&file, &pcm, 4096, &section)) > 0)
            sound.samples.insert(sound.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return sound;
}

} // namespace synth
