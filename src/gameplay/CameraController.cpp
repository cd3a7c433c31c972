/*
 * Keeps the camera on the player, moves the background layers by a share of the camera's movement,
 * and shakes the camera on request. OnStart must find both the player and the main camera, or the
 * work of each frame is skipped. The shake step runs first, and the follow step stands aside while
 * isShaking is set, so the two never move the camera in the same shaking frame. Instance holds one
 * component; another created beside it destroys its own object.
 */
#include "gameplay/CameraController.h"

#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/SceneSystem.h"
#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

#include <cmath>
#include <set>

namespace {
const auto reg = ComponentType<CameraController>("CameraController")
                     .Field("parallaxFactors", &CameraController::parallaxFactors)
                     .Field("shakeDuration", &CameraController::shakeDuration)
                     .Field("shakeMagnitude", &CameraController::shakeMagnitude)
                     .Field("dampingSpeed", &CameraController::dampingSpeed)
                     .Setter<int>("parallaxLayersCount", [](CameraController& c, const int& n) {
                         // Only makes empty slots, none for a negative count; OnStart fills them
                         // with the scene's objects.
                         c.parallaxLayers.assign(static_cast<size_t>(n < 0 ? 0 : n), nullptr);
                     });

} // namespace

void CameraController::OnCreated() {
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void CameraController::OnStart() {
    player = SceneManager::Instance().FindWithTag(TagsEnum::PLAYER);
    mainCamera = Camera2D::main();
    if (!player || !mainCamera) {
        // Outside the gameplay scene a missing player or camera is accepted without an error, and
        // the component stays idle.
        if (SceneSystem::Instance().isGamePlayScene())
            DebugSystem::Instance().Error("Player or mainCamera not found");
        return;
    }
    // Taken before the first follow step, so the first parallax shift is measured from the
    // camera's real place and not from zero.
    previousCameraPosition = mainCamera->transform().position();
    for (size_t i = 0; i < parallaxLayers.size(); ++i)
        parallaxLayers[i] =
            SceneManager::Instance().Find(ObjectNamesEnum::PARALLAX_PREFIX + std::to_string(i + 1));
}

void CameraController::OnFrame() {
    if (!player || !mainCamera) return;
    ShakeStep();
    FollowStep();
}

void CameraController::ShakeStep() {
    if (!isShaking) return;
    Transform& cam = mainCamera->transform();
    if (currentDuration > 0) {
        // Each offset starts from the saved position, not from the last shaken one, so the shake
        // cannot drift away.
        cam.SetLocalPosition(initialPosition + Random::InsideUnitSphere() * shakeMagnitude);
        // dampingSpeed shortens the shake: a duration of 1 with a damping of 2 is over in about
        // 0.5 seconds.
        currentDuration -= Time::deltaTime() * dampingSpeed;
    } else {
        currentDuration = 0;
        cam.SetLocalPosition(initialPosition);
        // Cleared before FollowStep is called, so following resumes in this same frame.
        isShaking = false;
    }
}

void CameraController::FollowStep() {
    if (isShaking) return;
    const Vec3 p = player->transform.position();
    Transform& cam = mainCamera->transform();
    const float cz = cam.position().z;
    for (size_t i = 0; i < parallaxLayers.size(); ++i) {
        GameObject* layer = parallaxLayers[i].get();
        if (!layer) continue;
        const float factor = i < parallaxFactors.size() ? parallaxFactors[i] : 0.0f;
        // The camera is about to land exactly on the player, so this difference is its coming
        // move. With a factor of 0.5, a move of 2 shifts the layer by 1; a factor of 0 leaves the
        // layer where it is.
        layer->transform.Translate(
            {(p.x - previousCameraPosition.x) * factor, (p.y - previousCameraPosition.y) * factor, 0});
    }
    cam.SetPosition({p.x, p.y, cz});
    previousCameraPosition = {p.x, p.y, cz};
    // Wrapping comes after the camera and the layers have moved, so tiles are placed around this
    // frame's view and not the last one's.
    for (const Ref<GameObject>& layer : parallaxLayers)
        if (layer) WrapTiles(*layer, {p.x, p.y});
}

void CameraController::WrapTiles(GameObject& layer, Vec2 around) {
    // The grid's extent: its columns and rows times the tile size (every tile is the same size).
    std::set<long> columns, rows;
    Vec2 tile{};
    for (Transform* child : layer.transform.children()) {
        const Vec3 local = child->localPosition();
        // Rounded to hundredths before counting, so tiles at 4.999 and 5.001 both become 500 and
        // count as one column.
        columns.insert(std::lround(local.x * 100));
        rows.insert(std::lround(local.y * 100));
        if (auto* sprite = child->gameObject().GetComponent<SpriteRenderer>()) tile = sprite->size;
    }
    // Without a sprite size the spans would be 0 and the divisions below meaningless, so the layer
    // is left as it is.
    if (tile.x <= 0 || tile.y <= 0) return;
    const float spanX = tile.x * static_cast<float>(columns.size());
    const float spanY = tile.y * static_cast<float>(rows.size());
    for (Transform* child : layer.transform.children()) {
        const Vec3 at = child->position();
        // Tiles move by whole spans only, which keeps the pattern joined. With a span of 30, a
        // tile 20 to the right rounds to one span and lands 10 to the left, while one 10 to the
        // right stays.
        const float shiftX = -spanX * std::round((at.x - around.x) / spanX);
        // A single row stays where it stands (the near layer's parts stand on the ground); a grid of
        // rows follows the camera up and down as well.
        const float shiftY = rows.size() > 1 ? -spanY * std::round((at.y - around.y) / spanY) : 0.0f;
        if (shiftX != 0 || shiftY != 0) child->SetPosition({at.x + shiftX, at.y + shiftY, at.z});
    }
}

// A call during a shake is dropped, because initialPosition would otherwise be read from a
// displaced camera and the shake would end there.
void CameraController::TriggerShake(float duration, float magnitude) {
    if (isShaking) {
        DebugSystem::Instance().Log("Camera already shaking");
        return;
    }
    if (mainCamera) initialPosition = mainCamera->transform().localPosition();
    shakeDuration = duration;
    shakeMagnitude = magnitude;
    currentDuration = duration;
    isShaking = true;
}
