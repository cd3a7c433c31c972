// Every gameplay behaviour that moves or acts on its own stands still while the rewards menu's
// column shows, and goes on once it closes.
#include "gameplay/BulletHellMovementView.h"
#include "gameplay/CircleMovement.h"
#include "gameplay/RotateSceneObjectView.h"
#include "gameplay/SpiralMovement.h"
#include "rewards/MarketingManager.h"
#include "unit/gameplay/HazardTestSupport.h"

#include <functional>

namespace {

// The using lines make these helpers public here, because the builders below reach them through a
// RewardsMenuFreezeTest reference.
class RewardsMenuFreezeTest : public HazardFixture {
  public:
    using HazardFixture::Look;
    using HazardFixture::MakeHazard;
    using HazardFixture::MakePlayer;

  protected:
    // The live menu with its flag set as given, before any frame: its own start finds no column and
    // leaves the flag be.
    void MenuShown(bool shown) {
        // Creates the menu only when there is none, so the second call in a case just flips the
        // flag on the menu already there.
        if (!MarketingManager::Instance) Make("RewardsMenu")->AddComponent<MarketingManager>();
        MarketingManager::Instance->isDisplayMarketingButtons = shown;
    }
    // Whether what `look` reads changes over 30 frames after the first.
    static bool Moves(const std::function<std::vector<float>()>& look) {
        StepFrames(1);
        std::vector<float> before = look();
        bool changed = false;
        for (int i = 0; i < 30; ++i) {
            StepFrames(1);
            std::vector<float> now = look();
            // Each frame is compared with the one before it and a single difference is remembered,
            // so a mover that circles back to its first pose by frame 30 still counts as moving.
            changed = changed || now != before;
            before = std::move(now);
        }
        return changed;
    }
    // Angles are included so that something that only spins in place also counts as moving.
    static std::vector<float> Pose(const GameObject& o) {
        const Vec3 p = o.transform.position(), r = o.transform.eulerAngles();
        return {p.x, p.y, r.x, r.y, r.z};
    }
};

TEST_F(RewardsMenuFreezeTest, HazardsAndMoversStandStillWhileTheMenuShowsAndGoOnAfterIt) {
    struct Case {
        const char* name;
        std::function<std::function<std::vector<float>()>(RewardsMenuFreezeTest&)> build;
    };
    // Yields a builder rather than a hazard, so nothing exists until the loop calls it. The reader
    // it returns holds a bare pointer and must not be used after its own case.
    auto hazard = [](Kind kind) {
        return [kind](RewardsMenuFreezeTest& t) -> std::function<std::vector<float>()> {
            t.MakePlayer({1, 0, 0});
            Component* h = t.MakeHazard(kind);
            // Turns the points into one list that compares as a whole: (1, 2) and (3, 4) become 1,
            // 2, 3, 4, and a changed number of points differs too.
            return [&t, kind, h] {
                std::vector<float> flat;
                for (Vec2 v : t.Look(kind, *h)) {
                    flat.push_back(v.x);
                    flat.push_back(v.y);
                }
                return flat;
            };
        };
    };
    auto mover = [](auto add) {
        return [add](RewardsMenuFreezeTest&) -> std::function<std::vector<float>()> {
            GameObject* o = Make("Mover", "Untagged", {0, 0, 0});
            add(*o);
            return [o] { return Pose(*o); };
        };
    };
    const Case cases[] = {
        {"RadioWave", hazard(Kind::RadioWave)},
        {"ZigZagRadioWave", hazard(Kind::ZigZagRadioWave)},
        {"ClosingWave", hazard(Kind::ClosingWave)},
        {"Wires", hazard(Kind::Wires)},
        {"Spokes", hazard(Kind::Spokes)},
        {"Laser", hazard(Kind::Laser)},
        {"CameraShake", hazard(Kind::CameraShake)},
        {"CircleMovement", mover([](GameObject& o) { o.AddComponent<CircleMovement>(); })},
        {"SpiralMovement", mover([](GameObject& o) { o.AddComponent<SpiralMovement>(); })},
        {"RotateSceneObjectView", mover([](GameObject& o) {
             auto* r = o.AddComponent<RotateSceneObjectView>();
             r->rotateVector = {0, 0, 1};
         })},
        {"BulletHellMovementView", mover([](GameObject& o) {
             o.AddComponent<BulletHellMovementView>()->Initialize({1, 0}, 3, 0.5f, 4);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto look = c.build(*this);
        // The loop steps no frame between the build and this call, so the first frame inside Moves
        // already runs with the menu up.
        MenuShown(true);
        EXPECT_FALSE(Moves(look)) << c.name << " moved while the menu showed";
        MenuShown(false);
        // The same object must now move, which also proves that its reader can notice movement and
        // that the check above did not pass for want of it.
        EXPECT_TRUE(Moves(look)) << c.name << " stood still with the menu closed";
    }
}

} // namespace
