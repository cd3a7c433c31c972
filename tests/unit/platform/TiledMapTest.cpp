/*
 * Turns Tiled maps into scene objects and checks both good and malformed input. The first test
 * goes the whole way: the scene names a map in levels/, each map object picks a template, its
 * rectangle gives position and size, and its properties set component fields. The second calls the
 * importer directly with JSON of the wrong kinds and looks at the entries and errors it returns.
 * Slab is the component on which the converted values can be read back.
 */
#include "platform/ComponentRegistry.h"
#include "platform/TiledMapImporter.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The component is registered as TestSlab while the template is called Slab. A map object's type
// therefore names the template, and the prefix of a property names the component.
class Slab : public Component {
  public:
    Vec2 size{1, 1};
    float speed = 0;
    std::string label;
};
// Registration happens during static initialisation, before any test runs. The names given here
// are the ones that templates and map properties can use, which is why "sped" is reported as
// unknown.
const auto slabType = ComponentType<Slab>("TestSlab")
                          .Field("size", &Slab::size)
                          .Field("speed", &Slab::speed)
                          .Field("label", &Slab::label);

// A 20 x 10 tile map of 32-pixel tiles: 640 x 320 pixels, 20 x 10 world units.
constexpr const char* kMap = R"({
  "width": 20, "height": 10, "tilewidth": 32, "tileheight": 32, "type": "map",
  "layers": [
    {"type": "tilelayer", "name": "Art", "data": []},
    {"type": "objectgroup", "name": "Level", "objects": [
      {"id": 1, "name": "Floor", "x": 0, "y": 288, "width": 640, "height": 32},
      {"id": 2, "name": "Mover", "type": "Slab", "x": 64, "y": 160, "width": 96, "height": 16,
       "properties": [{"name": "TestSlab.speed", "type": "float", "value": 2.5},
                      {"name": "Tip/TestSlab.label", "type": "string", "value": "shiny"},
                      {"name": "tag", "type": "string", "value": "Platform"}]},
      {"id": 3, "name": "Spark", "class": "Slab", "point": true, "x": 320, "y": 32},
      {"id": 4, "name": "Typo", "type": "Slab", "x": 0, "y": 0, "width": 32, "height": 32,
       "properties": [{"name": "TestSlab.sped", "type": "float", "value": 1}]},
      {"id": 5, "name": "Ghost", "type": "NoSuchThing", "x": 0, "y": 0, "width": 32, "height": 32},
      {"id": 6, "name": "Loose", "type": "Slab", "x": 0, "y": 0,
       "properties": [{"name": "speed", "type": "float", "value": 1}]}
    ]}
  ]})";

using TiledMap = EngineFixture;

