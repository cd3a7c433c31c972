#pragma once
#include "platform/Color.h"

#include <optional>
#include <string>

// Reads and writes the texts of named scene objects and shows coloured messages in them.
struct SceneObjectTextManager {
    static std::string GetTextFromSceneObjectName(const std::string& name);
    static void SetTextForSceneObjectName(const std::string& name, const std::string& text);
    static void ShowSuccess(const std::string& sceneObjectName, const std::string& message, Color color = {});
    static void ShowError(const std::string& sceneObjectName, const std::string& message, Color color = {});

  private:
    static void ShowMessageForSceneObjectName(const std::string& name, const std::string& message,
                                              Color color);
};
