#pragma once
#include "platform/ComponentRegistry.h"
#include "platform/Sound.h"

#include <memory>
#include <string>
#include <vector>

// One entry of a sound collection: the name code asks for and the clip it plays.
struct AudioClipSource {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
};

// Scene files give a collection as [{"name": "Click", "clip": "Click"}, ...], the clip naming the file.
template <>
struct FieldCodec<std::vector<AudioClipSource>> {
    static std::string Read(const nlohmann::json& value, std::vector<AudioClipSource>& out);
};
