/*
 * Applies an impulse to the tagged object's body on each frame it is within range, so the push
 * adds up the longer it stays.
 */
#include "gameplay/ImpulseOnProximityView.h"

#include "gameplay/GameplayLinks.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"

#include <cmath>

namespace {
const auto reg = ComponentType<ImpulseOnProximityView>("ImpulseOnProximityView")
                     .Field("checkRadius", &ImpulseOnProximityView::checkRadius)
                     .Field("impulseForce", &ImpulseOnProximityView::impulseForce)
                     .Field("playerTag", &ImpulseOnProximityView::playerTag);
}

void ImpulseOnProximityView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    GameObject* target = SceneManager::Instance().FindWithTag(playerTag);
    if (!target) return;
    const Vec3 d = target->transform.position() - transform().position();
    // Range is measured in the plane only, and a distance equal to checkRadius still counts.
    if (std::sqrt(d.x * d.x + d.y * d.y) > checkRadius) return;
    playerRb = target->GetComponent<Rigidbody2D>();
    if (!playerRb) return;
    // This length includes depth, so a z offset weakens the force: an offset of (3,4,12) has
    // length 13, and a force of 10 gives about (-2.3, -3.1), towards this object.
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const Vec3 direction = length > 1e-5f ? d * (1.0f / length) : Vec3{};
    playerRb->AddForce({-direction.x * impulseForce, -direction.y * impulseForce}, ForceMode2D::Impulse);
}
