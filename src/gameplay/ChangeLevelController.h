#pragma once
#include "platform/Component.h"

// The developers' level switcher that level scenes may carry. It listens to nothing in a player's
// build, so it has no behaviour; it is registered so those scenes load.
class ChangeLevelController : public Component {};
