#pragma once
#include "platform/Math.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class GameObject;
class Scene;
class Transform;

// Builds scene objects from the JSON files under assets/scenes and assets/templates.
//
// An object entry:
//   { "name": "Chest", "tag": "Chest", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": z or [x, y, z], "scale": s or [x, y, z],
//     "components": [ { "type": "SpriteRenderer", "sprite": "chest_0", ... } ],
//     "children": [ ... ] }
// A template instance names its template and may change what it holds:
//   { "template": "Coin", "name": "Coin (3)", "position": [4, 2],
//     "overrides": { "SpriteRenderer": { "sortingOrder": 5 }, "Glow/SpriteRenderer": { ... } } }
// "size": [w, h] sets the size field of every component of the object that has one.
// A scene document may also name a level map: { "map": "level1.tmj", "objects": [...] }.
// A broken entry is reported with file, object and field; that object is skipped and loading goes on.
class SceneLoader {
  public:
    // Reads assets/scenes/<name>.json into the scene; false when the file cannot be used at all.
    static bool LoadSceneFile(Scene& scene, const std::string& sceneName);
    // Builds the objects of a parsed scene document; `file` names it in messages.
    static void BuildScene(Scene& scene, const nlohmann::json& document, const std::string& file);
    // A live object made from assets/templates/<name>.json, or null with an error logged.
    static GameObject* Instantiate(Scene& scene, const std::string& templateName, Vec3 position,
                                   Vec3 rotation, Transform* parent);
    static void ClearTemplateCache();

  private:
    // A scene may name a level map (assets/levels/*.tmj); its objects join the scene's own.
    static void ImportMap(Scene& scene, const std::string& mapName, std::vector<GameObject*>& roots);
};
