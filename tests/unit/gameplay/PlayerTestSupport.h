/*
 * Gives player tests a small level driven frame by frame, with the player assembled in code
 * instead of loaded from its template. SetUp puts the shared input, UI, time and saved values into
 * a known state, BuildLevel then creates the objects and runs their start step, and StartPlay
 * begins the level. After that, tests advance time through Frame and the helpers built on it.
 * BuildLevel must come first, since manager, controller, launcher and sprite are null until it has
 * run.
 */
#pragma once
#include "gameplay/FireController.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerTeleportController.h"
#include "platform/Application.h"
#include "platform/BoxCollider2D.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIEventSystem.h"
#include "support/EngineFixture.h"
#include "unit/gameplay/GameplayTestSupport.h"

#include <functional>

// A level with the real level manager and an Electron built from the real components, standing on
// a wide floor at y = 0. Frames run as the game loop runs them: input, UI pointers, one step.
class PlayerFixture : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        Input::Reset();
        UIEventSystem::Reset();
        Time::setTimeScale(1);
        Application::SetScreenSize(1920, 1080);
        P().Health.Set(5);
        P().Score.Set(0);
        P().SuperWeapon.Set(2);
    }
    // Input, UI and time scale are static state that outlives the fixture, so a key left down or a
    // changed time scale would leak into the next test.
    void TearDown() override {
        Input::Reset();
        UIEventSystem::Reset();
        Time::setTimeScale(1);
        GameplayFixture::TearDown();
    }

    // Builds the level; `coins` flashes sit far above the player so nothing is taken by accident.
    void BuildLevel(int coins = 0, bool withFloor = true) {
        // The player's box is 1.0 high, so a centre at 0.55 puts its feet at 0.05, just above the
        // floor's top at y = 0.
        manager = MakeLevel(0, {0, 0.55f, 0});
        for (int i = 0; i < coins; ++i)
            MakeTrigger("Coin", "Coin", {100.0f + 3 * static_cast<float>(i), 50, 0});
        if (withFloor) MakeSolid("Floor", "Untagged", {0, -0.5f, 0}, {400, 1});
        auto* body = player->AddComponent<Rigidbody2D>();
        body->SetFixedRotation(true);
        player->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.0f});
        sprite = player->AddComponent<SpriteRenderer>();
        controller = player->AddComponent<PlayerController>();
        SceneManager::Instance()
            .CreateObject("FirePoint", &player->transform)
            ->transform.SetLocalPosition({0.6f, 0, 0});
        launcher = player->AddComponent<FireController>();
        launcher->bulletTemplate = "TestBullet";
        WriteAsset("templates/TestBullet.json", R"({"name": "Bullet", "tag": "BulletPlayer", "components": [
            {"type": "Rigidbody2D", "bodyType": "dynamic", "gravityScale": 0},
            {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
            {"type": "BulletController"}]})");
        // Runs after the components, the fire point and the bullet template are in place, so start
        // code can find them.
        Frame(); // start step
    }
    void StartPlay() {
        manager->GameLevelStart();
        Frame();
    }
    // Lets the player settle on the floor.
    void Settle(int frames = 30) { Frames(frames); }

    static GameObject* MakeSolid(const std::string& name, const std::string& tag, Vec3 at, Vec2 size) {
        GameObject* o = Make(name, tag, at);
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        // Alpha 0 makes solids invisible at first; a test that cares about the colour sets its
        // own.
        o->AddComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
        return o;
    }
    static GameObject* MakeTrigger(const std::string& name, const std::string& tag, Vec3 at,
                                   Vec2 size = {1, 1}) {
        GameObject* o = Make(name, tag, at);
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(true);
        o->AddComponent<SpriteRenderer>();
        return o;
    }

    // One frame: clear the input edges, apply `input`, deliver UI pointers, step 1/60 s.
    void Frame(const std::function<void()>& input = {}) {
        // Must come before the callback: clearing afterwards would wipe the key edges that the
        // callback has just made.
        Input::BeginFrame();
        if (input) input();
        UIEventSystem::Process();
        SceneManager::Instance().Step(1.0 / 60.0);
    }
    void Frames(int n, const std::function<void()>& input = {}) {
        for (int i = 0; i < n; ++i)
            Frame(input);
    }
    // Adding 0.5 rounds to the nearest frame: 2.05 s gives 123 frames, and 0 s gives none.
    void RunSeconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Presses and releases within one frame, leaving the key up. Call it from Frame's callback,
    // because a tap made earlier is cleared by BeginFrame.
    static void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Input::SetKey(key, false);
    }
    Vec3 PlayerPos() const { return player->transform.position(); }

    GameManager* manager = nullptr;
    PlayerController* controller = nullptr;
    FireController* launcher = nullptr;
    SpriteRenderer* sprite = nullptr;
};
