#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// Game data files parsed once and shared by whoever reads them: the scene loader's templates, and
// the look through the files of a scene about to come, on a thread of its own, which so leaves the
// loader nothing to parse. Safe on any thread.
namespace JsonFileCache {
// The parsed file at `path`, or null when it cannot be read; a file that is not JSON gives a
// discarded value.
std::shared_ptr<const nlohmann::json> Get(const std::string& path);
void Clear();
} // namespace JsonFileCache
