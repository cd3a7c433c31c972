/*
 * Shows one short message at a time in a panel that is created on first use and then shared. Show
 * stores the text, icon and duration on that panel, the frame update counts the time down, and
 * drawing does nothing once it has run out. A new message replaces the current one at once; there
 * is no queue.
 */
#include "platform/Toast.h"

#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<Toast>("Toast");
constexpr float kFadeSeconds = 0.3f;
} // namespace

// Reuses a Toast the scene manager already finds, and builds a canvas with a panel under it only
// when there is none.
Toast* Toast::Instance() {
    SceneManager& sm = SceneManager::Instance();
    if (Toast* t = sm.FindComponent<Toast>(true)) return t;
    GameObject* root = sm.CreateObject("ToastCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 32000;
    canvas->referenceResolution = {1920, 1080};
    sm.KeepAcrossScenes(*root);
    GameObject* panel = sm.CreateObject("Toast", &root->transform);
    auto* rt = panel->AddComponent<RectTransform>();
    // Anchors and pivot share the point (0.5, 0), so the offset of 90 is measured between the same
    // points of canvas and panel, in units of the 1920 by 1080 reference.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 90};
    rt->sizeDelta = {900, 96};
    return panel->AddComponent<Toast>();
}

void Toast::Show(const std::string& text) {
    Show(text, kDefaultSeconds, "");
}

void Toast::Show(const std::string& text, float seconds, const std::string& icon) {
    Toast* t = Instance();
    if (!t) return;
    t->message = text;
    // Form checks name the error icon with a capital, the network code without.
    t->iconName = icon == "Info" || icon == "error" ? icon : icon == "Error" ? "error" : "";
    // A zero or negative duration hides the panel, including a message still showing.
    t->remaining = std::max(0.0f, seconds);
}

void Toast::OnFrame() {
    // Unscaled time lets a message run out even while the game is stopped by a time scale of 0.
    if (remaining > 0) remaining = std::max(0.0f, remaining - Time::unscaledDeltaTime());
}

void Toast::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    if (remaining <= 0 || message.empty()) return;
    // Fully opaque until the last 0.3 seconds, then fading: 0.15 seconds left give 0.5.
    const float alpha = std::clamp(remaining / kFadeSeconds, 0.0f, 1.0f);
    renderer.FillRect(rect, {0.03f, 0.08f, 0.11f, 0.92f * alpha});
    const Color edge = iconName == "error" ? Color{1, 0.25f, 0.4f, alpha} : Color{0.1f, 0.9f, 1, alpha};
    renderer.DrawRectOutline(rect, edge, std::max(1.0f, 2 * scale));
    ScreenRect textBox{rect.x + 24 * scale, rect.y, rect.w - 48 * scale, rect.h};
    if (!iconName.empty())
        if (const Sprite* icon = renderer.sprites().Get(iconName == "error" ? "icon_error" : "icon_info")) {
            // At scale 1 and a height of 96 the icon is 57.6 wide and the text moves right by
            // 69.6. If the icon sprite cannot be had, the text keeps its full box but is still
            // left-aligned.
            const float side = rect.h * 0.6f;
            SpriteDraw how;
            how.destination = {rect.x + 20 * scale, rect.y + (rect.h - side) / 2, side, side};
            how.tint = {1, 1, 1, alpha};
            renderer.DrawSprite(*icon, how);
            textBox.x += side + 12 * scale;
            textBox.w -= side + 12 * scale;
        }
    TextStyle style;
    // Never below 8 pixels, however small the canvas scale.
    style.pixelSize = std::max(8, static_cast<int>(34 * scale));
    style.color = {1, 1, 1, alpha};
    style.align = iconName.empty() ? TextAlign::Center : TextAlign::Left;
    renderer.DrawText(message, style, textBox);
}
