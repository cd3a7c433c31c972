/*
 * Converts the object layers of a Tiled map into JSON entries for the scene loader. The map's
 * scale, height and default template are read first, since each object's position depends on them;
 * then the objects of each visible object layer are converted one at a time. Conversion problems
 * are thrown as exceptions and turned into messages at the object loop, so a bad object costs only
 * itself, while unreadable map settings stop the import.
 */
#include "platform/TiledMapImporter.h"

#include <cstdio>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Thrown by ToEntry with only the reason; the catch in ToObjectEntries adds the file, layer and
// object.
struct MapError {
    std::string text;
};

// A text member, or "" when it is missing or no text: labels in messages must not throw themselves.
std::string TextOf(const json& o, const char* key) {
    if (!o.is_object()) return {};
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gives for example 'Door' (id 7), or "of type number" for something that is no object. The id is
// dumped as JSON, so it may be of any type.
std::string ObjectLabel(const json& o) {
    if (!o.is_object()) return std::string("of type ") + o.type_name();
    std::string label = "'" + TextOf(o, "name") + "'";
    if (o.contains("id")) label += " (id " + o["id"].dump() + ")";
    return label;
}

// Tiled writes colours as #AARRGGBB; the scene files read #RRGGBBAA.
json ColorValue(const std::string& v) {
    // "#80FF0000" becomes "#FF000080". A colour without alpha has 7 characters and passes
    // unchanged.
    if (v.size() == 9 && v[0] == '#') return "#" + v.substr(3) + v.substr(1, 2);
    return v;
}

json PropertyValue(const json& p) {
    // A property without a type counts as text, and one without a value gives null.
    const std::string type = p.value("type", std::string("string"));
    const json& value = p.contains("value") ? p["value"] : json();
    if (type == "color" && value.is_string()) return ColorValue(value.get<std::string>());
    if (type == "string" && value.is_string()) {
        // A text that holds a list (a point, a colour) is read as that list.
        const std::string s = value.get<std::string>();
        if (!s.empty() && s.front() == '[') {
            // Parsed without exceptions: "[1, 2]" becomes a list, while a text such as "[draft" is
            // no valid JSON and stays text.
            json parsed = json::parse(s, nullptr, false);
            if (!parsed.is_discarded()) return parsed;
        }
    }
    return value;
}

// The first property with this name and a numeric value wins; one of another type is passed over,
// as if it were missing.
float MapProperty(const json& map, const std::string& name, float fallback) {
    for (const json& p : map.value("properties", json::array()))
        if (p.value("name", std::string()) == name && p.contains("value") && p["value"].is_number())
            return p["value"].get<float>();
    return fallback;
}

std::string MapText(const json& map, const std::string& name, const std::string& fallback) {
    for (const json& p : map.value("properties", json::array()))
        if (p.value("name", std::string()) == name && p.contains("value") && p["value"].is_string())
            return p["value"].get<std::string>();
    return fallback;
}

json ToEntry(const json& o, float mapHeightPx, float ppu, const std::string& groundTemplate) {
    if (!o.is_object()) throw MapError{"an object must be a JSON object"};
    // A missing member counts as 0, but one of the wrong type rejects the object instead of
    // quietly placing it at 0.
    auto number = [&](const char* key) {
        if (!o.contains(key)) return 0.0f;
        if (!o[key].is_number()) throw MapError{std::string("\"") + key + "\" must be a number"};
        return o[key].get<float>();
    };
    const float x = number("x"), y = number("y"), w = number("width"), h = number("height");
    std::string type = o.value("type", std::string());
    if (type.empty()) type = o.value("class", std::string());
    // A shape with no width or no height is placed like a point: x and y are used as they are, and
    // no size is written.
    const bool isRect = w > 0 && h > 0 && !o.value("point", false) && !o.contains("polygon");
    if (type.empty()) {
        if (!isRect) throw MapError{"has no type naming its template"};
        type = groundTemplate;
    }
    // Rectangles are placed by their top-left corner in Tiled; scene objects by their centre.
    const float cx = isRect ? x + w / 2 : x;
    const float cy = isRect ? y + h / 2 : y;
    // Tiled's y runs down from the top, so it is taken from the map height. With a height of 320
    // pixels, 32 per unit and a 128 by 32 rectangle at (64, 256), the centre (128, 272) becomes
    // (4, 1.5) and the size 4 by 1.
    json entry = {{"template", type}, {"position", {cx / ppu, (mapHeightPx - cy) / ppu}}};
    if (const std::string name = o.value("name", std::string()); !name.empty()) entry["name"] = name;
    if (o.contains("rotation") && o["rotation"].is_number() && o["rotation"].get<float>() != 0)
        entry["rotation"] = -o["rotation"].get<float>(); // Tiled turns clockwise
    if (o.contains("visible") && o["visible"].is_boolean() && !o["visible"].get<bool>())
        entry["active"] = false;
    json overrides = json::object();
    if (isRect) entry["size"] = {w / ppu, h / ppu};
    for (const json& p : o.value("properties", json::array())) {
        const std::string name = p.value("name", std::string());
        // These three belong to the object itself, not to a component. Since they are read after
        // the visible flag, an "active" property overrides it.
        if (name == "tag" || name == "layer" || name == "active") {
            entry[name] = PropertyValue(p);
            continue;
        }
        // The last dot splits the name: "Child/SpriteRenderer.color" gives the key
        // "Child/SpriteRenderer" and the field "color". Names with nothing before or after that
        // dot are rejected.
        const auto dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
            throw MapError{"property '" + name +
                           "' must be written Component.field or Child/Component.field"};
        // Fields of one component gather under the same key; a repeated name keeps the last value.
        overrides[name.substr(0, dot)][name.substr(dot + 1)] = PropertyValue(p);
    }
    if (!overrides.empty()) entry["overrides"] = overrides;
    return entry;
}

} // namespace

