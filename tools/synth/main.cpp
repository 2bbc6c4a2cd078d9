// topple-synth: writes every sound of the game as a WAV file.
//   topple-synth [OUTPUT_DIR] [NAME...]
// Without names it writes them all. The same build writes the same bytes every time.
#include "Recipes.h"
#include "Wav.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    std::filesystem::path out = argc > 1 ? argv[1] : SYNTH_DEFAULT_OUT;
    std::vector<std::string> only(argv + (argc > 1 ? 2 : 1), argv + argc);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::vector<synth::Recipe> all;
    for (auto list :
         {synth::ImpactRecipes(), synth::PlayRecipes(), synth::JingleRecipes(), synth::MenuRecipes(),
          synth::MusicRecipes()})
        all.insert(all.end(), list.begin(), list.end());
    int failed = 0;
    for (const synth::Recipe& r : all)
    {
        if (!only.empty() && std::find(only.begin(), only.end(), r.name) == only.end())
            continue;
        synth::Sound s = r.make();
        std::string path = (out / (std::string(r.name) + ".wav")).string();
        if (!synth::WriteWav(path, s))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failed;
            continue;
        }
        double seconds = static_cast<double>(s.samples.size()) / s.rate;
        std::printf("%-14s %5.2f s  %5d Hz  peak %5.1f dBFS\n", r.name, seconds, s.rate,
                    20.0 * std::log10(std::max(synth::Peak(s.samples), 1e-6f)));
    }
    return failed ? 1 : 0;
}
