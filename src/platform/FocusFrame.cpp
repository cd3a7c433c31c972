/*
 * Draws a two-layer outline around the focused object, from a single component that is looked up
 * through the scene manager and built when none is found. It keeps no link to what it frames: each
 * draw asks the event system for the focus and reads that object's rectangle again, so the outline
 * follows focus and layout changes by itself.
 */
#include "platform/FocusFrame.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/UIEventSystem.h"

#include <algorithm>

namespace {
constexpr int FOCUS_CANVAS_ORDER = 31000; // under the toast, over everything else
constexpr Color FRAME_COLOR{0.1f, 0.9f, 1, 1};
constexpr Color GLOW_COLOR{0.1f, 0.9f, 1, 0.35f};

ScreenRect Grown(const ScreenRect& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}
} // namespace

FocusFrame* FocusFrame::Instance() {
    SceneManager& sm = SceneManager::Instance();
    if (FocusFrame* f = sm.FindComponent<FocusFrame>(true)) return f;
    GameObject* root = sm.CreateObject("FocusCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = FOCUS_CANVAS_ORDER;
    canvas->referenceResolution = {1920, 1080};
    sm.KeepAcrossScenes(*root);
    GameObject* frame = sm.CreateObject("FocusFrame", &root->transform);
    auto* rt = frame->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return frame->AddComponent<FocusFrame>();
}

void FocusFrame::DrawUI(Renderer& renderer, const ScreenRect&, float scale) {
    if (!UIEventSystem::focusVisible()) return;
    GameObject* focused = UIEventSystem::focused();
    auto* layout = focused ? focused->GetComponent<RectTransform>() : nullptr;
    if (!layout || !focused->activeInHierarchy()) return;
    const ScreenRect button = layout->ScreenRectangle();
    const float line = std::max(2.0f, 4 * scale);
    // At scale 1 the line is 4: the glow's rectangle is grown by 12 and outlined 8 thick, the
    // bright one is grown by 4 and outlined 4 thick.
    renderer.DrawRectOutline(Grown(button, 3 * line), GLOW_COLOR, 2 * line);
    renderer.DrawRectOutline(Grown(button, line), FRAME_COLOR, line);
}
