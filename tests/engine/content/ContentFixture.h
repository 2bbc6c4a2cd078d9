#pragma once
#include "engine/content/ContentLoader.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"
#include "engine/runtime/Engine.h"
#include "tests/ContentFormat.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace content_test
{

/// A sprite named in content; the loader only has to say whether it exists.
struct SpriteName
{
    std::string name;
};

} // namespace content_test

template <> struct engine::FieldTraits<content_test::SpriteName>
{
    static void Load(const nlohmann::json& j, content_test::SpriteName& out, BindContext& ctx)
    {
        if (!j.is_string())
            return ctx.Error("expected a sprite name");
        out.name = j.get<std::string>();
        if (!ctx.AssetExists("sprite", out.name))
            ctx.Error("no sprite '" + out.name + "'");
    }
};

namespace content_test
{

/// A behaviour with one field of each kind content can set; OnCreate notes what its reference
/// points at, so a test can see whether references were bound before hooks ran.
class Part : public engine::Behaviour
{
public:
    float mass = 1.0f;
    int count = 0;
    std::string label;
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::SceneObject>> items;
    SpriteName sprite;
    engine::TemplateRef spawn;
    std::vector<engine::Binding> onClick;
    int hits = 0;

    static std::vector<std::string>& Journal()
    {
        static std::vector<std::string> j;
        return j;
    }
    void OnCreate() override
    {
        Journal().push_back(GetSceneObject()->GetPath() + "->" + (target ? target->GetPath() : "none"));
    }
    void Hit(int n) { hits += n; }

    static void Register()
    {
        engine::TypeRegistry::Get()
            .Register<Part>("Part")
            .Field("mass", &Part::mass)
            .Field("count", &Part::count)
            .Field("label", &Part::label)
            .Field("target", &Part::target)
            .Field("items", &Part::items)
            .Field("sprite", &Part::sprite)
            .Field("spawn", &Part::spawn)
            .Field("onClick", &Part::onClick)
            .Op("Hit", &Part::Hit);
    }
};

/// A content folder in a fresh temporary directory, an engine and a library over that folder.
struct ContentTest : ::testing::Test
{
    std::filesystem::path root;
    std::filesystem::path dir;
    engine::Engine engine{{}};

    ContentTest()
    {
        Part::Register();
        Part::Journal().clear();
        std::string pattern = ::testing::TempDir() + "topple-content-XXXXXX";
        root = mkdtemp(pattern.data());
        dir = root / "content";
        std::filesystem::create_directories(dir / "sprites");
        Write("sprites/ball.svg", "<svg/>");
    }
    ~ContentTest() override { std::filesystem::remove_all(root); }

    /// Writes a content file; a .json file gets the format's version first (content_format::Formatted).
    void Write(const std::string& relative, const std::string& text)
    {
        bool json = relative.size() > 5 && relative.compare(relative.size() - 5, 5, ".json") == 0;
        WriteRaw(relative, json ? content_format::Formatted(text) : text);
    }
    void WriteRaw(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }
    void WriteAll(const std::map<std::string, std::string>& files)
    {
        for (auto& [path, text] : files)
            Write(path, text);
    }
};

} // namespace content_test