json TiledMapImporter::ToObjectEntries(const json& map, const std::string& file,
                                       std::vector<std::string>& errors) {
    json entries = json::array();
    if (!map.is_object() || !map.contains("layers") || !map["layers"].is_array()) {
        errors.push_back(file + ": not a Tiled map (no \"layers\" list)");
        return entries;
    }
    float ppu = DEFAULT_PIXELS_PER_UNIT, mapHeightPx = 0;
    std::string ground = "Ground";
    try {
        ppu = MapProperty(map, "pixelsPerUnit", DEFAULT_PIXELS_PER_UNIT);
        // Height counts tiles, so 20 rows of 16 pixels give 320. Without a usable height or scale
        // every position would be wrong, hence the full stop below.
        mapHeightPx = map.value("height", 0.0f) * map.value("tileheight", 0.0f);
        ground = MapText(map, "defaultTemplate", "Ground");
    } catch (const json::exception& e) {
        errors.push_back(file + ": the map's size or properties cannot be read (" + e.what() +
                         "); no object is imported");
        return entries;
    }
    for (const json& layer : map["layers"]) {
        if (!layer.is_object() || TextOf(layer, "type") != "objectgroup") continue;
        // A hidden layer is left out entirely, unlike a hidden object, which is still imported but
        // inactive.
        if (layer.contains("visible") && layer["visible"].is_boolean() && !layer["visible"].get<bool>())
            continue;
        for (const json& o : layer.value("objects", json::array())) {
            try {
                entries.push_back(ToEntry(o, mapHeightPx, ppu, ground));
            } catch (const MapError& e) {
                errors.push_back(file + ": layer '" + TextOf(layer, "name") + "', object " + ObjectLabel(o) +
                                 ": " + e.text + "; the object is skipped");
            } catch (const json::exception& e) {
                // Reached when a member has an unexpected JSON type, such as a number for the
                // name.
                errors.push_back(file + ": object " + ObjectLabel(o) + ": " + e.what() +
                                 "; the object is skipped");
            }
        }
    }
    return entries;
}
