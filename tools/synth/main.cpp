// topple-synth: writes every sound of the game as an Ogg Vorbis file.
//   topple-synth [--quality Q] [OUTPUT_DIR] [NAME...]
// Without names it writes them all. The same build writes the same bytes every time. Each file is
// read back and compared with the synthesised samples: the peak and RMS of the difference are
// printed beside its size, so a change of quality can be judged by its figures.
#include "Ogg.h"
#include "Recipes.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// libvorbis's VBR scale, chosen by the figures in tools/synth/README.md: 0.6 keeps the coding
// noise 15 dB or more under every clip (some 30 under the tonal ones) at a sixth of the WAV's size.
constexpr float kQuality = 0.6f;

static double Db(double v)
{
    return 20.0 * std::log10(std::max(v, 1e-7));
}

/// Prints what the encoding lost: the peak and RMS of decoded minus synthesised samples.
static bool Report(const char* name, const synth::Sound& s, const std::string& path)
{
    synth::Sound back = synth::ReadOgg(path);
    if (back.rate != s.rate || back.samples.size() != s.samples.size())
    {
        std::fprintf(stderr, "%s: read back %zu samples at %d Hz, wrote %zu at %d Hz\n", path.c_str(),
                     back.samples.size(), back.rate, s.samples.size(), s.rate);
        return false;
    }
    double peak = 0.0, sum = 0.0, signal = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i)
    {
        double want = std::clamp(s.samples[i], -1.0f, 1.0f);
        double e = back.samples[i] - want;
        peak = std::max(peak, std::abs(e));
        sum += e * e;
        signal += want * want;
    }
    double n = static_cast<double>(std::max<size_t>(s.samples.size(), 1));
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    std::printf("%-14s %5.2f s  %5d Hz  peak %5.1f dBFS  %7ju bytes  error peak %6.1f rms %6.1f dBFS"
                "  (%4.1f dB under the signal)\n",
                name, static_cast<double>(s.samples.size()) / s.rate, s.rate,
                Db(synth::Peak(s.samples)), static_cast<uintmax_t>(bytes), Db(peak), Db(std::sqrt(sum / n)),
                Db(std::sqrt(signal / n)) - Db(std::sqrt(sum / n)));
    return true;
}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    float quality = kQuality;
    if (args.size() >= 2 && args[0] == "--quality")
    {
        quality = std::stof(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    std::filesystem::path out = args.empty() ? std::filesystem::path(SYNTH_DEFAULT_OUT) : std::filesystem::path(args[0]);
    std::vector<std::string> only(args.begin() + (args.empty() ? 0 : 1), args.end());
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::vector<synth::Recipe> all;
    for (auto list :
         {synth::ImpactRecipes(), synth::PlayRecipes(), synth::JingleRecipes(), synth::MenuRecipes(),
          synth::MusicRecipes(), synth::ChapterMusicRecipes()})
        all.insert(all.end(), list.begin(), list.end());
    int failed = 0;
    for (const synth::Recipe& r : all)
    {
        if (!only.empty() && std::find(only.begin(), only.end(), r.name) == only.end())
            continue;
        synth::Sound s = r.make();
        std::string path = (out / (std::string(r.name) + ".ogg")).string();
        if (!synth::WriteOgg(path, s, quality))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failed;
            continue;
        }
        if (!Report(r.name, s, path))
            ++failed;
    }
    return failed ? 1 : 0;
}
