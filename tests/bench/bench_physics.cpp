/*
 * Times one fixed physics step in a crowded scene. The benchmark fills the shared SceneManager
 * with static, trigger and moving bodies, runs 60 untimed steps so the first falls and contacts
 * are over, then measures one step per iteration. Every 90th iteration also pays for new
 * velocities. The manager is a single instance, so it is reset before and after to keep bodies
 * from leaking into another benchmark.
 */
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <benchmark/benchmark.h>

namespace {

// Counts the overlaps it hears of, as pickups do.
class PickupCounter : public Component {
  public:
    int seen = 0;
    void OnOverlapBegin(GameObject&) override { ++seen; }
};

GameObject* Place(const char* name, Vec2 at) {
    GameObject* o = SceneManager::Instance().CreateObject(name);
    o->transform.SetPosition(at);
    return o;
}

// A level-sized arena: 220 fixed blocks (floor, walls, ledges), 30 overlap pickups and 50 dynamic
// bodies bouncing between them, 300 bodies in all.
void BuildLevel() {
    for (int i = 0; i < 100; ++i)
        Place("Floor", {static_cast<float>(i), 0})->AddComponent<BoxCollider2D>();
    for (int i = 0; i < 40; ++i) {
        Place("Wall", {-1, static_cast<float>(i)})->AddComponent<BoxCollider2D>();
        Place("Wall", {100, static_cast<float>(i)})->AddComponent<BoxCollider2D>();
    }
    // Ledges stand 2.5 apart at heights cycling through 6, 9, 12 and 15: i = 5 gives x 12.5, y 9.
    for (int i = 0; i < 40; ++i)
        Place("Ledge", {2.5f * static_cast<float>(i), 6.0f + static_cast<float>(i % 4) * 3})
            ->AddComponent<BoxCollider2D>()
            ->SetSize({1.5f, 0.3f});
    for (int i = 0; i < 30; ++i) {
        GameObject* coin = Place("Coin", {3.3f * static_cast<float>(i) + 1, 2 + static_cast<float>(i % 5)});
        auto* shape = coin->AddComponent<CircleCollider2D>();
        shape->SetRadius(0.4f);
        shape->SetTrigger(true);
        coin->AddComponent<PickupCounter>();
    }
    // Odd movers are circles heading right, even ones boxes heading left, at speeds 2 to 6. For i
    // = 7 that is a circle at (14.5, 10) with velocity +4.
    for (int i = 0; i < 50; ++i) {
        GameObject* o =
            Place("Mover", {2 * static_cast<float>(i) + 0.5f, 10 + static_cast<float>(i % 7) * 2});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity({(i % 2 ? 1.0f : -1.0f) * (2 + static_cast<float>(i % 5)), 0});
        if (i % 2)
            o->AddComponent<CircleCollider2D>()->SetBounciness(0.9f);
        else
            o->AddComponent<BoxCollider2D>()->SetBounciness(0.9f);
    }
}

// Throws every dynamic body up again so the arena never comes to rest.
void Stir(int round) {
    // Fixed blocks and pickups have no Rigidbody2D and are passed over. The caller's rounds are
    // multiples of 90, hence even, so whole x decides the direction: 14 goes left, 15 right.
    for (const auto& o : SceneManager::Instance().active().objects())
        if (auto* rb = o->GetComponent<Rigidbody2D>())
            rb->SetVelocity({((round + static_cast<int>(o->transform.position().x)) % 2 ? 3.0f : -3.0f), 9});
}

void BM_PhysicsStep300Bodies(benchmark::State& state) {
    auto& sm = SceneManager::Instance();
    sm.Reset();
    BuildLevel();
    for (int i = 0; i < 60; ++i)
        sm.Step(Time::fixedDeltaTime);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 90 == 0) Stir(frame);
        sm.Step(Time::fixedDeltaTime); // exactly one physics step, plus the frame's bookkeeping
    }
    sm.Reset();
}
BENCHMARK(BM_PhysicsStep300Bodies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
