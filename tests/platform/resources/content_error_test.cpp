// [Resources] Bad content gives one clear error naming the file, the JSON path and what was
// expected, and leaves nothing in the scene.
#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/resources/field_reader.h"
#include "test_components.h"

using namespace testing_content;

namespace {

// One row of the table: the test lays files over the fixtures, loads the template and compares the
// start of the error with message. The pointers are not owned, so the texts behind them must last
// for the whole run.
struct BadContent {
    // Also the source of the test's name, where everything but letters and digits turns into an
    // underscore. Names must still differ after that, because googletest refuses duplicates.
    const char* name;
    std::map<std::string, std::string> files;  // added to (or replacing) the fixture files
    const char* load;
    const char* message;  // the whole error text, or a leading part of it
};

// Googletest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of BadContent. Without it a failure would show the bytes of the struct.
void PrintTo(const BadContent& bad, std::ostream* out) { *out << bad.name; }

// The child that Level adds by default, referred to as T in turrets and part. It must be defined
// above kCases, whose rows read it during static initialisation, which runs from top to bottom
// within a file.
const std::string kTurret = R"({"template": "parts/turret", "name": "T"})";

// An object whose children nest depth levels deep, one child each.
std::string Nested(int depth) {
    std::string text;
    // Depth 2 gives {"children": [{"children": [{}]}]}: two openings, the innermost empty object,
    // then as many closings, so the text is valid JSON and only its depth can be at fault.
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Templates t0 to t69, each nesting the next.
std::map<std::string, std::string> NestingChain() {
    std::map<std::string, std::string> files;
    // t0.json names t1 and so on up to t68.json, which names t69. No name comes twice, so the
    // chain cannot be mistaken for a template nesting itself.
    for (int i = 0; i < 69; ++i) files["t" + std::to_string(i) + ".json"] = R"({"template": "t)" + std::to_string(i + 1) + R"("})";
    // The chain ends in a valid empty object. The error is expected earlier, in t64.json: t1 to
    // t64 make 64 nested templates below t0, and the reference to t65 is one too many.
    files["t69.json"] = "{}";
    return files;
}

// The JSON path of the first object nested deeper than the loader allows.
const std::string kTooDeep = [] {
    // kCases stores a pointer into this string, so it must be initialised before that table.
    std::string path = "a.json: ";
    // The root is at depth 0 and 64 levels below it are allowed, so the first object refused is 65
    // steps down. The error names that object, although the test's document goes on to 100000.
    for (int i = 0; i < 65; ++i) path += "/children/0";
    return path + ": objects nest more than 64 levels deep";
}();

// Wraps one Hub in a root named L, the name that dangling-reference messages quote. hubFields is
// pasted straight after the type, so it must be empty or begin with a comma: , "mode": 7 yields
// {"type": "Hub", "mode": 7}. children must be a complete JSON array.
std::string Level(const std::string& hubFields, const std::string& children = "[" + kTurret + "]") {
    return R"({"name": "L", "components": [{"type": "Hub")" + hubFields + R"(}], "children": )" + children + "}";
}

const BadContent kCases[] = {
    {"missing file", {}, "levels/none", "levels/none.json: no such file"},
    {"bad JSON",
     {{"a.json", "{\n  \"name\": \"A\",\n  \"layer\": }"}},
     "a",
     "a.json: bad JSON at line 3, column 12: syntax error while parsing value - unexpected '}'"},
    {"unknown component type",
     {{"a.json", R"({"components": [{"type": "Hubb"}]})"}},
     "a",
     R"(a.json: /components/0/type: unknown component type "Hubb" (did you mean "Hub"?))"},
    {"component without a type",
     {{"a.json", R"({"components": [{"ballCount": 1}]})"}},
     "a",
     R"(a.json: /components/0: a component needs a "type")"},
    {"unknown field",
     {{"a.json", Level(R"(, "balCount": 1)")}},
     "a",
     R"(a.json: /components/0/balCount: unknown field "balCount" (did you mean "ballCount"?))"},
    {"unknown key of an object",
     {{"a.json", R"({"name": "A", "chidlren": []})"}},
     "a",
     R"(a.json: /chidlren: unknown field "chidlren" (did you mean "children"?))"},
    {"wrong type",
     {{"a.json",
       R"({"children": [{"template": "parts/turret", "components": [{"type": "Turret", "ballCount": "ten"}]}]})"}},
     "a",
     R"(a.json: /children/0/components/0/ballCount: expected an integer, got "ten")"},
    {"fraction for an integer",
     {{"a.json", Level(R"(, "ballCount": 2.5)")}},
     "a",
     "a.json: /components/0/ballCount: expected an integer, got 2.5"},
    {"short vector",
     {{"a.json", Level(R"(, "offset": [1, 2])")}},
     "a",
     R"(a.json: /components/0/offset: expected an array of 3 numbers (or "#RRGGBB"), got an array of 2)"},
    {"integer outside its range",
     {{"a.json",
       R"({"children": [{"template": "parts/turret", "components": [{"type": "Turret", "ballCount": 100}]}]})"}},
     "a",
     "a.json: /children/0/components/0/ballCount: expected an integer from 0 to 99, got 100"},
    {"number outside its range",
     {{"a.json", Level(R"(, "delay": -0.5)")}},
     "a",
     "a.json: /components/0/delay: expected a number from 0 to 60, got -0.5"},
    {"number beyond a double",
     {{"a.json", "{\"name\": \"A\",\n \"components\": [{\"type\": \"Hub\", \"precise\": 1e400}]}"}},
     "a",
     "a.json: /components/0/precise: expected a number within the range of a double, got 1e400 (at line 2, column "
     "44)"},
    {"number beyond a float",
     {{"a.json", Level(R"(, "delay": -1e39)")}},
     "a",
     "a.json: /components/0/delay: expected a number from -3.40282e+38 to 3.40282e+38, got -1e+39"},
    {"vector element beyond a float",
     {{"a.json", Level(R"(, "offset": [0, 1e308, 0])")}},
     "a",
     "a.json: /components/0/offset/1: expected a number from -3.40282e+38 to 3.40282e+38, got 1e+308"},
    {"objects nested without end", {{"a.json", Nested(100000)}}, "a", kTooDeep.c_str()},
    {"templates nested through one another without end",
     NestingChain(),
     "t0",
     "t64.json: /template: templates nest more than 64 deep through one another"},
    {"enum number without a name",
     {{"a.json", Level(R"(, "mode": 7)")}},
     "a",
     "a.json: /components/0/mode: expected one of ScaleUp, Shooter or its number, got 7"},
    {"enum name",
     {{"a.json", Level(R"(, "mode": "Sooter")")}},
     "a",
     R"(a.json: /components/0/mode: expected one of ScaleUp, Shooter or its number, got "Sooter")"},
    {"record field",
     {{"a.json", Level(R"(, "groups": [{"condition": [{"part": "T", "value": 1}]}])")}},
     "a",
     R"(a.json: /components/0/groups/0/condition/0/value: unknown field "value" (expected one of: part, completionValue))"},
    {"layer out of range",
     {{"a.json", R"({"layer": 40})"}},
     "a",
     "a.json: /layer: expected a layer from 0 to 31, got 40"},
    {"dangling reference",
     {{"a.json", Level(R"(, "turrets": ["T", "Turret9"])")}},
     "a",
     R"(a.json: /components/0/turrets/1: dangling reference "Turret9": "L" has no child named "Turret9")"},
    {"reference leaving the template",
     {{"a.json", Level(R"(, "marker": "../Elsewhere")")}},
     "a",
     R"(a.json: /components/0/marker: dangling reference "../Elsewhere": the path leaves the template)"},
    {"reference to an object lacking the component",
     {{"a.json", Level(R"(, "turrets": ["Plain"])", R"([{"name": "Plain"}])")}},
     "a",
     R"(a.json: /components/0/turrets/0: reference "Plain" names an object without a Turret)"},
    {"unknown asset",
     {{"a.json", Level(R"(, "tint": "Rde")")}},
     "a",
     R"(a.json: /components/0/tint: unknown asset "Rde": there is no such asset among tints (did you mean "Red"?))"},
    {"bad asset definition",
     {{"assets/more.json", R"({"tints": {"Pink": {"color": "pink"}}})"}, {"a.json", Level(R"(, "tint": "Pink")")}},
     "a",
     R"(assets/more.json: /tints/Pink/color: expected an array of 4 numbers)"},
    {"asset naming itself",
     {{"assets/more.json", R"({"tints": {"Loop": {"fallback": "Loop"}}})"}, {"a.json", Level(R"(, "tint": "Loop")")}},
     "a",
     R"(assets/more.json: /tints/Loop: asset "Loop" refers to itself)"},
    {"unknown asset kind",
     {{"assets/more.json", R"({"tintz": {}})"}, {"a.json", Level(R"(, "tint": "Red")")}},
     "a",
     R"(assets/more.json: /tintz: unknown asset kind "tintz" (did you mean "tints"?))"},
    {"asset defined twice",
     {{"assets/more.json", R"({"tints": {"Red": {}}})"}, {"a.json", Level(R"(, "tint": "Red")")}},
     "a",
     R"(assets/tints.json: /tints/Red: asset "Red" is already defined in assets/more.json)"},
    {"absolute resource path",
     {},
     "/etc/passwd",
     R"(bad resource path "/etc/passwd": it must be relative to the content folder)"},
    {"resource path leaving the folder",
     {{"a.json", R"({"children": [{"template": "../outside"}]})"}},
     "a",
     R"(a.json: /children/0/template: bad resource path "../outside": it may not contain "." or ".." parts)"},
    {"missing nested template",
     {{"a.json", R"({"children": [{"template": "parts/none"}]})"}},
     "a",
     R"(a.json: /children/0/template: no template "parts/none" (parts/none.json does not exist))"},
    {"missing template reference",
     {{"a.json", Level(R"(, "spawn": "parts/none")")}},
     "a",
     R"(a.json: /components/0/spawn: no template "parts/none" (parts/none.json does not exist))"},
    {"template nesting itself",
     {{"a.json", R"({"children": [{"template": "b"}]})"}, {"b.json", R"({"children": [{"template": "a"}]})"}},
     "a",
     R"(b.json: /children/0/template: template "a" nests itself: a -> b -> a)"},
    {"override of a missing object",
     {{"a.json", R"({"children": [{"template": "parts/turret", "overrides": {"Muzzle": {"active": false}}}]})"}},
     "a",
     R"(a.json: /children/0/overrides/Muzzle: override of "Muzzle", which the nested template lacks: "Turret" has no child named "Muzzle")"},
    {"bad override",
     {{"a.json",
       R"({"children": [{"template": "parts/turret", "overrides": {"Barrel": {"transform": {"positon": [0, 1, 0]}}}}]})"}},
     "a",
     R"(a.json: /children/0/overrides/Barrel/transform/positon: unknown field "positon" (did you mean "position"?))"},
    {"bad field in an override",
     {{"a.json",
       R"({"children": [{"template": "parts/turret", "overrides": {".": {"components": [{"type": "Turret", "barrel": "Muzzle"}]}}}]})"}},
     "a",
     R"(a.json: /children/0/overrides/./components/0/barrel: dangling reference "Muzzle": "Turret" has no child named "Muzzle")"},
    {"error inside a nested template",
     {{"parts/turret.json", R"({"components": [{"type": "Turret", "ballCount": true}]})"}},
     "levels/row",
     "parts/turret.json: /components/0/ballCount: expected an integer, got true"},
};

class ContentErrorTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(ContentErrorTest, NamesFilePathAndExpectation) {
    const BadContent& bad = GetParam();
    TempContent content;
    // The fixtures go in before the case's own files. The copy does not overwrite, so it would
    // throw on a parts/turret.json that is already there, whereas Write replaces the file.
    content.CopyFixtures();
    for (const auto& [file, text] : bad.files) content.Write(file, text);
    platform::Engine engine;
    platform::Resources resources(content.dir());
    RegisterTestContent(resources);

    try {
        resources.Instantiate(bad.load, engine.scene());
        // FAIL returns from the test, so the object count is checked only once an error has been
        // caught.
        FAIL() << "loaded without an error";
    } catch (const platform::ContentError& error) {
        // Only as many characters are compared as message has. The bad JSON row stops at the
        // unexpected brace, so whatever the parser adds after it does not matter; an error text
        // shorter than message still fails.
        EXPECT_EQ(std::string(error.what()).substr(0, std::string(bad.message).size()), bad.message)
            << "whole message: " << error.what();
    }
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryClassOfError, ContentErrorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadContent>& info) {
                             std::string name = info.param.name;
                             // Taken by reference to change name in place. The cast matters
                             // because isalnum is undefined for negative values, which a plain
                             // char may hold.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// JSON text cannot hold NaN or an infinity, but a document built in code can.
TEST(FieldReaderTest, NonFiniteNumbersNameTheirElement) {
    const struct {
        // In the rows below a brace list becomes a JSON object when every element is a pair
        // starting with a string, so {{"offset", {...}}} is an object with one array in it.
        platform::Json object;
        const char* message;
    } cases[] = {
        {{{"offset", {0.0, std::nan(""), 0.0}}}, "a.json: /offset/1: expected a finite number, got NaN"},
        {{{"precise", -std::numeric_limits<double>::infinity()}}, "a.json: /precise: expected a finite number, got -inf"},
    };
    for (const auto& c : cases) {
        platform::ReadContext context{"a.json", "", nullptr, nullptr, nullptr, nullptr, nullptr};
        platform::FieldReader reader(context, c.object);
        Hub hub;
        try {
            // Hub names ballCount, delay and others before offset. The object lacks them, and
            // passing over a missing field must not throw, or a different message would arrive.
            hub.fields(reader);
            // Unlike FAIL this does not return, so the second row still runs.
            ADD_FAILURE() << "read without an error: " << c.message;
        } catch (const platform::ContentError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
