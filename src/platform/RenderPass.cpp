#include "platform/RenderPass.h"

#include "platform/Assets.h"
#include "platform/Camera2D.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/SceneSprites.h"
#include "platform/UIGraphic.h"
#include "platform/UITree.h"
#include "platform/WorldDrawable.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>

namespace {

struct Item {
    int order;
    size_t sequence;
    Component* component;
    bool canvas; // a world canvas rather than a world drawable
};

bool IsWorldCanvasRoot(const GameObject& o, const Canvas& c) {
    const Transform* parent = o.transform.parent();
    return c.enabled() && c.worldSpace() && !(parent && parent->gameObject().GetComponentInParent<Canvas>());
}

void Collect(const Scene& scene, std::vector<Item>& world, size_t& sequence) {
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (c->drawKind() == Component::DrawKind::World)
                world.push_back(
                    {static_cast<WorldDrawable*>(c.get())->sortingOrder, sequence++, c.get(), false});
            else if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && IsWorldCanvasRoot(*o, *canvas))
                world.push_back({canvas->sortingOrder, sequence++, canvas, true});
        }
    }
}

// Draws the UI graphics of a laid-out node, switching the clip only when it changes.
struct NodeDrawer {
    Renderer& renderer;
    const ScreenRect* clip = nullptr;
    void operator()(const UINode& node) {
        if (node.clip != clip) {
            clip = node.clip;
            renderer.SetClip(clip);
        }
        for (const auto& c : node.object->components())
            if (c->drawKind() == Component::DrawKind::UI && c->enabled())
                static_cast<UIGraphic*>(c.get())->DrawUI(renderer, node.rect, node.scale);
    }
    void Finish() {
        if (clip) renderer.SetClip(nullptr);
        clip = nullptr;
    }
};

} // namespace

namespace {
std::function<std::vector<std::string>(const std::string&)>& LikelyNext() {
    static std::function<std::vector<std::string>(const std::string&)> hint;
    return hint;
}

// On the first draw of a scene: its sprites rasterised now (on several threads) rather than one by
// one as they first show, and those of the scenes that may follow started in the background.
void PrepareSprites(Renderer& renderer, const Scene& scene) {
    // Two seconds into a scene, what it has not drawn and will not need goes.
    constexpr int64_t SETTLED_FRAMES = 120;
    static uint64_t prepared = 0; // the scene's serial
    static int64_t preparedAt = 0;
    static std::vector<std::string> wanted;
    // The files of the scenes that may follow are read on a thread of their own (a level's map takes
    // milliseconds); their sprites are asked for once the names are in.
    static std::future<std::vector<std::string>> following;
    SpriteCache& cache = renderer.sprites();
    cache.Collect();
    if (following.valid() && following.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const std::vector<std::string> names = following.get();
        cache.Prefetch(names);
        wanted.insert(wanted.end(), names.begin(), names.end());
    }
    if (scene.serial() == prepared) {
        if (cache.FramesDrawn() == preparedAt + SETTLED_FRAMES) cache.KeepFor(wanted, preparedAt);
        // Copies not drawn for two seconds go (a camera move that is over).
        if (cache.FramesDrawn() % SETTLED_FRAMES == 0) cache.DropIdleCopies(SETTLED_FRAMES);
        return;
    }
    prepared = scene.serial();
    preparedAt = cache.FramesDrawn();
    // The last scene's scaled copies go before this one makes its own, so the two scenes' never
    // stand side by side (the menu's full-screen layers are the level's at another size); the few
    // this one shares are made again in the background.
    cache.DropIdleCopies(0);
    wanted = SceneSprites::Of(scene.name());
    cache.Ensure(wanted);
    if (!LikelyNext()) return;
    if (following.valid()) following.wait(); // the last scene's, no longer wanted
    following = std::async(std::launch::async, [scenes = LikelyNext()(scene.name()), root = Assets::Root()] {
        std::vector<std::string> names;
        for (const std::string& next : scenes) {
            const std::vector<std::string> found = SceneSprites::Of(next, root);
            names.insert(names.end(), found.begin(), found.end());
        }
        return names;
    });
}
} // namespace

void RenderPass::SetLikelyNextScenes(std::function<std::vector<std::string>(const std::string&)> hint) {
    LikelyNext() = std::move(hint);
}

void RenderPass::Prepare(Renderer& renderer) {
    PrepareSprites(renderer, SceneManager::Instance().active());
}

void RenderPass::Draw(Renderer& renderer) {
    SceneManager& sm = SceneManager::Instance();
    PrepareSprites(renderer, sm.active());
    Camera2D* camera = Camera2D::main();
    renderer.Clear(camera ? camera->backgroundColor : Color{0.02f, 0.05f, 0.07f, 1});

    // Kept between frames so that a busy frame does not allocate.
    static std::vector<Item> world;
    world.clear();
    size_t sequence = 0;
    Collect(sm.persistent(), world, sequence);
    Collect(sm.active(), world, sequence);
    if (camera) {
        std::stable_sort(world.begin(), world.end(),
                         [](const Item& a, const Item& b) { return a.order < b.order; });
        for (const Item& item : world) {
            if (!item.canvas) {
                static_cast<WorldDrawable*>(item.component)->Draw(renderer, *camera);
                continue;
            }
            NodeDrawer draw{renderer};
            UITree::WalkWorldCanvas(*static_cast<Canvas*>(item.component), *camera, renderer.width(),
                                    renderer.height(), std::ref(draw));
            draw.Finish();
        }
    }
    NodeDrawer draw{renderer};
    UITree::Walk(renderer.width(), renderer.height(), std::ref(draw));
    draw.Finish();
    renderer.Finish();
}
