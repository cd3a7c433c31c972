/*
 * Registers an empty component under its name, with no editable fields.
 */
#include "gameplay/ChangeLevelController.h"

#include "platform/ComponentRegistry.h"

namespace {
const auto reg = ComponentType<ChangeLevelController>("ChangeLevelController");
}
