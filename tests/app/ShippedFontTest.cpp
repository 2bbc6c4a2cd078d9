#include "app/Paths.h"
#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
/// The code points of a UTF-8 text (the content is UTF-8; nlohmann checked it when parsing).
std::vector<uint32_t> CodePoints(const std::string& text)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();)
    {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

/// Every string anywhere under `j`.
void Strings(const nlohmann::json& j, std::vector<std::string>& out)
{
    if (j.is_string())
        out.push_back(j.get<std::string>());
    else if (j.is_structured())
        for (const auto& item : j)
            Strings(item, out);
}
} // namespace

// The shipped font is cut down to a set of characters: every character the content holds, and
// all of printable ASCII (the texts the code makes), must still have its glyph.
TEST(ShippedFont, HasAGlyphForEveryCharacterTheGameShows)
{
    std::string content = app::FindContentDir("");
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(app::FontFile(content).c_str(), 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::vector<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(content))
        if (entry.path().extension() == ".json")
            Strings(nlohmann::json::parse(std::ifstream(entry.path()), nullptr, true, true), texts);
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c)
        ascii += c;
    texts.push_back(ascii);
    std::string missing;
    for (const std::string& text : texts)
        for (uint32_t cp : CodePoints(text))
            if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp))
                missing += " U+" + std::to_string(cp) + " in \"" + text + "\"";
    EXPECT_EQ(missing, "");
    TTF_CloseFont(font);
    TTF_Quit();
}
