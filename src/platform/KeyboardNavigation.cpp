/*
 * Registers the component under its name, with no fields.
 */
#include "platform/KeyboardNavigation.h"

#include "platform/ComponentRegistry.h"

namespace {
const auto reg = ComponentType<KeyboardNavigation>("KeyboardNavigation");
}
