#include "platform/RenderPass.h"

#include "platform/Camera2D.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/UIGraphic.h"
#include "platform/WorldDrawable.h"

#include <algorithm>

namespace {

struct Item {
    int order;
    size_t sequence;
    Component* component;
};

void Collect(const Scene& scene, std::vector<Item>& world, std::vector<Item>& canvases, size_t& sequence) {
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (c->drawKind() == Component::DrawKind::World)
                world.push_back({static_cast<WorldDrawable*>(c.get())->sortingOrder, sequence++, c.get()});
            else if (auto* canvas = dynamic_cast<Canvas*>(c.get()))
                canvases.push_back({canvas->sortingOrder, sequence++, c.get()});
        }
    }
}

void DrawUiTree(Renderer& renderer, GameObject& object, const RectTransform::Rect& parentRect, float scale) {
    if (!object.activeInHierarchy()) return;
    RectTransform::Rect rect = parentRect;
    if (auto* rt = object.GetComponent<RectTransform>()) rect = rt->LayoutIn(parentRect);
    const ScreenRect screen{rect.x * scale, static_cast<float>(renderer.height()) - (rect.y + rect.h) * scale,
                            rect.w * scale, rect.h * scale};
    for (const auto& c : object.components())
        if (c->drawKind() == Component::DrawKind::UI && c->enabled())
            static_cast<UIGraphic*>(c.get())->DrawUI(renderer, screen, scale);
    for (Transform* child : object.transform.children())
        DrawUiTree(renderer, child->gameObject(), rect, scale);
}

} // namespace

void RenderPass::Draw(Renderer& renderer) {
    SceneManager& sm = SceneManager::Instance();
    Camera2D* camera = Camera2D::main();
    renderer.Clear(camera ? camera->backgroundColor : Color{0.02f, 0.05f, 0.07f, 1});

    std::vector<Item> world, canvases;
    size_t sequence = 0;
    Collect(sm.persistent(), world, canvases, sequence);
    Collect(sm.active(), world, canvases, sequence);
    auto byOrder = [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    if (camera) {
        std::sort(world.begin(), world.end(), byOrder);
        for (const Item& item : world)
            static_cast<WorldDrawable*>(item.component)->Draw(renderer, *camera);
    }
    std::sort(canvases.begin(), canvases.end(), byOrder);
    for (const Item& item : canvases) {
        auto* canvas = static_cast<Canvas*>(item.component);
        const float scale = canvas->ScaleFactor(renderer.width(), renderer.height());
        const RectTransform::Rect screenRect{0, 0, static_cast<float>(renderer.width()) / scale,
                                             static_cast<float>(renderer.height()) / scale};
        DrawUiTree(renderer, canvas->gameObject(), screenRect, scale);
    }
}
