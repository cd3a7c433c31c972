/*
 * Visits UI objects in drawing order and gives each its screen rectangle, scale and clip. Walk
 * gathers the outermost screen canvases of the persistent and active scenes, sorts them and sends
 * each through WalkObject, which recurses from parent to children; WalkWorldCanvas starts the same
 * recursion from a place in the world. Layout is done in canvas units with y going up, and each
 * visit gets pixels with y going down.
 */
#include "platform/UITree.h"

#include "platform/Camera2D.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/PointerHandler.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
struct CanvasItem {
    int order;
    size_t sequence;
    Canvas* canvas;
};

void CollectCanvases(const Scene& scene, std::vector<CanvasItem>& out) {
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        // A canvas inside another is drawn as part of it.
        const Transform* parent = o->transform.parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled() && !c->worldSpace())
            out.push_back({c->sortingOrder, out.size(), c});
    }
}

bool ClipsChildren(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled() && dynamic_cast<const IClipsChildren*>(c.get())) return true;
    return false;
}

// Rectangles that don't overlap give zero width or height, never a negative size.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// origin: where canvas point (0, 0) lies on screen.
void WalkObject(GameObject& object, const RectTransform::Rect& parentRect, float scale, Vec2 origin,
                const ScreenRect* clip, int screenWidth, int screenHeight,
                const std::function<void(const UINode&)>& visit) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    RectTransform::Rect rect = parentRect;
    Vec2 pivot{0.5f, 0.5f};
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rect = rt->LayoutIn(parentRect);
        pivot = rt->pivot;
    }
    // A scaled element (a button that grows while chosen) draws itself and its children larger
    // around its pivot; the layout of everything else stays as it is.
    if (const float k = std::abs(object.transform.localScale().x); k != 1.0f) {
        const Vec2 p{rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h};
        // The origin shifts so that the pivot keeps its place on screen. With p.x = 100, scale 2,
        // k = 1.5 and origin.x = 0, the pivot was at 200; now the origin is -100, the scale 3, and
        // -100 + 300 is 200 again.
        origin = {origin.x + p.x * scale * (1 - k), origin.y - p.y * scale * (1 - k)};
        scale *= k;
    }
    // Screen y counts down, so the upper edge rect.y + rect.h gives the top: at scale 1 an element
    // 100 high at the bottom of a 600 pixel screen starts at 500.
    const ScreenRect screen{origin.x + rect.x * scale, origin.y - (rect.y + rect.h) * scale, rect.w * scale,
                            rect.h * scale};
    visit({&object, screen, scale, clip});
    // Children get a pointer into this local, so a visitor must not keep node.clip after its call.
    // An object's own clipping applies to what is below it, not to itself.
    std::optional<ScreenRect> inner;
    if (ClipsChildren(object)) inner = clip ? Intersect(*clip, screen) : screen;
    const ScreenRect* childClip = inner ? &*inner : clip;
    // Children can be added or removed by what a visit does; walk a copy of the list.
    const std::vector<Transform*> children = object.transform.children();
    const Canvas* canvas = object.GetComponent<Canvas>();
    for (Transform* child : children) {
        const RectTransform::Rect area =
            canvas ? canvas->ChildArea(child->gameObject().GetComponent<RectTransform>(), rect, screenWidth,
                                       screenHeight)
                   : rect;
        WalkObject(child->gameObject(), area, scale, origin, childClip, screenWidth, screenHeight, visit);
    }
}
} // namespace

void UITree::Walk(int screenWidth, int screenHeight, const std::function<void(const UINode&)>& visit) {
    SceneManager& sm = SceneManager::Instance();
    std::vector<CanvasItem> canvases;
    CollectCanvases(sm.persistent(), canvases);
    CollectCanvases(sm.active(), canvases);
    // Stable, so canvases of equal order keep the order of collection, and the persistent ones lie
    // under those of the active scene.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const CanvasItem& a, const CanvasItem& b) { return a.order < b.order; });
    for (const CanvasItem& item : canvases) {
        const float scale = item.canvas->ScaleFactor(screenWidth, screenHeight);
        // Canvas units: a 1920 pixel wide screen at scale 2 is laid out as 960 units.
        const RectTransform::Rect screenRect{0, 0, static_cast<float>(screenWidth) / scale,
                                             static_cast<float>(screenHeight) / scale};
        WalkObject(item.canvas->gameObject(), screenRect, scale, {0, static_cast<float>(screenHeight)},
                   nullptr, screenWidth, screenHeight, visit);
    }
}

void UITree::WalkWorldCanvas(Canvas& canvas, const Camera2D& camera, int screenWidth, int screenHeight,
                             const std::function<void(const UINode&)>& visit) {
    const Transform& t = canvas.transform();
    // RenderPosition includes the smoothing offsets, so the canvas moves along with the drawn
    // object between physics steps.
    const Vec2 origin = camera.WorldToScreen(t.RenderPosition(), screenWidth, screenHeight);
    const float scale = canvas.worldScale * std::abs(t.lossyScale().x) * camera.PixelsPerUnit(screenHeight);
    if (scale <= 0) return;
    // A point at the object's position: the canvas's own rectangle centres on it by its pivot.
    WalkObject(canvas.gameObject(), {0, 0, 0, 0}, scale, origin, nullptr, screenWidth, screenHeight, visit);
}
