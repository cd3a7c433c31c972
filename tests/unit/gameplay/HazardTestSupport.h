#pragma once
#include "gameplay/BaseInputController.h"
#include "gameplay/CameraMainShakeView.h"
#include "gameplay/CameraShakeView.h"
#include "gameplay/FlashEffectView.h"
#include "gameplay/MovingWiresView.h"
#include "gameplay/NegativeRadioWaveView.h"
#include "gameplay/RadialLinesView.h"
#include "gameplay/RadioWaveView.h"
#include "gameplay/TurbulentWindView.h"
#include "gameplay/ZigZagLaserView.h"
#include "gameplay/ZigZagRadioWaveView.h"
#include "platform/Camera2D.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "unit/gameplay/GameplayTestSupport.h"

#include <string>
#include <vector>

// Counts the speed factors the hazards hand to the player, on top of the real controller.
class SpeedSpyController : public BaseInputController {
  public:
    std::vector<float> factors;
    void setDspeed(float value) override {
        factors.push_back(value);
        BaseInputController::setDspeed(value);
    }
    int Calls(float value) const {
        int n = 0;
        for (float f : factors)
            n += f == value ? 1 : 0;
        return n;
    }
};

// The proximity hazards, each on its own object at the origin, with the player, the main camera
// and the scene's flash sprite around them.
class HazardFixture : public GameplayFixture {
  public:
    enum class Kind { RadioWave, ZigZagRadioWave, ClosingWave, Wires, Spokes, Laser, Flash, CameraShake };

  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        Fresh();
    }
    // An empty scene with only the camera and the flash sprite, for the next case of a table.
    void Fresh() {
        SceneManager::Instance().Reset();
        Time::setTimeScale(1);
        Random::Seed(7);
        player = nullptr;
        controller = nullptr;
        camera = Make("Main Camera")->AddComponent<Camera2D>();
        flash = Make("LightFlash")->AddComponent<SpriteRenderer>();
        flash->sprite = "hit_spark";
    }
    void TearDown() override {
        Time::setTimeScale(1);
        GameplayFixture::TearDown();
    }
    GameObject* MakePlayer(Vec3 at) {
        player = Make("Player", "Player", at);
        controller = player->AddComponent<SpeedSpyController>();
        return player;
    }
    // The hazard of that kind at `at`, with every field at its default.
    Component* MakeHazard(Kind kind, Vec3 at = {}) {
        GameObject* o = Make("Hazard", "Untagged", at);
        switch (kind) {
        case Kind::RadioWave:
            return o->AddComponent<RadioWaveView>();
        case Kind::ZigZagRadioWave:
            return o->AddComponent<ZigZagRadioWaveView>();
        case Kind::ClosingWave:
            return o->AddComponent<NegativeRadioWaveView>();
        case Kind::Wires:
            return o->AddComponent<MovingWiresView>();
        case Kind::Spokes:
            return o->AddComponent<RadialLinesView>();
        case Kind::Laser:
            return o->AddComponent<ZigZagLaserView>();
        case Kind::Flash:
            return o->AddComponent<FlashEffectView>();
        case Kind::CameraShake:
            return o->AddComponent<CameraShakeView>();
        }
        return nullptr;
    }
    static const char* NameOf(Kind kind) {
        constexpr const char* names[] = {"RadioWave", "ZigZagRadioWave", "ClosingWave", "Wires",
                                         "Spokes",    "Laser",           "Flash",       "CameraShake"};
        return names[static_cast<int>(kind)];
    }
    // What the hazard shows this frame: its line's points, the flash's visibility or the camera's
    // shake offset.
    std::vector<Vec2> Look(Kind kind, Component& hazard) const {
        if (kind == Kind::Flash) return {{flash->enabled() ? 1.0f : 0.0f, 0}};
        if (kind == Kind::CameraShake) return {camera->shakeOffset};
        if (auto* line = hazard.gameObject().GetComponent<LineRenderer>()) return line->positions();
        return {};
    }
    // Whether the hazard's look changes over `frames` frames after the first.
    bool Reacts(Kind kind, Component& hazard, int frames = 30) {
        StepFrames(1);
        std::vector<Vec2> before = Look(kind, hazard);
        bool changed = false;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            std::vector<Vec2> now = Look(kind, hazard);
            changed = changed || now != before;
            before = std::move(now);
        }
        return changed;
    }

    Camera2D* camera = nullptr;
    SpriteRenderer* flash = nullptr;
    SpeedSpyController* controller = nullptr;
};
