#include "platform/TiledMapImporter.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Level maps come from the Tiled editor, by hand or by tool: whatever a map holds, the importer turns
// it into entries or reports what it skipped, and never crashes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json map = nlohmann::json::parse(data, data + size, nullptr, false);
    if (map.is_discarded()) return 0;
    std::vector<std::string> errors;
    const nlohmann::json entries = TiledMapImporter::ToObjectEntries(map, "fuzz.tmj", errors);
    (void)entries.dump();
    return 0;
}
