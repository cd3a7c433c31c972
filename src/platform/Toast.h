#pragma once
#include "platform/UIGraphic.h"

#include <string>

// The short message at the bottom of the screen: one at a time, a new one replaces the shown one.
// It lives on its own canvas, kept across scenes, above everything else, and counts real time so
// it also runs while the game is paused.
class Toast : public UIGraphic {
  public:
    static constexpr float kDefaultSeconds = 2.0f;

    // With text only: the default time and no icon. Icons: "Info" or "error" (any other: none).
    static void Show(const std::string& text);
    static void Show(const std::string& text, float seconds, const std::string& icon = "");
    // The toast object, made on first use; null in batch runs without scenes.
    static Toast* Instance();

    bool IsShowing() const { return remaining > 0; }
    const std::string& text() const { return message; }
    const std::string& icon() const { return iconName; }
    float secondsLeft() const { return remaining; }

    Toast() { raycastTarget = false; }
    void OnFrame() override;
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;

  private:
    std::string message, iconName;
    float remaining = 0;
};
