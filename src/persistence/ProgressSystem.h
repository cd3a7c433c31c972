#pragma once
#include "persistence/ProgressKinds.h"
#include "server_api/JsonDictionary.h"

#include <cstdint>

// Holds one object of each progress kind for the whole run.
class ProgressSystem {
  public:
    static ProgressSystem& Instance();

    // Every value saved at its default, in this order; each save fires its events.
    void ResetAllCurrentProgress();
    // What a new run holds before it reads the save: nothing loaded, nothing updated, no subscribers.
    void ResetSession();
    // Inc(value) on the value of that type id (1 to 11); another id logs an error.
    void incProgressByType(int32_t typeId, int32_t value);
    // The value of a type id (1 to 11), or nullptr.
    BaseProgress* GetProgressByType(int32_t typeId);
    // The wire form: type ids as keys, health first and as text, the others as integers.
    JsonDictionary ToDictionary();

    LevelProgress Level;
    HealthProgress Health;
    ScoreProgress Score;
    SoftCurrencyProgress SoftCurrency;
    HardCurrencyProgress HardCurrency;
    SuperWeaponProgress SuperWeapon;
    CheckpointProgress Checkpoint;
    TimeProgress Time;
    EnergyProgress Energy;
    NoAdsProgress NoAds;
    SuperBossLevelProgress SuperBossLevel;

  private:
    ProgressSystem() = default;
};
