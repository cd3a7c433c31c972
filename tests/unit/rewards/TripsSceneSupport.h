#pragma once
// A level's worth of trips from the game's own templates: the trips panel on a 1920x1080 canvas, the
// trips manager, and the four checkpoints its list names, placed along the ground.
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "rewards/AdventureManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

// Runs trips switched on (or off) for one test, whatever the build's switch says.
class TripsSwitch {
  public:
    explicit TripsSwitch(bool on) : previous(std::move(AdventureManager::isUseTrips)) {
        AdventureManager::isUseTrips = [on] { return on; };
    }
    ~TripsSwitch() { AdventureManager::isUseTrips = std::move(previous); }
    TripsSwitch(const TripsSwitch&) = delete;
    TripsSwitch& operator=(const TripsSwitch&) = delete;

  private:
    std::function<bool()> previous;
};

struct TripsScene {
    static constexpr int TRIPS = 4;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    AdventureManager* manager = nullptr;
    GameObject* checkpoints[TRIPS] = {};

    // Builds the objects; the manager wires itself on the next frame.
    void Build() {
        SceneManager& scenes = SceneManager::Instance();
        canvas = scenes.CreateObject("RewardsCanvas");
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceResolution = {1920, 1080};
        c->matchWidthOrHeight = 0.5f;
        panel = scenes.Instantiate(AdventureManager::CONTAINER_NAME, {}, {}, &canvas->transform);
        for (int i = 0; i < TRIPS; ++i) {
            checkpoints[i] =
                scenes.Instantiate("AdventureCheckpoint", {4.0f * static_cast<float>(i + 1), 1, 0});
            checkpoints[i]->name = "TripCheckpoint" + std::to_string(i + 1);
        }
        GameObject* o = scenes.Instantiate("AdventureManager");
        manager = o ? o->GetComponent<AdventureManager>() : nullptr;
    }
    static void Press(const std::string& name) {
        GameObject* o = SceneManager::Instance().Find(name, true);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        const auto listeners = button->onClick;
        for (const auto& listener : listeners)
            listener();
    }
    // Presses the cell of trip i (0 to 3) in the panel.
    static void PressTrip(int i) { Press("TripCell" + std::to_string(i + 1)); }
};