TEST_F(TiledMap, ObjectsBecomeTemplateInstancesAndRectanglesGround) {
    // The child Tip carries the same component as its parent, so the property "Tip/TestSlab.label"
    // shows that the path before the slash selects the child.
    WriteAsset("templates/Slab.json",
               R"({"name": "Slab", "components": [{"type": "TestSlab"}],
                   "children": [{"name": "Tip", "components": [{"type": "TestSlab"}]}]})");
    // Floor has no type in the map; a plain rectangle like that is built from the Ground template.
    WriteAsset("templates/Ground.json", R"({"name": "Ground", "components": [{"type": "TestSlab"}]})");
    std::filesystem::create_directories(assets / "levels");
    WriteAsset("levels/small.tmj", kMap);
    // The scene has an object of its own beside the map, and both must be there after loading.
    WriteAsset("scenes/Level.json", R"({"map": "small.tmj", "objects": [{"name": "Manager"}]})");
    auto& sm = SceneManager::Instance();
    ASSERT_TRUE(sm.LoadSceneNow("Level"));
    EXPECT_NE(sm.Find("Manager"), nullptr);

    GameObject* floor = sm.Find("Floor");
    ASSERT_NE(floor, nullptr);
    // Tiled gives the top left corner in pixels with y down. Floor's centre is (320, 304), so x is
    // 320 / 32 = 10 and y is (320 - 304) / 32 = 0.5.
    EXPECT_NEAR(floor->transform.position().x, 10, 1e-4);  // centre of the rectangle
    EXPECT_NEAR(floor->transform.position().y, 0.5, 1e-4); // the bottom row, y up
    EXPECT_EQ(floor->GetComponent<Slab>()->size, (Vec2{20, 1}));

    GameObject* mover = sm.Find("Mover");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->tag, "Platform");
    EXPECT_FLOAT_EQ(mover->GetComponent<Slab>()->speed, 2.5f);
    // 96 x 16 pixels divided by 32 gives 3 x 0.5 units, written to the component's size field.
    EXPECT_EQ(mover->GetComponent<Slab>()->size, (Vec2{3, 0.5f}));
    EXPECT_EQ(mover->transform.Find("Tip")->gameObject().GetComponent<Slab>()->label, "shiny");
    // The centre is (64 + 48, 160 + 8) = (112, 168) pixels, which gives 112 / 32 = 3.5 and (320 -
    // 168) / 32 = 4.75.
    EXPECT_NEAR(mover->transform.position().x, 3.5, 1e-4);
    EXPECT_NEAR(mover->transform.position().y, 4.75, 1e-4);

    GameObject* spark = sm.Find("Spark"); // newer maps say "class" instead of "type"
    ASSERT_NE(spark, nullptr);
    // A point has no extent, so its own position is used without a half-size shift: 320 / 32 = 10
    // and (320 - 32) / 32 = 9.
    EXPECT_NEAR(spark->transform.position().x, 10, 1e-4);
    EXPECT_NEAR(spark->transform.position().y, 9, 1e-4);

    // All the parts must occur in one and the same error, so that file, object and reason cannot
    // be matched from different messages.
    auto has = [&](std::initializer_list<const char*> parts) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const char* p) { return e.find(p) != std::string::npos; });
        });
    };
    EXPECT_TRUE(has({"levels/small.tmj", "'Typo'", "field 'sped'", "unknown field"}));
    EXPECT_TRUE(has({"levels/small.tmj", "'Ghost'", "missing template 'NoSuchThing'"}));
    EXPECT_TRUE(has({"levels/small.tmj", "'Loose'", "property 'speed' must be written Component.field"}));
    // One bad property drops the whole object: Typo and Loose have a valid template, yet are not
    // created with default values.
    for (const char* skipped : {"Typo", "Ghost", "Loose"})
        EXPECT_EQ(sm.Find(skipped, true), nullptr) << skipped;
}

// Maps the fuzzer found: pieces of the wrong JSON kind are reported and skipped, never thrown out of
// the importer (which ended the game).
TEST(TiledMapShapes, PiecesOfTheWrongKindAreReportedNotThrown) {
    // Here message is a piece of the first error expected, and entries is how many objects must
    // still come out. In the first case the text is reported while the Slab beside it is kept,
    // giving 1.
    const struct {
        const char* what;
        const char* map;
        const char* message;
        size_t entries;
    } cases[] = {
        {"an object that is a text",
         R"({"layers": [{"type": "objectgroup", "name": "L", "objects": ["WallLeft", {"type": "Slab"}]}]})",
         "object of type string", 1},
        {"a name that is a number",
         R"({"layers": [{"type": "objectgroup", "name": 5, "objects": [{"name": 7, "x": "1"}]}]})",
         "layer '', object '': \"x\" must be a number", 0},
        {"a layer type that is a number", R"({"layers": [{"type": 3, "objects": [{"type": "Slab"}]}]})", "",
         0},
        {"a property that is a text",
         R"({"properties": ["pixelsPerUnit"], "layers": [{"type": "objectgroup", "objects": []}]})",
         "the map's size or properties cannot be read", 0},
        {"a height that is a text", R"({"height": "ten", "layers": []})",
         "the map's size or properties cannot be read", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        nlohmann::json entries;
        ASSERT_NO_THROW(entries =
                            TiledMapImporter::ToObjectEntries(nlohmann::json::parse(c.map), "m.tmj", errors))
            << c.what;
        EXPECT_EQ(entries.size(), c.entries) << c.what;
        // An empty message means that the case only asks for no exception and the right number of
        // entries.
        if (*c.message == 0) continue;
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.what << ": " << errors[0];
    }
}

} // namespace
