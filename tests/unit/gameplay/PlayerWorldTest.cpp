/*
 * Checks how the player reacts to the world: enemies, freezing, flashes, hearts, hidden platforms,
 * secret walls, moving platforms, the super weapon and teleport gates. Some tests hand a contact
 * straight to the controller, while others move objects onto the player and let the physics step
 * report the overlap. Timed effects are checked on both sides of their limit by running frames.
 * Objects that should not act yet are parked far from the player and moved in when needed.
 */
#include "gameplay/FrizzeView.h"
#include "presentation/ScorePopupView.h"
#include "unit/gameplay/PlayerTestSupport.h"

#include <map>

namespace {

class PlayerWorldTest : public PlayerFixture {
  protected:
    // Delivers a contact without physics, so the moment of the hit is exact and the enemy can stay
    // 5 units away.
    void Touch(GameObject& other) {
        Collision2D c;
        c.other = &other;
        controller->OnContactBegin(c);
    }
};

TEST_F(PlayerWorldTest, EnemyContactCostsOneLifeAndBlinksForTwoSeconds) {
    BuildLevel();
    GameObject* enemy = Make("Enemy", "Enemy", {5, 0, 0});
    // contact times in seconds after the first, and the lives left after each
    const std::pair<double, int> contacts[] = {{0, 4}, {1.0, 4}, {2.5, 3}};
    // The contact at 1.0 s falls within the two-second blink and costs nothing. The one at 2.5 s
    // costs a life although it comes just 1.5 s after the ignored contact, so an ignored contact
    // must not restart the protection.
    double now = 0;
    for (auto [at, lives] : contacts) {
        RunSeconds(at - now);
        now = at;
        Touch(*enemy);
        EXPECT_EQ(P().Health.Get(), lives) << "contact at " << at;
        EXPECT_TRUE(controller->isDamaged);
    }
    // The blink runs on the sprite's alpha and ends with alpha 1 two seconds after the last hit.
    Frames(5);
    EXPECT_LT(sprite->color.a, 1.0f);
    RunSeconds(2.05);
    EXPECT_FALSE(controller->isDamaged);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
}

TEST_F(PlayerWorldTest, EnemyContactWhileFrozenOrAtZeroHealth) {
    BuildLevel();
    GameObject* enemy = Make("Enemy", "Enemy", {5, 0, 0});
    auto* freeze = player->AddComponent<FrizzeView>();
    Frame();
    // The controller went through its start step in BuildLevel, before this view existed, so the
    // link is set by hand.
    controller->frizzeView = freeze;
    freeze->isFrozen = true;
    Touch(*enemy);
    EXPECT_EQ(P().Health.Get(), 5);
    EXPECT_FALSE(controller->isDamaged);

    freeze->isFrozen = false;
    // A hit at zero must leave health at 0 and not take it to -1.
    P().Health.Set(0);
    Touch(*enemy);
    EXPECT_TRUE(controller->isDamaged); // it still blinks
    EXPECT_EQ(P().Health.Get(), 0);
}

TEST_F(PlayerWorldTest, TakingFlashesScoresAndTheLastOneHidesTheChestAlert) {
    GameObject* popups = Make("Popups");
    popups->AddComponent<ScorePopupView>();
    BuildLevel(2);
    GameObject* alert = Make("ChestAlert");
    StartPlay();
    ASSERT_EQ(manager->currentFlashesCount, 2);
    std::vector<GameObject*> coins = SceneManager::Instance().FindAllWithTag("Coin");
    coins[0]->transform.SetPosition(PlayerPos());
    // The overlap is found by the physics step, so frames have to run before the score can change.
    Frames(2);
    EXPECT_EQ(P().Score.Get(), 1);
    EXPECT_EQ(manager->currentFlashesCount, 1);
    EXPECT_TRUE(alert->activeSelf());
    EXPECT_EQ(SceneManager::Instance().FindAllWithTag("Coin").size(), 1u);
    // Looked up again because the flash just taken is no longer among the tagged objects, and the
    // old list still holds its pointer.
    coins = SceneManager::Instance().FindAllWithTag("Coin");
    coins[0]->transform.SetPosition(PlayerPos());
    Frames(2);
    EXPECT_EQ(P().Score.Get(), 2);
    EXPECT_FALSE(alert->activeSelf());
    // Two of two flashes taken fills the bar to 1.0.
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_TRUE(SceneManager::Instance().FindAllWithTag("Coin").empty());
}

TEST_F(PlayerWorldTest, AFrozenPlayerStandsStillButStillTakesFlashesAndHearts) {
    BuildLevel(1);
    controller->frizzeView = player->AddComponent<FrizzeView>();
    GameObject* electron = MakeSolid("Electron", "Electron", {40, 0.5f, 0}, {1, 1});
    GameObject* heart = MakeTrigger("Heart", "Health", {30, 0.55f, 0});
    Frame();
    StartPlay();
    Settle();
    // The electron touches the player: frozen for three seconds.
    electron->transform.SetPosition(PlayerPos() + Vec3{0.9f, 0, 0});
    // The half widths are 0.4 for the player and 0.5 for the electron, so centres 0.9 apart bring
    // the two boxes just into touch.
    Frames(3);
    FrizzeView* freeze = controller->frizzeView.get();
    ASSERT_TRUE(freeze->isFrozen);
    // Moved away so that it can neither block the player nor freeze it again later in the test.
    electron->transform.SetPosition({40, 0.5f, 0});
    const float x = PlayerPos().x;
    Frames(30, [] { Input::SetKey(KeyCode::RightArrow, true); });
    EXPECT_NEAR(PlayerPos().x, x, 1e-3f) << "the freeze holds the player in place";
    Input::SetKey(KeyCode::RightArrow, false);

    // Frozen in the air, it drops onto a flash and a heart.
    SceneManager::Instance().FindWithTag("Coin")->transform.SetPosition(PlayerPos());
    // The heart sits half a unit above the flash and the player starts 2 units up, so the fall
    // passes through the heart on the way to the flash.
    heart->transform.SetPosition(PlayerPos() + Vec3{0, 0.5f, 0});
    player->transform.SetPosition(PlayerPos() + Vec3{0, 2, 0});
    Frames(40);
    // About 3 + 30 + 40 = 73 frames, or 1.2 s, have passed since the touch, well inside the three
    // seconds.
    EXPECT_TRUE(freeze->isFrozen);
    EXPECT_EQ(P().Score.Get(), 1);
    EXPECT_EQ(manager->currentFlashesCount, 0);
    EXPECT_EQ(P().Health.Get(), 6);
    EXPECT_FALSE(heart->activeSelf());

    RunSeconds(3);
    EXPECT_FALSE(freeze->isFrozen);
    Frames(30, [] { Input::SetKey(KeyCode::RightArrow, true); });
    EXPECT_GT(PlayerPos().x, x + 1) << "it runs again after the freeze";
    Input::SetKey(KeyCode::RightArrow, false);
}

TEST_F(PlayerWorldTest, HeartGivesALifeAndReturnsTwentySecondsLater) {
    BuildLevel();
    GameObject* heart = MakeTrigger("Heart", "Health", {30, 0.55f, 0});
    Frame();
    heart->transform.SetPosition(PlayerPos());
    Frames(2);
    EXPECT_EQ(P().Health.Get(), 6);
    EXPECT_FALSE(heart->activeSelf());
    // Taken off the player's position, otherwise the heart could be collected again as soon as it
    // returns.
    heart->transform.SetPosition({30, 0.55f, 0});
    RunSeconds(19.5);
    EXPECT_FALSE(heart->activeSelf());
    // Together with the 19.5 s before, this makes 20.1 s, just past the return time.
    RunSeconds(0.6);
    EXPECT_TRUE(heart->activeSelf());
}

TEST_F(PlayerWorldTest, HiddenPlatformsAndSecretWallsRevealThemselvesOnce) {
    // Built without the floor, so the hidden platform, whose top is also at y = 0, is what the
    // player lands on.
    BuildLevel(0, false);
    GameObject* hidden = MakeSolid("Hidden", "InvisiblePlatform", {0, -0.5f, 0}, {20, 1});
    // A colour other than white shows that the reveal raises alpha to 1 and leaves the other
    // channels alone.
    hidden->GetComponent<SpriteRenderer>()->color = {0.2f, 0.4f, 0.6f, 0};
    Settle();
    EXPECT_FLOAT_EQ(hidden->GetComponent<SpriteRenderer>()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(hidden->GetComponent<SpriteRenderer>()->color.b, 0.6f);
    // Losing the tag is what keeps a second landing from starting the reveal again.
    EXPECT_EQ(hidden->tag, "Untagged");
    EXPECT_TRUE(vfx->activeSelf());

    GameObject* wall = MakeTrigger("Wall", "SecretWall", {3, 1, 0}, {1, 3});
    StartPlay();
    Input::SetKey(KeyCode::RightArrow, true);
    Frames(50);
    Input::SetKey(KeyCode::RightArrow, false);
    // The wall spans x from 2.5 to 3.5, so a centre beyond 3.5 is past its far face. It ends at
    // alpha 0, the opposite of the platform, which ends at 1.
    EXPECT_GT(PlayerPos().x, 3.5f); // passed through it
    EXPECT_FLOAT_EQ(wall->GetComponent<SpriteRenderer>()->color.a, 0.0f);
    EXPECT_EQ(wall->tag, "Untagged");
}

TEST_F(PlayerWorldTest, AMovingPlatformCarriesThePlayerUntilItLeaves) {
    BuildLevel(0, false);
    GameObject* lift = MakeSolid("Lift", "Platform", {0, -0.5f, 0}, {4, 1});
    lift->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Settle();
    ASSERT_TRUE(controller->isOnPlatform);
    const float startX = PlayerPos().x;
    for (int i = 0; i < 60; ++i) {
        lift->transform.Translate({0.05f, 0, 0});
        Frame();
    }
    // 60 frames of 0.05 make 3.0 units. The lift reaches just 2 units to each side of its centre,
    // so a player that was not carried would have been left behind it.
    EXPECT_NEAR(PlayerPos().x - startX, 3.0f, 0.05f);
    // Jumping off ends the ride.
    StartPlay();
    Frame([] { Tap(KeyCode::Space); });
    Frames(15);
    EXPECT_FALSE(controller->isOnPlatform);
    // A player still parented to the lift would go on moving with it after the jump.
    EXPECT_EQ(player->transform.parent(), nullptr);
}

TEST_F(PlayerWorldTest, SuperWeaponReachEndsJustBeforeFifteenUnits) {
    GameObject* popups = Make("Popups");
    popups->AddComponent<ScorePopupView>();
    BuildLevel();
    const Vec3 p = PlayerPos();
    GameObject* near = Make("Near", "Enemy", {p.x + 14.9f, p.y, p.z});
    // Exactly 15 units away: the limit itself is out of reach, while 14.9 is within it.
    GameObject* far = Make("Far", "Enemy", {p.x, p.y + 15, p.z});
    GameObject* deep = Make("Deep", "Enemy", {p.x + 10, p.y, p.z + 11}); // 14.87 in three axes
    // A Ref tests false once its object is destroyed, whereas the raw pointers would dangle after
    // the sweep.
    const Ref<GameObject> nearRef(near), farRef(far), deepRef(deep);
    controller->Fire();
    RunSeconds(2);
    EXPECT_FALSE(nearRef);
    EXPECT_FALSE(deepRef);
    EXPECT_TRUE(farRef);
    // Two enemies cleared at 2 points each; the sweep costs one of the two charges however many it
    // clears.
    EXPECT_EQ(P().Score.Get(), 4);
    EXPECT_EQ(P().SuperWeapon.Get(), 1);
}

TEST_F(PlayerWorldTest, SuperWeaponChargesRunOutAndTheSweepPausesBetweenEnemies) {
    BuildLevel();
    std::vector<Ref<GameObject>> enemies;
    for (int i = 0; i < 5; ++i)
        enemies.emplace_back(Make("Enemy", "Enemy", {2.0f + static_cast<float>(i), 0.5f, 0}));
    controller->Fire();
    Frame();
    int alive = 0;
    for (const auto& e : enemies)
        alive += e ? 1 : 0;
    EXPECT_EQ(alive, 4); // the first goes at once, the rest one by one
    // The four enemies left, with the pauses between them, must all be cleared within this time.
    RunSeconds(2.6);
    for (const auto& e : enemies)
        EXPECT_FALSE(e);
    // No enemy is left, yet the second charge is still spent.
    controller->Fire();
    EXPECT_EQ(P().SuperWeapon.Get(), 0);
    // Created after the second shot and still alive at the end, so a sweep must not pick up
    // enemies that appear after it was fired.
    Make("Late", "Enemy", {3, 0.5f, 0});
    controller->Fire(); // empty: nothing more is taken or cleared
    RunSeconds(1);
    EXPECT_EQ(P().SuperWeapon.Get(), 0);
    EXPECT_NE(SceneManager::Instance().FindWithTag("Enemy"), nullptr);
    // Five enemies at 2 points each; the last two shots add nothing.
    EXPECT_EQ(P().Score.Get(), 10);
}

class TeleportTest : public PlayerFixture {
  protected:
    // Puts gates at x = 10, 20, 30 and so on, then runs a frame so that the teleport component and
    // the gates get their start step.
    void BuildGates(int count) {
        BuildLevel();
        teleport = player->AddComponent<PlayerTeleportController>();
        for (int i = 0; i < count; ++i)
            gates.push_back(
                MakeTrigger("Gate", "Teleport", {10.0f + 10 * static_cast<float>(i), 1, 0}, {1, 2}));
        Frame();
    }
    // Walks the player into gate 0 and tells which gate it came out at, or -1.
    int EnterFirstGate() {
        player->transform.SetPosition({10, 0.55f, 0});
        Frames(2);
        // Gates stand 10 units apart, so a tolerance of 0.5 can match at most one of them.
        for (size_t i = 0; i < gates.size(); ++i)
            if (std::abs(PlayerPos().x - gates[i]->transform.position().x) < 0.5f) return static_cast<int>(i);
        return -1;
    }
    PlayerTeleportController* teleport = nullptr;
    std::vector<GameObject*> gates;
};

TEST_F(TeleportTest, AGateSendsThePlayerToOneOfTheOthersWithEqualChance) {
    BuildGates(3);
    std::map<int, int> arrivals;
    for (int round = 0; round < 200; ++round) {
        arrivals[EnterFirstGate()]++;
        EXPECT_FALSE(teleport->canTeleport);
        player->transform.SetPosition({-5, 0.55f, 0}); // leave the gate, wait for the re-arm
        // The gate stays disarmed for a while after a jump; 2.1 s is enough for it to arm again,
        // and the next round needs that.
        RunSeconds(2.1);
        ASSERT_TRUE(teleport->canTeleport);
    }
    EXPECT_EQ(arrivals[0], 0);
    // Adding up to 200 also proves that no round returned -1, that is, ended away from the gates.
    EXPECT_EQ(arrivals[1] + arrivals[2], 200);
    // An even split gives about 100 each with a standard deviation near 7, so falling to 70 by
    // chance is more than four deviations away.
    EXPECT_GT(arrivals[1], 70);
    EXPECT_GT(arrivals[2], 70);
}

TEST_F(TeleportTest, ALoneGateDoesNothing) {
    BuildGates(1);
    // Gate 0 here means the player is still where it was put, and the teleport stays armed because
    // no jump took place.
    EXPECT_EQ(EnterFirstGate(), 0);
    EXPECT_TRUE(teleport->canTeleport);
}

} // namespace
