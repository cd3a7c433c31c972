/*
 * Turns scene, template and map JSON into objects in a Scene. BuildScene hands the entries of the
 * scene document and of its map to a Builder, which creates each object, fills it from its fields
 * and recurses into children and templates. Problems travel as a thrown BuildError up to the
 * nearest Build call, which logs it and skips that one object while its siblings go on. Objects
 * are built without hooks, skipped ones are flushed, and then the finished roots are brought to
 * life. Parsed templates stay in a process-wide cache until ClearTemplateCache.
 */
#include "platform/SceneLoader.h"

#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineLog.h"
#include "platform/JsonFileCache.h"
#include "platform/Scene.h"
#include "platform/TiledMapImporter.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

using nlohmann::json;

namespace {

// Thrown inside Builder and caught in Build, which adds the file and object path. Component and
// field may be empty, and Report then leaves them out of the message.
struct BuildError {
    std::string component;
    std::string field;
    std::string text;
};

std::map<std::string, std::shared_ptr<const json>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<const json>> cache;
    return cache;
}

// Returns a pointer owned by the cache, good until ClearTemplateCache; adding other templates does
// not move it, since map entries keep their place. Null means failure with error filled in.
// Failures are not stored in this cache, so the next request looks the file up again.
const json* LoadTemplate(const std::string& name, std::string& error) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    const std::string file = "templates/" + name + ".json";
    // Parsed already when the scene was seen coming (see RenderPass).
    std::shared_ptr<const json> parsed = JsonFileCache::Get(Assets::Path(file));
    if (!parsed) {
        error = "missing template '" + name + "'";
        return nullptr;
    }
    if (parsed->is_discarded() || !parsed->is_object()) {
        error = "template '" + name + "' (" + file + ") is not a JSON object";
        return nullptr;
    }
    return cache.emplace(name, std::move(parsed)).first->second.get();
}

// Accepts an integer or one of the listed names, with both spellings of the raycast layer giving
// 2. Integers are not range-checked, and a number written as 2.0 is rejected because JSON parsing
// makes it a float.
int LayerFrom(const json& v) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) {
        static const std::map<std::string, int> names = {{"Default", 0},       {"TransparentFX", 1},
                                                         {"IgnoreRaycast", 2}, {"Ignore Raycast", 2},
                                                         {"Water", 4},         {"UI", 5}};
        if (auto it = names.find(v.get<std::string>()); it != names.end()) return it->second;
    }
    throw BuildError{"", "layer", "expected a layer number or name, got " + v.dump()};
}

// fill supplies the components that are left out: [2, 3] gives (2, 3, 0) with fill 0 and (2, 3, 1)
// with fill 1. A single number 4 gives (4, 4, 0) with fill 0 and (4, 4, 4) otherwise; Fill handles
// plain numbers for rotation and scale itself before it gets here.
Vec3 VectorFrom(const json& v, const char* field, float fill) {
    if (v.is_number()) return {v.get<float>(), v.get<float>(), fill == 0 ? 0 : v.get<float>()};
    Vec3 out{fill, fill, fill};
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        throw BuildError{"", field, "expected [x, y] or [x, y, z], got " + v.dump()};
    float* slots[3] = {&out.x, &out.y, &out.z};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) throw BuildError{"", field, "expected numbers, got " + v.dump()};
        *slots[i] = v[i].get<float>();
    }
    return out;
}

class Builder {
  public:
    Builder(Scene& scene, std::string file) : scene(scene), file(std::move(file)) {}

    // Builds one entry (and its children); null when it had to be skipped.
    GameObject* Build(const json& entry, Transform* parent, const std::string& parentPath, int depth) {
        // Until the name is known, errors are reported under the parent's path.
        std::string path = parentPath;
        GameObject* object = nullptr;
        try {
            if (!entry.is_object()) throw BuildError{"", "", "an object entry must be a JSON object"};
            const std::string name = NameOf(entry);
            path = parentPath.empty() ? name : parentPath + "/" + name;
            if (entry.contains("template")) {
                object = BuildInstance(entry, parent, path, depth);
            } else {
                // Stored in object before Fill runs, so that the handler below can discard a
                // half-filled object.
                object = scene.CreateObjectForBuild(name, parent);
                Fill(*object, entry, path, depth, false);
            }
            return object;
        } catch (const BuildError& e) {
            // The error ends here, so a bad child costs its parent nothing but that child.
            // Exceptions of other types pass through.
            Report(file, path, e);
            if (object) Discard(*object);
            return nullptr;
        }
    }

