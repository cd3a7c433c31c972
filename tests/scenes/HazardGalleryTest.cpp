#include "presentation/HazardGallery.h"

#include "BuildSettings.h"
#include "gameplay/BulletsHellEmitterView.h"
#include "gameplay/CameraMainShakeView.h"
#include "gameplay/CameraShakeView.h"
#include "gameplay/CircleMovement.h"
#include "gameplay/FlashEffectView.h"
#include "gameplay/MovingWiresView.h"
#include "gameplay/NegativeRadioWaveView.h"
#include "gameplay/RadialLinesView.h"
#include "gameplay/RadioWaveView.h"
#include "gameplay/ScatterElectronView.h"
#include "gameplay/SpiralMovement.h"
#include "gameplay/SpiralSpawnerAndMoverView.h"
#include "gameplay/TurbulentWindView.h"
#include "gameplay/ZigZagLaserView.h"
#include "gameplay/ZigZagRadioWaveView.h"
#include "platform/Camera2D.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/WorldText.h"
#include "support/EngineFixture.h"
#include "support/GalleryScene.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// The gallery scene, built without its scene-flow object (whose cold-start rule would move on to the
// loading scene), run for long enough that every hazard has gone through a cycle.
class HazardGalleryScene : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Assets::SetRoot(ZORVANTIS_ASSETS_DIR);
        ASSERT_TRUE(BuildGallerySceneWithoutSceneFlow());
        GameObject* root = SceneManager::Instance().Find("Hazards");
        ASSERT_NE(root, nullptr);
        gallery = root->GetComponent<HazardGallery>();
        ASSERT_NE(gallery, nullptr);
        for (Transform* child : root->transform.children())
            hazards.push_back(&child->gameObject());
    }

    HazardGallery* gallery = nullptr;
    std::vector<GameObject*> hazards;
};

// What shows that a hazard is running: its drawing, its motion, what it throws or does to the camera.
struct Running {
    std::string type;
    std::function<bool(GameObject&)> has;           // the object carries this behaviour
    std::function<std::string(GameObject&)> state;  // changes from frame to frame while it runs
    std::function<GameObject*(GameObject&)> player; // the player it woke for, where it keeps one
    int changes = 2;                                // how often that state must change while it runs
};

std::string Line(const LineRenderer* line) {
    std::string out;
    if (!line) return out;
    for (int i = 0; i < line->positionCount(); ++i) {
        const Vec2 p = line->GetPosition(i);
        out += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    }
    return out;
}

