#pragma once
#include <string_view>

class GameObject;
class TextLabel;

// Lookups inside one panel: its objects start hidden, and names such as "Day1" or "Icon" repeat
// across panels, so the search stays below the panel's root and sees inactive objects.
struct PanelObjects {
    static GameObject* Find(GameObject& root, std::string_view name);
    // The first text label on the object or below it.
    static TextLabel* FirstLabel(GameObject& object);
    static void SetLabel(GameObject& object, const std::string_view text);
};
