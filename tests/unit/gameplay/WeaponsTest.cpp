/*
 * Fires the player's weapons by simulated keys and mouse or straight from the launcher, and
 * follows the bullets until they hit, pass or expire. SetUp leaves a started level with weapon 1
 * chosen, so a test can fire at once. Bullets are counted by their tag, while health and
 * super-weapon charges are read from the saved values. The launcher's nextFireTime holds shots
 * back, so tests that fire repeatedly reset it, or an earlier shot would block a later one.
 */
#include "gameplay/BulletController.h"
#include "platform/Toast.h"
#include "unit/gameplay/PlayerTestSupport.h"

namespace {

class WeaponsTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        BuildLevel();
        StartPlay();
        controller->SetCurrentWeaponId(1);
    }
    static size_t Bullets() { return SceneManager::Instance().FindAllWithTag("BulletPlayer").size(); }
    // A bullet of the boss's kind, fired from `emitter`, placed at `at`.
    GameObject* ForeignBullet(GameObject* emitter, Vec3 at) {
        GameObject* b = SceneManager::Instance().Instantiate("TestBullet", at);
        // The shooter is set before any frame runs, so the bullet is never updated without one.
        b->GetComponent<BulletController>()->emmiter = emitter;
        return b;
    }
};

TEST_F(WeaponsTest, MouseAndKeypadFiringKeepToTheFireRate) {
    struct Case {
        const char* name;
        std::vector<int> pressFrames; // frames (60 a second) at which the button goes down
        bool holdBetween;
        size_t shots;
    } cases[] = {
        {"holding the button fires once", {0}, true, 1},
        {"two clicks within half a second fire once", {0, 20}, false, 1},
        {"clicks at 0 and 0.5 seconds fire twice", {0, 30}, false, 2},
        {"three clicks a second apart fire three times", {0, 60, 120}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher->nextFireTime = 0;
        for (GameObject* b : SceneManager::Instance().FindAllWithTag("BulletPlayer"))
            SceneManager::Instance().Destroy(*b);
        // One frame lets the destroyed bullets leave the scene before counting begins.
        Frame();
        const double t0 = Time::time();
        // Opens the launcher at the very start of the case, so the press in frame 0 fires and
        // later ones are timed from it: 20 frames are a third of a second, 30 are the half second
        // needed.
        launcher->nextFireTime = t0;
        size_t fired = 0;
        // Runs two frames past the last press so that its shot is still counted; presses at 0 and
        // 30 run frames 0 to 32.
        const int last = c.pressFrames.back() + 2;
        for (int f = 0; f <= last; ++f) {
            const bool press =
                std::find(c.pressFrames.begin(), c.pressFrames.end(), f) != c.pressFrames.end();
            const size_t before = Bullets();
            Frame([&] {
                if (press)
                    Input::SetMouseButton(0, true, {900, 500});
                else if (!c.holdBetween)
                    Input::SetMouseButton(0, false, {900, 500});
            });
            // Only growth is added. If a bullet vanished, the unsigned difference would wrap round
            // to a huge number.
            fired += Bullets() > before ? Bullets() - before : 0;
        }
        // Lets go of the button, or the next case's first press would not be a new one.
        Frame([] { Input::SetMouseButton(0, false, {900, 500}); });
        EXPECT_EQ(fired, c.shots);
    }
    const size_t before = Bullets();
    launcher->nextFireTime = 0;
    Frame([] { Tap(KeyCode::KeypadEnter); });
    EXPECT_EQ(Bullets(), before + 1);
}

TEST_F(WeaponsTest, EveryFireInputUsesTheWeaponTheDigitKeysChose) {
    GameObject* enemy = MakeSolid("Enemy", "Enemy", {4, 0.55f, 0}, {0.5f, 0.5f});
    // The bullet rows must leave this enemy alone; its end is checked once, after all the cases.
    const Ref<GameObject> enemyRef(enemy);
    struct Case {
        const char* name;
        KeyCode choose;
        int charges;
        std::function<void()> fire;
        size_t bullets;
        int chargesLeft;
        bool toast;
    } cases[] = {
        {"1 and the main Enter fire a bullet", KeyCode::Alpha1, 2, [] { Tap(KeyCode::Return); }, 1, 2, false},
        {"1 and keypad Enter", KeyCode::Alpha1, 2, [] { Tap(KeyCode::KeypadEnter); }, 1, 2, false},
        {"2 and Enter spend a super-weapon charge", KeyCode::Alpha2, 2, [] { Tap(KeyCode::Return); }, 0, 1,
         false},
        {"2 and the mouse", KeyCode::Alpha2, 1,
         [] {
             // Press and release arrive within the same frame and still have to count as a click.
             Input::SetMouseButton(0, true, {900, 500});
             Input::SetMouseButton(0, false, {900, 500});
         },
         0, 0, false},
        {"2 with no charges says how to go on", KeyCode::Alpha2, 0, [] { Tap(KeyCode::Return); }, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GameObject* b : SceneManager::Instance().FindAllWithTag("BulletPlayer"))
            SceneManager::Instance().Destroy(*b);
        // A toast of no duration replaces one from an earlier case, so IsShowing answers for this
        // case only.
        Toast::Show("", 0);
        P().SuperWeapon.Set(c.charges);
        // The choice gets a frame of its own, and the fire time is cleared after it, so a refused
        // shot can only be due to the charges.
        Frame([&] { Tap(c.choose); });
        launcher->nextFireTime = 0;
        Frame(c.fire);
        EXPECT_EQ(Bullets(), c.bullets);
        EXPECT_EQ(P().SuperWeapon.Get(), c.chargesLeft);
        EXPECT_EQ(Toast::Instance()->IsShowing(), c.toast);
        if (c.toast) {
            EXPECT_EQ(Toast::Instance()->text(), FireController::SUPER_WEAPON_OUT_MESSAGE);
        }
    }
    // The super weapon is given time to work, so the enemy is looked for only after a second and a
    // half.
    RunSeconds(1.5);
    EXPECT_FALSE(enemyRef) << "the keyboard's super weapon clears enemies as the touch button does";
}

TEST_F(WeaponsTest, NoKeyboardOrMouseFiringOnATouchDeviceOrBeforeTheStart) {
    controller->isMobileControlDebug = true;
    Frame([] { Tap(KeyCode::KeypadEnter); });
    EXPECT_EQ(Bullets(), 0u);
    // Restored first, so that the second half tests nothing but the game not having started.
    controller->isMobileControlDebug = false;
    manager->isGameStarted = false;
    Frame([] { Tap(KeyCode::KeypadEnter); });
    EXPECT_EQ(Bullets(), 0u);
}

TEST_F(WeaponsTest, ABulletFiredLeftFliesAtMinusTenAndIsGoneAfterThreeSeconds) {
    // Pressing and letting go of the arrow turns the player to the left before the shot.
    Frame([] { Input::SetKey(KeyCode::LeftArrow, true); });
    Frame([] { Input::SetKey(KeyCode::LeftArrow, false); });
    launcher->Fire();
    EXPECT_FALSE(launcher->isFacingRight);
    GameObject* bullet = SceneManager::Instance().FindWithTag("BulletPlayer");
    ASSERT_NE(bullet, nullptr);
    const Ref<GameObject> ref(bullet);
    const float x0 = bullet->transform.position().x;
    EXPECT_LT(x0, PlayerPos().x); // it leaves from the side the Electron faces
    EXPECT_FLOAT_EQ(bullet->GetComponent<Rigidbody2D>()->velocity().x, -10);
    // At 10 units a second, 2.9 seconds cover 29 units. The further 0.2 below passes the
    // three-second lifetime.
    RunSeconds(2.9);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->transform.position().x - x0, -29, 0.3);
    RunSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(WeaponsTest, PlayerBulletsPassThePlayerAndEnemies) {
    GameObject* enemy = MakeSolid("Enemy", "Enemy", {3, 0.55f, 0}, {0.5f, 0.5f});
    (void)enemy;
    launcher->Fire();
    const Ref<GameObject> bullet(SceneManager::Instance().FindWithTag("BulletPlayer"));
    RunSeconds(1);
    EXPECT_TRUE(bullet);
    // Beyond 8 the bullet has long crossed the enemy at 3 and flown on.
    EXPECT_GT(bullet->transform.position().x, 8);
    EXPECT_EQ(P().Health.Get(), 5);
}

TEST_F(WeaponsTest, AForeignBulletCostsTheDamagedPlayerALifeAndAtZeroOnlyVanishes) {
    GameObject* boss = Make("Boss", "SuperBoss", {20, 0, 0});
    P().Health.Set(3);
    controller->SetDamage(); // the blink protects against enemies, not bullets
    // The second row starts at zero, where the hit must still use up the bullet but not push
    // health below zero.
    const std::pair<int, int> cases[] = {{3, 2}, {0, 0}};
    for (auto [before, after] : cases) {
        P().Health.Set(before);
        const Ref<GameObject> bullet(ForeignBullet(boss, PlayerPos()));
        Frames(2);
        EXPECT_FALSE(bullet);
        EXPECT_EQ(P().Health.Get(), after);
    }
}

TEST_F(WeaponsTest, ABulletWhoseShooterIsGoneIsHarmlessAndOneBulletHitsOnce) {
    GameObject* boss = Make("Boss", "SuperBoss", {20, 0, 0});
    // Held high above the player until its shooter is gone, or it would hit during the frame that
    // removes the shooter.
    const Ref<GameObject> orphan(ForeignBullet(boss, {0, 5, 0}));
    SceneManager::Instance().Destroy(*boss);
    Frame();
    orphan->transform.SetPosition(PlayerPos());
    Frames(2);
    EXPECT_TRUE(orphan);
    EXPECT_EQ(P().Health.Get(), 5);

    GameObject* shooter = Make("Shooter", "SuperBoss", {20, 0, 0});
    GameObject* bullet = ForeignBullet(shooter, {0, 5, 0});
    auto* hit = bullet->GetComponent<BulletController>();
    // Called directly twice with no frame between, so the bullet still exists at the second
    // contact and has to remember the first: health goes from 5 to 4, not 3.
    hit->OnOverlapBegin(*player);
    hit->OnOverlapBegin(*player);
    EXPECT_EQ(P().Health.Get(), 4);
}

TEST_F(WeaponsTest, APlayerBulletIsSpentOnTheBoss) {
    GameObject* boss = MakeTrigger("Boss", "SuperBoss", {4, 0.55f, 0}, {1, 2});
    (void)boss;
    launcher->Fire();
    const Ref<GameObject> bullet(SceneManager::Instance().FindWithTag("BulletPlayer"));
    // One second is enough to reach the boss at 4 and far less than the bullet's lifetime, so a
    // vanished bullet means that it was spent on the boss.
    RunSeconds(1);
    EXPECT_FALSE(bullet);
}

} // namespace
