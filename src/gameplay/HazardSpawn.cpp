/*
 * Places a template's object in the scene for a hazard component; a null result has already been
 * logged, so callers need only skip their work.
 */
#include "gameplay/HazardSpawn.h"

#include "foundation/DebugSystem.h"
#include "platform/SceneManager.h"

GameObject* SpawnHazardObject(const char* component, const char* field, const std::string& templateName,
                              Vec3 at) {
    // Reported apart from a failed load, so the log tells an unset field from a wrong name.
    if (templateName.empty()) {
        DebugSystem::Instance().Error(std::string(component) + "." + field + " is not set");
        return nullptr;
    }
    GameObject* object = SceneManager::Instance().Instantiate(templateName, at);
    if (!object)
        DebugSystem::Instance().Error(std::string(component) + "." + field +
                                      " template not found: " + templateName);
    return object;
}
