/*
 * Flies one fan bullet along its line and settles what it hits. Initialize has to supply direction
 * and speed, since the zero defaults leave the bullet in place, only spinning. Touching the player
 * or a player's bullet destroys this one; other objects are flown through.
 */
#include "gameplay/BulletHellMovementView.h"

#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/GameplayLinks.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/ScorePopupView.h"

#include <cmath>

namespace {
const auto reg = ComponentType<BulletHellMovementView>("BulletHellMovementView");

constexpr float SCORE_POPUP_FONT_SIZE = 0.8f;
} // namespace

void BulletHellMovementView::Initialize(Vec2 dir, float spd, float amp, float freq) {
    direction = dir;
    speed = spd;
    waveAmplitude = amp;
    waveFrequency = freq;
    time = 0;
}

void BulletHellMovementView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    const float dt = Time::deltaTime();
    time += dt;
    const float s = std::sin(time * waveFrequency);
    // The direction turned by 90 degrees: {1, 0} gives {0, 1}, the axis of the weaving.
    const Vec2 across{-direction.y, direction.x};
    // The sine is added as a sideways speed, not as an offset, so one swing is 2 * waveAmplitude /
    // waveFrequency wide: 1 unit for values 1 and 2.
    const Vec2 step = direction * (speed * dt) + across * (s * waveAmplitude * dt);
    Transform& t = transform();
    t.Translate({step.x, step.y, 0});
    Vec3 angles = t.localEulerAngles();
    // Wraps the angle so it does not grow without end: 300 plus 72 becomes 12.
    angles.z = std::fmod(angles.z + rotationSpeed * dt, 360.0f);
    t.SetLocalEulerAngles(angles);
}

void BulletHellMovementView::OnOverlapBegin(GameObject& other) {
    auto& scenes = SceneManager::Instance();
    if (other.CompareTag(TagsEnum::PLAYER)) {
        auto& health = ProgressSystem::Instance().Health;
        // At zero health there is no further loss and no popup, yet the bullet is still used up.
        if (!health.IsZero()) {
            health.Dec(1);
            if (auto* popup = ScorePopupView::Instance.get())
                popup->ShowScorePopup(other.transform.position(), -1, SCORE_POPUP_FONT_SIZE);
        }
        scenes.Destroy(gameObject());
    }
    if (other.CompareTag(TagsEnum::BULLET_PLAYER)) {
        if (auto* audio = AudioSystem::Instance.get())
            audio->PlaySFX(AudioClipsEnum::TWO_BULLET_COLLISION_SFX);
        scenes.Destroy(other);
        scenes.Destroy(gameObject());
    }
}
