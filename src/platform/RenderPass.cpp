#include "platform/RenderPass.h"

#include "platform/Camera2D.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/UIGraphic.h"
#include "platform/UITree.h"
#include "platform/WorldDrawable.h"

#include <algorithm>

namespace {

struct Item {
    int order;
    size_t sequence;
    Component* component;
};

void Collect(const Scene& scene, std::vector<Item>& world, size_t& sequence) {
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        for (const auto& c : o->components())
            if (c->enabled() && c->drawKind() == Component::DrawKind::World)
                world.push_back({static_cast<WorldDrawable*>(c.get())->sortingOrder, sequence++, c.get()});
    }
}

} // namespace

void RenderPass::Draw(Renderer& renderer) {
    SceneManager& sm = SceneManager::Instance();
    Camera2D* camera = Camera2D::main();
    renderer.Clear(camera ? camera->backgroundColor : Color{0.02f, 0.05f, 0.07f, 1});

    std::vector<Item> world;
    size_t sequence = 0;
    Collect(sm.persistent(), world, sequence);
    Collect(sm.active(), world, sequence);
    if (camera) {
        std::stable_sort(world.begin(), world.end(),
                         [](const Item& a, const Item& b) { return a.order < b.order; });
        for (const Item& item : world)
            static_cast<WorldDrawable*>(item.component)->Draw(renderer, *camera);
    }
    const ScreenRect* clip = nullptr;
    UITree::Walk(renderer.width(), renderer.height(), [&](const UINode& node) {
        if (node.clip != clip) {
            clip = node.clip;
            renderer.SetClip(clip);
        }
        for (const auto& c : node.object->components())
            if (c->drawKind() == Component::DrawKind::UI && c->enabled())
                static_cast<UIGraphic*>(c.get())->DrawUI(renderer, node.rect, node.scale);
    });
    if (clip) renderer.SetClip(nullptr);
}
