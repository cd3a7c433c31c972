#include "BuildSettings.h"
#include "foundation/DebugSystem.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

// The game's own scenes and templates, without graphics; error reports stay in the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Application::SetMode(Application::Mode::Batch);
    Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
    DebugSystem::Instance().SetErrorPoster(nullptr);
    return 0;
}

// Scene and template files are edited by hand: any document builds the objects it can, reports the
// rest with file, object and field, and never crashes. Template instances reach the real templates.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    Scene scene("Fuzz");
    SceneLoader::BuildScene(scene, document, "fuzz.json");
    scene.RunPendingStarts();
    scene.FlushDestroyed();
    return 0;
}
