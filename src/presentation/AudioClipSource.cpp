/*
 * Reads a sound collection from JSON, finding the clip for each record, and returns an error text
 * that is empty on success.
 */
#include "presentation/AudioClipSource.h"

#include <nlohmann/json.hpp>

std::string FieldCodec<std::vector<AudioClipSource>>::Read(const nlohmann::json& value,
                                                           std::vector<AudioClipSource>& out) {
    if (!value.is_array()) return "expected a list of {\"name\", \"clip\"} records";
    // Filled apart from `out`, so a bad record leaves the old collection whole. Records count from
    // 0: a fault in the second is reported as record 1.
    std::vector<AudioClipSource> records;
    for (size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& entry = value[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("clip") || !entry["clip"].is_string())
            return "record " + std::to_string(i) + " needs a text \"name\" and a text \"clip\"";
        // A clip whose file is missing keeps its name; the clip loader has reported it.
        records.push_back(
            {entry["name"].get<std::string>(), AudioClip::Find(entry["clip"].get<std::string>())});
    }
    out = std::move(records);
    return {};
}
