// Sprites and clips are opened at run time only inside their folder, whatever the content said.
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct AssetPath
{
    const char* name;
    const char* found; ///< the file under the folder, or nullptr when refused or missing
    const char* log;   ///< the start of the one log line when not found
};

const AssetPath kCases[] = {
    {"ball", "ball", nullptr},
    {"linked_in", "ball", nullptr}, // a link to a file of the folder is that file
    {"../outside", nullptr, "'..' in the path"},
    {"/etc/hostname", nullptr, "an absolute path"},
    {"linked_out", nullptr, "leads outside the content folder"},
    {"sub/../ball", nullptr, "'..' in the path"},
    {"ghost", nullptr, "not found"},
};

struct AssetPaths : ::testing::Test
{
    fs::path root;
    std::vector<std::string> lines;
    AssetPaths()
    {
        std::string pattern = ::testing::TempDir() + "topple-assets-XXXXXX";
        root = mkdtemp(pattern.data());
        engine::Log::SetQuiet(true);
        engine::Log::SetSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~AssetPaths() override
    {
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
        fs::remove_all(root);
    }
    /// A folder holding `ball<ext>`, a link to it and a link to a file beside the folder.
    fs::path Folder(const std::string& name, const std::string& ext)
    {
        fs::path dir = root / name;
        fs::create_directories(dir);
        std::ofstream(dir / ("ball" + ext)) << "x";
        std::ofstream(root / ("outside" + ext)) << "x";
        fs::create_symlink(dir / ("ball" + ext), dir / ("linked_in" + ext));
        fs::create_symlink(root / ("outside" + ext), dir / ("linked_out" + ext));
        return fs::canonical(dir);
    }
};
} // namespace

TEST_F(AssetPaths, SpritesAndClipsStayInsideTheirFolder)
{
    fs::path sprites = Folder("sprites", ".svg");
    fs::path audio = Folder("audio", ".ogg");
    auto render = engine::RenderSystem::CreateHeadless();
    render->SetSpriteDirectory(sprites.string());
    for (const AssetPath& c : kCases)
    {
        SCOPED_TRACE(c.name);
        lines.clear();
        std::string sprite = render->FindSpriteFile(c.name);
        std::string clip = engine::FindClipFile(audio.string(), c.name);
        if (c.found)
        {
            EXPECT_EQ(sprite, (sprites / (std::string(c.found) + ".svg")).string());
            EXPECT_EQ(clip, (audio / (std::string(c.found) + ".ogg")).string());
            EXPECT_TRUE(lines.empty());
            continue;
        }
        EXPECT_EQ(sprite, "");
        EXPECT_EQ(clip, "");
        ASSERT_EQ(lines.size(), 2u) << "one line for the sprite, one for the clip";
        std::string why = c.log == std::string("not found") ? "no clip file" : c.log;
        EXPECT_NE(lines[0].find(c.log), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find(why), std::string::npos) << lines[1];
    }
}