  private:
    // Falls back from "name" to the template's name, then to "GameObject". A "name" that is not a
    // text throws here, which is why BuildInstance can read it later without checking.
    static std::string NameOf(const json& entry) {
        if (auto it = entry.find("name"); it != entry.end()) {
            if (!it->is_string()) throw BuildError{"", "name", "expected a text, got " + it->dump()};
            return it->get<std::string>();
        }
        if (auto it = entry.find("template"); it != entry.end() && it->is_string())
            return it->get<std::string>();
        return "GameObject";
    }

    static void Report(const std::string& file, const std::string& path, const BuildError& e) {
        std::string message = file + ": object '" + path + "'";
        if (!e.component.empty()) message += ", component '" + e.component + "'";
        if (!e.field.empty()) message += ", field '" + e.field + "'";
        EngineLog::Error(message + ": " + e.text + "; the object is skipped");
    }

    // Only queues the object and its children for destruction; the memory stays until the scene is
    // flushed. Meanwhile the destroying flag keeps BringToLife from sending its enable hooks.
    void Discard(GameObject& object) { scene.Destroy(object); }

    // Builds the template's own object first, then applies the entry on top of it. Fields the
    // entry leaves out keep the template's values, while components and children it lists are
    // added to those of the template.
    GameObject* BuildInstance(const json& entry, Transform* parent, const std::string& path, int depth) {
        const json& t = entry["template"];
        if (!t.is_string()) throw BuildError{"", "template", "expected a template name, got " + t.dump()};
        // Depth grows by one per template level and not per child level, so ordinary hierarchies
        // are not limited by it. Depths 0 to 16 pass and 17 throws, which ends a template that
        // names itself.
        if (depth > 16)
            throw BuildError{"", "template", "templates nest too deeply (a template names itself?)"};
        std::string error;
        const json* doc = LoadTemplate(t.get<std::string>(), error);
        if (!doc) throw BuildError{"", "template", error};
        // Errors inside the template itself name the template's file.
        Builder inner(scene, "templates/" + t.get<std::string>() + ".json");
        // The empty parent path makes error paths start at the template's root, matching the file
        // that inner reports. A failure is logged there first and then once more for the instance
        // that asked for it.
        GameObject* object = inner.Build(*doc, parent, "", depth + 1);
        if (!object)
            throw BuildError{"", "template", "template '" + t.get<std::string>() + "' could not be built"};
        try {
            if (entry.contains("name")) object->name = entry["name"].get<std::string>();
            Fill(*object, entry, path, depth, true);
        } catch (...) {
            Discard(*object);
            throw;
        }
        return object;
    }

    // Applies one entry to an object, for plain objects and template instances alike. The order
    // matters: components must exist before the size and the overrides are written to them, and
    // overrides come after the size so that they win. The children come last, so override paths
    // are resolved before the entry's own children exist.
    void Fill(GameObject& object, const json& entry, const std::string& path, int depth, bool isInstance) {
        static const std::set<std::string> known = {"name",     "tag",      "layer",     "active",
                                                    "position", "rotation", "scale",     "components",
                                                    "children", "template", "overrides", "size"};
        for (const auto& [key, value] : entry.items()) {
            if (key.starts_with("_")) continue; // comments
            // Unknown keys are errors, so a misspelt field is reported instead of being silently
            // ignored.
            if (!known.contains(key)) throw BuildError{"", key, "unknown object field"};
        }
        if (auto it = entry.find("tag"); it != entry.end()) {
            if (!it->is_string()) throw BuildError{"", "tag", "expected a text, got " + it->dump()};
            object.tag = it->get<std::string>();
        }
        if (auto it = entry.find("layer"); it != entry.end()) object.layer = LayerFrom(*it);
        if (auto it = entry.find("position"); it != entry.end())
            object.transform.SetLocalPosition(VectorFrom(*it, "position", 0));
        if (auto it = entry.find("rotation"); it != entry.end()) {
            // A plain number turns the object about z: 90 becomes (0, 0, 90).
            Vec3 r = it->is_number() ? Vec3{0, 0, it->get<float>()} : VectorFrom(*it, "rotation", 0);
            object.transform.SetLocalEulerAngles(r);
        }
        // A plain number scales x and y and leaves z at 1, so 2 becomes (2, 2, 1), unlike the
        // single-number case in VectorFrom.
        if (auto it = entry.find("scale"); it != entry.end()) {
            Vec3 s =
                it->is_number() ? Vec3{it->get<float>(), it->get<float>(), 1} : VectorFrom(*it, "scale", 1);
            object.transform.SetLocalScale(s);
        }
        if (auto it = entry.find("active"); it != entry.end()) {
            if (!it->is_boolean()) throw BuildError{"", "active", "expected a boolean, got " + it->dump()};
            object.SetActive(it->get<bool>());
        }
        if (auto it = entry.find("components"); it != entry.end()) {
            if (!it->is_array()) throw BuildError{"", "components", "expected a list of components"};
            for (const json& c : *it)
                AddComponent(object, c);
        }
        if (auto it = entry.find("size"); it != entry.end()) ApplySize(object, *it);
        if (isInstance) {
            if (auto it = entry.find("overrides"); it != entry.end()) ApplyOverrides(object, *it);
        } else if (entry.contains("overrides")) {
            throw BuildError{"", "overrides", "only a template instance can override fields"};
        }
        if (auto it = entry.find("children"); it != entry.end()) {
            if (!it->is_array()) throw BuildError{"", "children", "expected a list of objects"};
            // The result is not needed: a failed child has logged its own error and been
            // discarded, and the parent carries on.
            for (const json& child : *it)
                Build(child, &object.transform, path, depth);
        }
    }

