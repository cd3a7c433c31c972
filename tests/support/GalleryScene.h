#pragma once
#include "platform/Assets.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"

#include <nlohmann/json.hpp>

// Builds the gallery scene from the assets folder into the active scene, without its scene-flow
// object, whose cold-start rule would move on to the loading scene. False when the file is missing.
inline bool BuildGallerySceneWithoutSceneFlow() {
    const auto text = Assets::ReadText("scenes/EnemyShapesScene.json");
    if (!text) return false;
    nlohmann::json doc = nlohmann::json::parse(*text);
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& o : doc["objects"])
        if (o.value("name", "") != "SceneFlow") kept.push_back(o);
    doc["objects"] = kept;
    SceneLoader::BuildScene(SceneManager::Instance().active(), doc, "EnemyShapesScene.json");
    return true;
}
