#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// Turns a level map saved by the Tiled editor (JSON, .tmj) into scene object entries.
//
// Every object of an object layer becomes an instance of the template its type (or class) names,
// placed at the object's centre; a rectangle without a type becomes the map's ground template
// ("Ground", or the map property "defaultTemplate"). Custom properties override template fields:
// "Component.field" on the instance itself, "Child/Component.field" below it; "tag" and "layer"
// set those of the object. A rectangle's size goes to every root component that has a "size" field.
// Map pixels convert to world units at `pixelsPerUnit` (32 unless the map sets it), y up.
class TiledMapImporter {
  public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 32.0f;

    // Object entries for the scene loader; problems are appended to `errors` and the object skipped.
    static nlohmann::json ToObjectEntries(const nlohmann::json& map, const std::string& file,
                                          std::vector<std::string>& errors);
};
