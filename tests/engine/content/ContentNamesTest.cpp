#include "engine/content/ContentJson.h"
#include <gtest/gtest.h>

namespace
{
using Names = std::vector<std::string>;

// The parse notes what a file names as the preload's walk of the tree would find it: a string
// member under "include", "includeFolder" or "template" at any depth, nothing else.
TEST(ContentNamesTest, TheParseNotesTheFilesAnObjectNamesAtAnyDepth)
{
    const char* text = R"({
      "objects": [
        {"include": "scenes/a.json", "name": "A"},
        {"name": "B", "children": [{"template": "ui/Button", "set": {"Text": {"text": "include"}}}]},
        {"includeFolder": "levels/set"},
        {"name": "C", "components": [{"type": "Spawner", "template": "balls/Ball0"}]},
        {"include": ["not", "a", "name"], "template": 3, "tags": ["template", "include"]},
        {"names": {"include": {"template": "x"}}, "after": "include"}
      ]
    })";
    nlohmann::json json;
    std::string error;
    engine::ContentNames names;
    ASSERT_TRUE(engine::ParseContentJson(text, json, error, &names)) << error;
    EXPECT_EQ(names.includes, Names{"scenes/a.json"});
    EXPECT_EQ(names.folders, Names{"levels/set"});
    EXPECT_EQ(names.templates, (Names{"ui/Button", "balls/Ball0", "x"}));
}

} // namespace
