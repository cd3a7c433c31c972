#include "rewards/PanelObjects.h"

#include "platform/GameObject.h"
#include "platform/TextLabel.h"

GameObject* PanelObjects::Find(GameObject& root, std::string_view name) {
    for (Transform* child : root.transform.children()) {
        GameObject& object = child->gameObject();
        if (object.name == name) return &object;
        if (GameObject* deeper = Find(object, name)) return deeper;
    }
    return nullptr;
}

TextLabel* PanelObjects::FirstLabel(GameObject& object) {
    return object.GetComponentInChildren<TextLabel>(true);
}

void PanelObjects::SetLabel(GameObject& object, const std::string_view text) {
    if (TextLabel* label = FirstLabel(object)) label->text = std::string(text);
}
