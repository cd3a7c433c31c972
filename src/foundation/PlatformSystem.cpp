/*
 * Supplies the app version as text from the build settings.
 */
#include "foundation/PlatformSystem.h"

#include "BuildSettings.h"

std::string PlatformSystem::GetAppVer() {
    return ZORVANTIS_VERSION;
}
