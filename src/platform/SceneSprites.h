#pragma once
#include <string>
#include <vector>

// The sprites a scene may draw, found in its files without building it: every text in the scene
// file, the templates it names (and theirs), its level map and the animations named along the way
// that is the name of a picture under sprites/, except the tables of one picture per level (fields
// named "...ByLevel..."), whose one picture is made when first drawn. Each file is read once per
// assets folder.
namespace SceneSprites {
std::vector<std::string> Of(const std::string& scene);
// The same from the assets folder `root`; safe on any thread.
std::vector<std::string> Of(const std::string& scene, const std::string& root);
} // namespace SceneSprites