    // Writes JSON fields through the setters registered for the type, both for new components and
    // for overrides. Fields are applied one by one, so those before a bad one are already set when
    // it throws; the object is then discarded by the caller's handler.
    static void SetFields(Component& component, const ComponentRegistry::TypeInfo& info, const json& fields) {
        for (const auto& [key, value] : fields.items()) {
            if (key == "type" || key.starts_with("_")) continue;
            if (key == "enabled") {
                if (!value.is_boolean()) throw BuildError{info.name, key, "expected a boolean"};
                component.SetEnabled(value.get<bool>());
                continue;
            }
            auto f = info.fields.find(key);
            if (f == info.fields.end()) throw BuildError{info.name, key, "unknown field"};
            // A setter reports failure by returning a text; an empty one means the value was
            // taken.
            if (std::string error = f->second(component, value); !error.empty())
                throw BuildError{info.name, key, error};
        }
    }

    static void AddComponent(GameObject& object, const json& entry) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw BuildError{"", "components", "each component needs a \"type\" text"};
        const std::string type = entry["type"].get<std::string>();
        // Looked up before the component is added, so an unknown type is reported by name.
        const ComponentRegistry::TypeInfo* info = ComponentRegistry::Instance().Find(type);
        if (!info) throw BuildError{type, "type", "unknown component type"};
        Component* component = object.AddComponentByName(type);
        SetFields(*component, *info, entry);
    }

    // A size for the whole object: every component of it that has a "size" field takes it.
    static void ApplySize(GameObject& object, const json& size) {
        for (const auto& c : object.components()) {
            const ComponentRegistry::TypeInfo* info = ComponentRegistry::Instance().Find(c->typeName());
            // Components with no registry entry or no "size" field are passed over, so a size that
            // nobody takes is not an error.
            if (!info) continue;
            auto f = info->fields.find("size");
            if (f == info->fields.end()) continue;
            if (std::string error = f->second(*c, size); !error.empty())
                throw BuildError{info->name, "size", error};
        }
    }

    static void ApplyOverrides(GameObject& root, const json& overrides) {
        if (!overrides.is_object()) throw BuildError{"", "overrides", "expected an object"};
        for (const auto& [key, fields] : overrides.items()) {
            // "Type" for the instance itself, "Child/Grandchild/Type" below it.
            const auto slash = key.rfind('/');
            // For "Body/Arm/Sprite" the type is "Sprite" and the path "Body/Arm"; for plain
            // "Sprite" the target stays the root.
            const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
            GameObject* target = &root;
            if (slash != std::string::npos) {
                std::string rest = key.substr(0, slash);
                size_t start = 0;
                // Goes down one path part per turn: "Body" from 0 to 4, then "Arm" from 5, where
                // no further slash ends the loop. A missing child makes target null, which also
                // ends it.
                while (target && start <= rest.size()) {
                    const size_t end = rest.find('/', start);
                    const std::string part = rest.substr(start, end == std::string::npos ? end : end - start);
                    Transform* child = target->transform.Find(part);
                    target = child ? &child->gameObject() : nullptr;
                    if (end == std::string::npos) break;
                    start = end + 1;
                }
                if (!target) throw BuildError{type, "overrides", "no child '" + rest + "' in the template"};
            }
            Component* component = nullptr;
            // The first component of that type wins; further ones of the same type on this object
            // cannot be reached by an override.
            for (const auto& c : target->components())
                if (c->typeName() == type) {
                    component = c.get();
                    break;
                }
            if (!component) throw BuildError{type, "overrides", "the template has no such component here"};
            if (!fields.is_object()) throw BuildError{type, "overrides", "expected an object of fields"};
            SetFields(*component, *ComponentRegistry::Instance().Find(type), fields);
        }
    }

    Scene& scene;
    std::string file;
};

} // namespace

