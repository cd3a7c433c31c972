#pragma once
#include "platform/Component.h"

// Lets the keyboard drive the buttons below this object while it is active: the arrows and Tab move
// the focus over the buttons a pointer could reach, Enter and Space click the focused one. Menus
// carry it on their canvas, gameplay panels (pause, level target) on the panel, so the keys go to
// the player while no such panel is up.
class KeyboardNavigation : public Component {};
