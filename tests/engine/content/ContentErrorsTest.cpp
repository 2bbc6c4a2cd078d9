/*
 * Feeds the content loader one mistake at a time and checks the message it gives. Each row of a
 * table holds the files to write, the scene's objects and the start of the expected error line;
 * one parameterised test writes them into the fixture's folder, loads scene S and compares. The
 * messages share one shape: the file at fault, the place inside it as a path of keys and indexes,
 * then what was wrong. A mistake in an included file or a template is therefore expected under
 * that file's name, not the scene's.
 */
#include "ContentFixture.h"

using content_test::ContentTest;

namespace
{
struct ErrorCase
{
    // Printed when a check fails, since the generated test names carry just an index.
    const char* what;
    // Paths are relative to the content folder, so "../x.json" lands beside it, in the temporary
    // root. That file does exist, which means its case tests the refusal of the path and not a
    // missing file.
    std::map<std::string, std::string> files; ///< besides the scene
    // Null when the case supplies scenes/S.json itself through files, as the bad JSON case does.
    const char* objects;                      ///< the "objects" array of scenes/S.json
    const char* expected;                     ///< the error line, or its start
};

/// Children nested far deeper than any real scene.
std::string Deep(int levels)
{
    std::string open, close;
    // Each level opens an object and its children array and adds the matching closers, so Deep(2)
    // gives two nested objects with an empty innermost list.
    for (int i = 0; i < levels; ++i)
        open += R"({"name": "N", "children": [)", close += "]}";
    return "[" + open + close + "]";
}
// Must stay above kCases, which keeps a pointer into this string: objects in one source file are
// initialised in order of definition. 5000 levels open 10000 brackets, far beyond the 64 the
// parser accepts.
const std::string kDeep = Deep(5000);

/// Ten files of 20 nested objects, each including the next at its innermost: 200 levels of
/// children in all, none too deep for its own file.
std::map<std::string, std::string> DeepChain()
{
    std::map<std::string, std::string> files;
    for (int f = 0; f < 10; ++f)
    {
        std::string open, close;
        // Twenty levels open 40 brackets, which stays under the parser's limit of 64, so the depth
        // shows up while the objects are being built and not while a file is parsed.
        for (int i = 0; i < 20; ++i)
            open += R"({"name": "N", "children": [)", close += "]}";
        // The last file, d9, includes nothing and ends in an empty children list, so the chain is
        // finite and cannot be mistaken for a file that contains itself.
        std::string next = f < 9 ? R"({"include": "levels/d)" + std::to_string(f + 1) + R"(.json"})" : "";
        files["levels/d" + std::to_string(f) + ".json"] = open + next + close;
    }
    return files;
}

// Places and columns refer to the text as written to disk. In the bad JSON case the stray comma is
// the 41st character of the text here; the version entry that Write puts first takes 13 more,
// hence column 54. In the chain of includes, d0 to d8 supply 180 nested objects, so d9's root is
// the 181st and the reported place, ten children further down, is the 191st.
const ErrorCase kCases[] = {
    {"bad JSON",
     {{"scenes/S.json", R"({"scene": "S", "objects": [{"name": "A",, }]})"}},
     nullptr,
     "scenes/S.json: bad JSON: parse error at line 1, column 54"},
    {"unknown type",
     {},
     R"([{"name": "A", "components": [{"type": "Nope"}]}])",
     "scenes/S.json: /objects/0/components/0/type: unknown component type 'Nope'"},
    {"unknown field",
     {},
     R"([{"name": "A", "components": [{"type": "Part"}, {"type": "Part", "mas": 1}]}])",
     "scenes/S.json: /objects/0/components/1/mas: Part has no field 'mas'"},
    {"wrong value type",
     {},
     R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Part", "count": 1.5}]}]}])",
     "scenes/S.json: /objects/0/children/0/components/0/count: expected an integer"},
    {"unknown object key",
     {},
     R"([{"name": "A", "postion": [0, 0]}])",
     "scenes/S.json: /objects/0/postion: unknown key 'postion'"},
    {"missing name", {}, R"([{"tag": "Player"}])", "scenes/S.json: /objects/0: missing \"name\""},
    {"missing reference",
     {},
     R"([{"name": "A", "components": [{"type": "Part", "target": "A/Nowhere"}]}])",
     "scenes/S.json: /objects/0/components/0/target: no object at 'A/Nowhere'"},
    {"'.' outside a template",
     {},
     R"([{"name": "A", "components": [{"type": "Part", "target": "./A"}]}])",
     "scenes/S.json: /objects/0/components/0/target: './A': a path starting with '.' only works inside a "
     "template"},
    {"binding to a missing operation",
     {},
     R"([{"name": "A", "components": [{"type": "Part", "onClick": [{"target": "A", "component": "Part", "op": "Nope"}]}]}])",
     "scenes/S.json: /objects/0/components/0/onClick: Part has no operation 'Nope'"},
    {"missing sprite",
     {},
     R"([{"name": "A", "components": [{"type": "Part", "sprite": "ghost"}]}])",
     "scenes/S.json: /objects/0/components/0/sprite: no sprite 'ghost'"},
    {"missing template name",
     {},
     R"([{"name": "A", "components": [{"type": "Part", "spawn": "Ghost"}]}])",
     "scenes/S.json: /objects/0/components/0/spawn: no template 'Ghost'"},
    {"include escaping with ..",
     {{"../x.json", R"({"name": "X"})"}},
     R"([{"include": "../x.json"}])",
     "scenes/S.json: /objects/0/include: cannot include '../x.json': '..' in the path"},
    {"include of an absolute path",
     {},
     R"([{"include": "/etc/hostname"}])",
     "scenes/S.json: /objects/0/include: cannot include '/etc/hostname': an absolute path"},
    {"include through a link leading outside",
     {},
     R"([{"include": "levels/out.json"}])",
     "scenes/S.json: /objects/0/include: 'levels/out.json' leads outside the content folder"},
    {"error inside an included file",
     {{"levels/a.json", R"({"objects": [{"name": "B", "scale": 2}]})"}},
     R"([{"name": "A", "children": [{"include": "levels/a.json"}]}])",
     "levels/a.json: /objects/0/scale: expected [sx, sy]"},
    {"include of itself",
     {{"levels/loop.json", R"({"include": "levels/loop.json"})"}},
     R"([{"include": "levels/loop.json"}])",
     "levels/loop.json: /include: the include 'levels/loop.json' contains itself"},
    {"error inside a template",
     {{"templates/T.json", R"({"name": "T", "components": [{"type": "Part", "mass": "x"}]})"}},
     R"([{"template": "T"}])",
     "templates/T.json: /components/0/mass: expected a number"},
    {"template reference missing in its clone",
     {{"templates/T.json", R"({"name": "T", "components": [{"type": "Part", "target": "./Lid"}]})"}},
     R"([{"template": "T"}])",
     "templates/T.json: /components/0/target: no object at './Lid' in template 'T'"},
    {"override of a component the template lacks",
     {{"templates/T.json", R"({"name": "T"})"}},
     R"([{"template": "T", "set": {"Part": {"mass": 2}}}])",
     "scenes/S.json: /objects/0/set/Part: template 'T' has no Part"},
    {"template that contains itself",
     {{"templates/T.json", R"({"name": "T", "children": [{"template": "T"}]})"}},
     R"([{"template": "T"}])",
     "templates/T.json: /children/0/template: the template 'templates/T.json' contains itself"},
    {"runaway nesting", {}, kDeep.c_str(), "scenes/S.json: bad JSON: arrays and objects nested more than 64 deep"},
    {"runaway nesting across includes", DeepChain(), R"([{"include": "levels/d0.json"}])",
     "levels/d9.json: /children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0: objects are nested too deeply"},
    {"include naming a list",
     {{"levels/a.json", R"({"objects": [{"name": "B"}]})"}},
     R"([{"include": "levels/a.json", "name": "C"}])",
     "scenes/S.json: /objects/0/include: an include that names or places what it includes takes a file of one object"},
    {"folder include of a missing folder",
     {},
     R"([{"includeFolder": "levels/none"}])",
     "scenes/S.json: /objects/0/includeFolder: cannot include the folder 'levels/none': no folder 'levels/none'"},
    {"folder include with another key",
     {{"levels/f/1.json", R"({"name": "B"})"}},
     R"([{"includeFolder": "levels/f", "name": "C"}])",
     "scenes/S.json: /objects/0/name: unknown key 'name'; a folder include takes includeFolder"},
    {"children of a missing object",
     {},
     R"([{"name": "A", "components": [{"type": "Part", "items": {"childrenOf": "Nowhere"}}]}])",
     "scenes/S.json: /objects/0/components/0/items: no object at 'Nowhere' in scene 'S'"},
    {"unknown template",
     {},
     R"([{"template": "sub/Ghost"}])",
     "scenes/S.json: /objects/0/template: no template 'sub/Ghost'"},
};

struct ContentErrorsTest : ContentTest, ::testing::WithParamInterface<ErrorCase>
{
};
} // namespace