// Returns false, with the scene untouched, when the file is unreadable or not a JSON object. True
// means the document was processed, even if single objects were skipped with an error.
bool SceneLoader::LoadSceneFile(Scene& scene, const std::string& sceneName) {
    const std::string file = "scenes/" + sceneName + ".json";
    const auto text = Assets::ReadText(file);
    if (!text) {
        EngineLog::Error(file + ": the scene file cannot be read");
        return false;
    }
    // The false turns off parse exceptions; bad JSON comes back as a discarded value, tested next.
    json document = json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        EngineLog::Error(file + ": the scene file is not a JSON object");
        return false;
    }
    BuildScene(scene, document, file);
    return true;
}

// Converts the map into the same kind of entries a scene file holds, so one Builder serves both.
// Built objects are appended to roots and left without hooks; BuildScene brings them to life.
void SceneLoader::ImportMap(Scene& scene, const std::string& mapName, std::vector<GameObject*>& roots) {
    const std::string file = "levels/" + mapName;
    const auto text = Assets::ReadText(file);
    if (!text) {
        EngineLog::Error(file + ": the level map cannot be read");
        return;
    }
    const json map = json::parse(*text, nullptr, false);
    if (map.is_discarded()) {
        EngineLog::Error(file + ": the level map is not JSON");
        return;
    }
    std::vector<std::string> errors;
    const json entries = TiledMapImporter::ToObjectEntries(map, file, errors);
    // Importer errors are logged but do not stop the entries it did produce from being built.
    for (const std::string& e : errors)
        EngineLog::Error(e);
    Builder builder(scene, file);
    for (const json& entry : entries)
        if (GameObject* o = builder.Build(entry, nullptr, "", 0)) roots.push_back(o);
}

void SceneLoader::BuildScene(Scene& scene, const json& document, const std::string& file) {
    // Gathers roots from both the object list and the map, so that hooks start after everything
    // has been built and can find objects from either source.
    std::vector<GameObject*> roots;
    if (auto it = document.find("objects"); it != document.end()) {
        if (!it->is_array()) {
            EngineLog::Error(file + ": \"objects\" must be a list");
        } else {
            Builder builder(scene, file);
            for (const json& entry : *it)
                if (GameObject* o = builder.Build(entry, nullptr, "", 0)) roots.push_back(o);
        }
    }
    if (auto it = document.find("map"); it != document.end()) {
        if (!it->is_string())
            EngineLog::Error(file + ": \"map\" must name a file under levels/");
        else
            ImportMap(scene, it->get<std::string>(), roots);
    }
    scene.FlushDestroyed(); // drop what was skipped before anything comes to life
    for (GameObject* root : roots)
        scene.BringToLife(*root);
}

// Builds a synthetic entry holding just the template name, so a missing template "Foo" is logged
// as "instantiate: object 'Foo', field 'template': missing template 'Foo'". Returns null in that
// case.
GameObject* SceneLoader::Instantiate(Scene& scene, const std::string& templateName, Vec3 position,
                                     Vec3 rotation, Transform* parent) {
    Builder builder(scene, "instantiate");
    json entry = {{"template", templateName}};
    GameObject* object = builder.Build(entry, parent, "", 0);
    if (!object) return nullptr;
    // Replaces the position and rotation from the template, and does so before BringToLife so that
    // enable hooks see the final placement.
    object->transform.SetPosition(position);
    object->transform.SetEulerAngles(rotation);
    scene.BringToLife(*object);
    return object;
}

// Both caches are cleared together, since LoadTemplate refills its own from JsonFileCache and
// could otherwise get the old parse back. Pointers it returned earlier must not be used after
// this.
void SceneLoader::ClearTemplateCache() {
    TemplateCache().clear();
    JsonFileCache::Clear();
}
