/*
 * Animates the scale of its object from a routine that takes one step per frame. The step is the
 * speed times the frame's time, so the pace does not depend on the frame rate.
 */
#include "presentation/InfiniteScaleView.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>

namespace {
const auto reg = ComponentType<InfiniteScaleView>("InfiniteScaleView")
                     .Field("scaleA", &InfiniteScaleView::scaleA)
                     .Field("scaleB", &InfiniteScaleView::scaleB)
                     .Field("speed", &InfiniteScaleView::speed);

float SquaredDistance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Moves from `from` toward `to` by at most `step`, landing on `to` when closer than that.
Vec3 MoveTowards(Vec3 from, Vec3 to, float step) {
    const float distance = std::sqrt(SquaredDistance(from, to));
    // The zero test matters for a negative step, which fails the first test and would lead to a
    // division by zero.
    if (distance <= step || distance == 0) return to;
    return from + (to - from) * (step / distance);
}
} // namespace

void InfiniteScaleView::OnStart() {
    transform().SetLocalScale(scaleA);
    StartRoutine(Grow(this));
}

Routine InfiniteScaleView::Grow(InfiniteScaleView* self) {
    for (;;) {
        Transform& t = self->transform();
        // The limit is a squared distance, so 1e-10 means 0.00001. Speed is measured along the
        // diagonal: from (1, 1, 1) to (2, 2, 2) is about 1.73, so speed 1 takes 1.73 seconds.
        if (SquaredDistance(t.localScale(), self->scaleB) < 1e-10f)
            t.SetLocalScale(self->scaleA);
        else
            t.SetLocalScale(MoveTowards(t.localScale(), self->scaleB, self->speed * Time::deltaTime()));
        co_await NextFrame{};
    }
}