std::string Where(GameObject& o) {
    const Vec3 p = o.transform.position();
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

template <class T>
Running Of(std::string type, std::function<std::string(T&, GameObject&)> state,
           std::function<GameObject*(T&)> player = {}, int changes = 2) {
    return {std::move(type), [](GameObject& o) { return o.GetComponent<T>() != nullptr; },
            [state](GameObject& o) { return state(*o.GetComponent<T>(), o); },
            [player](GameObject& o) { return player ? player(*o.GetComponent<T>()) : nullptr; }, changes};
}

std::vector<Running> Table() {
    auto count = [](const char* name) {
        int n = 0;
        for (const auto& o : SceneManager::Instance().active().objects())
            n += o->name == name;
        return std::to_string(n);
    };
    return {
        Of<CircleMovement>("CircleMovement",
                           [](auto& c, auto& o) { return Where(o) + std::to_string(c.positions.size()); }),
        Of<SpiralMovement>("SpiralMovement", [](auto&, auto& o) { return Where(o); }),
        Of<SpiralSpawnerAndMoverView>("SpiralSpawnerAndMoverView",
                                      [count](auto& c, auto&) { return count(c.B.c_str()); }),
        Of<ScatterElectronView>(
            "ScatterElectronView", [count](auto& c, auto&) { return count(c.objectToScatter.c_str()); },
            [](auto& c) { return c.player.get(); }),
        Of<BulletsHellEmitterView>(
            "BulletsHellEmitterView", [count](auto& c, auto&) { return count(c.bulletTemplate.c_str()); },
            [](auto& c) { return c.player.get(); }),
        Of<ZigZagLaserView>(
            "ZigZagLaserView", [](auto& c, auto&) { return Line(c.lineRenderer.get()); },
            [](auto& c) { return c.player.get(); }),
        Of<ZigZagRadioWaveView>(
            "ZigZagRadioWaveView", [](auto& c, auto&) { return Line(c.lineRenderer.get()); },
            [](auto& c) { return c.player.get(); }),
        Of<NegativeRadioWaveView>(
            "NegativeRadioWaveView", [](auto& c, auto&) { return Line(c.lineRenderer.get()); },
            [](auto& c) { return c.playerController ? c.player.get() : nullptr; }),
        Of<RadioWaveView>(
            "RadioWaveView", [](auto& c, auto&) { return Line(c.lineRenderer.get()); },
            [](auto& c) { return c.player.get(); }),
        Of<RadialLinesView>(
            "RadialLinesView", [](auto& c, auto&) { return Line(c.lineRenderer.get()); },
            [](auto& c) { return c.player.get(); }),
        Of<MovingWiresView>(
            "MovingWiresView", [](auto& c, auto&) { return Line(c.lineRenderer.get()); },
            [](auto& c) { return c.player.get(); }),
        // The wind's hair lines are drawn once, when it starts: running is having drawn them.
        Of<TurbulentWindView>(
            "TurbulentWindView",
            [](auto& c, auto&) {
                int drawn = 0;
                for (const auto& line : c.lineRenderers)
                    drawn += line && line->positionCount() > 1;
                return std::to_string(drawn);
            },
            {}, 1),
        Of<FlashEffectView>(
            "FlashEffectView", [](auto& c, auto&) { return std::to_string(c.isOnCooldown); },
            [](auto& c) { return c.player.get(); }),
        // A zone shakes on for as long as its player stays inside: the camera keeps moving.
        Of<CameraShakeView>(
            "CameraShakeView",
            [](auto& c, auto&) {
                const Camera2D* cam = c.camera.get();
                return c.isShaking && cam ? std::to_string(cam->shakeOffset.x) : std::string();
            },
            [](auto& c) { return c.player.get(); }),
        Of<CameraMainShakeView>("CameraMainShakeView",
                                [](auto& c, auto&) { return std::to_string(c.isShaking); }),
    };
}

// A hazard whose drawing, motion or effect never changes over four seconds is placed but asleep:
// the fault a single shared player (found by every hazard at once) or a missing trigger shows.
TEST_F(HazardGalleryScene, EveryHazardBehaviourRunsInItsOwnCell) {
    const auto table = Table();
    std::map<std::string, GameObject*> found;
    for (const Running& r : table)
        for (GameObject* h : hazards)
            // A closing wave is also a radio wave: each cell counts for its most specific type.
            if (r.has(*h) && !found.count(r.type) &&
                !(r.type == "RadioWaveView" && h->GetComponent<NegativeRadioWaveView>()))
                found[r.type] = h;
    std::map<std::string, std::string> last;
    std::map<std::string, int> changes;
    for (int frame = 0; frame < 240; ++frame) {
        StepFrames(1);
        for (const Running& r : table) {
            if (!found.count(r.type)) continue;
            const std::string s = r.state(*found[r.type]);
            if (frame > 0 && s != last[r.type]) ++changes[r.type];
            last[r.type] = s;
        }
    }
    std::map<GameObject*, std::string> heldBy;
    for (const Running& r : table) {
        SCOPED_TRACE(r.type);
        ASSERT_TRUE(found.count(r.type)) << "no cell runs it";
        GameObject& hazard = *found[r.type];
        EXPECT_TRUE(hazard.activeInHierarchy());
        EXPECT_GE(changes[r.type], r.changes) << "placed but never running";
        if (r.player) {
            if (GameObject* p = r.player(hazard)) {
                // Its own stand-in, near it: not the first stand-in every hazard would find.
                EXPECT_LT((p->transform.position().xy() - hazard.transform.position().xy()).Length(), 2.0f);
                EXPECT_FALSE(heldBy.count(p)) << "shares its player with " << heldBy[p];
                heldBy[p] = r.type;
            } else if (r.type != "CircleMovement" && r.type != "SpiralMovement" &&
                       r.type != "TurbulentWindView" && r.type != "SpiralSpawnerAndMoverView" &&
                       r.type != "CameraMainShakeView") {
                ADD_FAILURE() << "has no player";
            }
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every cell is named after its behaviour, the name written under it and inside the cell, so that a
// designer reading the gallery knows what each one is.
TEST_F(HazardGalleryScene, EveryHazardIsLabelledBesideIt) {
    StepFrames(40);
    ASSERT_GE(hazards.size(), Table().size());
    for (GameObject* hazard : hazards) {
        SCOPED_TRACE(hazard->name);
        GameObject* label = SceneManager::Instance().Find(hazard->name + "/Label");
        ASSERT_NE(label, nullptr);
        auto* text = label->GetComponent<WorldText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, hazard->name);
        const Vec2 l = label->transform.position().xy(), h = hazard->transform.position().xy();
        EXPECT_LT(std::abs(l.x - h.x), gallery->cellSize.x / 2);
        EXPECT_LT(l.y, h.y);
        EXPECT_GT(l.y, h.y - gallery->cellSize.y);
        // Readable at 1280x720 with the scene's camera: at least 11 pixels tall.
        EXPECT_GE(text->height * 720 / 10, 11.0f);
    }
    for (const Running& r : Table()) {
        bool labelled = false;
        for (GameObject* h : hazards)
            labelled |= r.has(*h) && r.type.rfind(h->name, 0) == 0;
        EXPECT_TRUE(labelled) << r.type << " has no cell named after it";
    }
}

} // namespace
