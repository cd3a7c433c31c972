/*
 * Finds objects and text labels below one panel's root, inactive ones included; SetLabel writes to
 * the first label found and does nothing without one.
 */
#include "rewards/PanelObjects.h"

#include "platform/GameObject.h"
#include "platform/TextLabel.h"

GameObject* PanelObjects::Find(GameObject& root, std::string_view name) {
    return root.FindBelow(name);
}

TextLabel* PanelObjects::FirstLabel(GameObject& object) {
    return object.GetComponentInChildren<TextLabel>(true);
}

void PanelObjects::SetLabel(GameObject& object, const std::string_view text) {
    if (TextLabel* label = FirstLabel(object)) label->text = std::string(text);
}
