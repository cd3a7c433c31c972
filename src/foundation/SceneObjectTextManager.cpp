/*
 * Looks up a scene object by name, then the text component on it, and logs whichever step fails
 * instead of throwing. Plain reads and writes need an InputField on the object, while success and
 * error messages need a TextLabel. Both message methods settle the colour first and then share one
 * path to the label.
 */
#include "foundation/SceneObjectTextManager.h"

#include "foundation/DebugSystem.h"
#include "platform/InputField.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"

namespace {
void NotFound(const std::string& operation, const std::string& name) {
    DebugSystem::Instance().Log(operation + ":" + " No scene object found with the name " + name);
}
void NoText(const std::string& operation, const std::string& name) {
    DebugSystem::Instance().Log(operation + ":" + " No Text component found on the object named " + name);
}
} // namespace

std::string SceneObjectTextManager::GetTextFromSceneObjectName(const std::string& name) {
    GameObject* object = SceneManager::Instance().Find(name);
    if (!object) {
        NotFound("GetTextFromSceneObjectName", name);
        // Failures come back as ordinary text: two question marks for a missing object, one for an
        // object without an InputField.
        return "??";
    }
    auto* field = object->GetComponent<InputField>();
    if (!field) {
        NoText("GetTextFromSceneObjectName", name);
        return "?";
    }
    return field->text;
}

void SceneObjectTextManager::SetTextForSceneObjectName(const std::string& name, const std::string& text) {
    GameObject* object = SceneManager::Instance().Find(name);
    // NotFound returns void, so this logs and leaves in one statement.
    if (!object) return NotFound("SetTextForSceneObjectName", name);
    auto* field = object->GetComponent<InputField>();
    if (!field) return NoText("SetTextForSceneObjectName", name);
    field->SetText(text);
}

void SceneObjectTextManager::ShowSuccess(const std::string& sceneObjectName, const std::string& message,
                                         Color color) {
    // A default-constructed colour stands for "none given" and becomes green, so a caller that
    // passes that same value on purpose gets green too.
    if (color.ApproximatelyEquals(Color{})) color = {0, 145.0f / 255.0f, 0, 1};
    ShowMessageForSceneObjectName(sceneObjectName, message, color);
}

void SceneObjectTextManager::ShowError(const std::string& sceneObjectName, const std::string& message,
                                       Color color) {
    if (color.ApproximatelyEquals(Color{})) color = {1, 0, 0, 1};
    ShowMessageForSceneObjectName(sceneObjectName, message, color);
}

void SceneObjectTextManager::ShowMessageForSceneObjectName(const std::string& name,
                                                           const std::string& message, Color color) {
    GameObject* object = SceneManager::Instance().Find(name);
    if (!object) return NotFound("ShowMessageForSceneObjectName", name);
    auto* label = object->GetComponent<TextLabel>();
    if (!label) return NoText("ShowMessageForSceneObjectName", name);
    label->text = message;
    label->color = color;
    label->faceColor = color;
}