TEST_P(ContentErrorsTest, NamesFilePlaceAndWhatWasExpected)
{
    const ErrorCase& c = GetParam();
    // Comes before the scene is written, so a row that gives both objects and its own
    // scenes/S.json would have the latter overwritten.
    WriteAll(c.files);
    if (c.objects)
        Write("scenes/S.json", std::string(R"({"scene": "S", "objects": )") + c.objects + "}");
    // The link below needs this folder even when the case put no file in it.
    std::filesystem::create_directories(dir / "levels");
    // Lies in the root, next to the content folder, so it is outside what content may include but
    // is still removed with the root.
    std::ofstream(root / "secret.json") << R"({"name": "Secret"})";
    // The link's own path is inside the content folder and its target exists; what makes it
    // unacceptable is where it leads.
    std::filesystem::create_symlink(root / "secret.json", dir / "levels/out.json");

    engine::ContentLibrary library(dir.string());
    engine::Scene scene("S");
    std::vector<std::string> errors;
    // Mistakes in content come back through errors; the call returns true even when the scene's
    // JSON cannot be parsed.
    EXPECT_TRUE(library.LoadScene(scene, "S", errors));
    // One mistake, one message: nothing else may be reported on the way.
    ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << ::testing::PrintToString(errors);
    // With a start position of 0, rfind can match at the beginning alone, so this is a test for a
    // prefix. It lets a row leave out the tail of a long parser message.
    EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u)
        << c.what << "\nexpected: " << c.expected << "\ngot: " << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentErrorsTest, ::testing::ValuesIn(kCases));
