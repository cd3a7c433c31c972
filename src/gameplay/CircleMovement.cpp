#include "gameplay/CircleMovement.h"

#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSpawn.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const auto reg =
    ComponentType<CircleMovement>("CircleMovement")
        .Field("center", &CircleMovement::center)
        .Field("speed", &CircleMovement::speed)
        .Field("angle", &CircleMovement::angle)
        .Field("dAngle", &CircleMovement::dAngle)
        .Field("radius", &CircleMovement::radius)
        .Field("spin", &CircleMovement::spin)
        .Field("hitVFXTemplate", &CircleMovement::hitVFXTemplate)
        .Field("isInitRandomParams", &CircleMovement::isInitRandomParams)
        .Field("targetObjectTrajectoryVisualizer", &CircleMovement::targetObjectTrajectoryVisualizer)
        .Field("maxTrailPoints", &CircleMovement::maxTrailPoints);

constexpr float RANDOM_RADIUS_MIN = 4, RANDOM_RADIUS_MAX = 7;
constexpr float HIT_VFX_LIFETIME = 1;
constexpr float RANDOM_SPEED_MIN = 1.3f, RANDOM_SPEED_MAX = 1.5f;
} // namespace

void CircleMovement::OnStart() {
    if (targetObjectTrajectoryVisualizer.empty()) return;
    // A child of that name comes first, so that every orbit made from one template draws its own trail.
    Transform* child = transform().Find(targetObjectTrajectoryVisualizer);
    GameObject* trail =
        child ? &child->gameObject() : SceneManager::Instance().Find(targetObjectTrajectoryVisualizer);
    if (!trail) {
        DebugSystem::Instance().Error("CircleMovement trajectory object not found: " +
                                      targetObjectTrajectoryVisualizer);
        return;
    }
    LineRenderer* line = trail->GetComponent<LineRenderer>();
    lineRenderer = line ? line : trail->AddComponent<LineRenderer>();
}

void CircleMovement::OnEnabled() {
    if (!isInitRandomParams) return;
    // Speed is cleared along with radius and spin so that the next frame rolls it as well; left at
    // 1 it would never take its random value.
    radius = 0;
    spin = 0;
    speed = 0;
    angle = 0;
    // A random orbit circles at a fixed height; the object waits there until its radius is rolled.
    center.y = RANDOM_ORBIT_HEIGHT;
    const Vec3 p = transform().position();
    transform().SetPosition({Random::Range(RANDOM_RADIUS_MIN, RANDOM_RADIUS_MAX), RANDOM_ORBIT_HEIGHT, p.z});
}

void CircleMovement::RollRandomParams() {
    if (radius == 0) radius = Random::Range(RANDOM_RADIUS_MIN, RANDOM_RADIUS_MAX);
    if (speed == 0) speed = Random::Range(RANDOM_SPEED_MIN, RANDOM_SPEED_MAX);
    if (transform().position().y < 0) {
        // In the screen plane the orbit itself carries the object's height: raise the whole orbit
        // so that its lowest point stays above the ground.
        radius = Random::Range(RANDOM_RADIUS_MIN, RANDOM_RADIUS_MAX);
        center.y = LIFT_HEIGHT + radius;
        const Vec3 p = transform().position();
        transform().SetPosition({p.x, LIFT_HEIGHT, p.z});
    }
    if (spin == 0) spin = Random::Range(0, 2) * 2 - 1;
}

void CircleMovement::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    if (isInitRandomParams) RollRandomParams();
    Transform& t = transform();
    const float z = t.position().z;
    const Vec3 p{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle), z};
    t.SetPosition(p);
    // One face stays turned to the path: the object turns with its angle around the centre.
    const float around = std::atan2(p.y - center.y, p.x - center.x) * RAD_TO_DEG;
    Vec3 e = t.localEulerAngles();
    e.z = std::fmod(around - dAngle + 360.0f, 360.0f);
    t.SetLocalEulerAngles(e);
    angle += Time::deltaTime() * speed * static_cast<float>(spin);
    if (lineRenderer) AppendTrailPoint(p.xy());
}

void CircleMovement::AppendTrailPoint(Vec2 point) {
    // A paused orbit adds no copies of the point it stands on, so the trail it shows stays whole.
    if (!positions.empty() && positions.back() == point) return;
    positions.push_back(point);
    const size_t limit = static_cast<size_t>(std::max(maxTrailPoints, 2));
    while (positions.size() > limit)
        positions.pop_front();
    lineRenderer->SetPositions(std::vector<Vec2>(positions.begin(), positions.end()));
}

void CircleMovement::OnContactBegin(const Collision2D& collision) {
    if (collision.other) OnHit(*collision.other);
}

void CircleMovement::OnOverlapBegin(GameObject& other) {
    OnHit(other);
}

void CircleMovement::OnHit(GameObject& other) {
    if (hitVFXTemplate.empty() || !other.CompareTag(TagsEnum::ENEMY)) return;
    // The effect is a flash of a moment; it goes again so that hits do not pile up objects.
    if (GameObject* vfx =
            SpawnHazardObject("CircleMovement", "hitVFXTemplate", hitVFXTemplate, transform().position()))
        SceneManager::Instance().Destroy(*vfx, HIT_VFX_LIFETIME);
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::TAKE_SFX);
}
