#pragma once
#include "foundation/BalanceSystem.h"
#include "persistence/BaseProgress.h"
#include "persistence/ChangeEvent.h"
#include "persistence/SaveSystem.h"

#include <cstdint>
#include <string_view>

// The eleven kinds of progress value: each fixes its save key, bounds, default and whether the results
// screen shows it.
class ScoreProgress : public BaseProgress {
  public:
    ScoreProgress() : BaseProgress(true) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_SCORE_KEY; }
    // A score already at its maximum means the game is won: OnWinReached fires first (the audio and
    // scene flow play the win sound and the menu music and open "WinScene"), then the step applies.
    void Inc(int32_t inc) override;

    ChangeEvent<> OnWinReached;
};

class SoftCurrencyProgress : public BaseProgress {
  public:
    SoftCurrencyProgress() : BaseProgress(true) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_SOFT_CURRENCY_KEY; }
    int32_t GetDefaultProgress() const override { return BalanceSystem::DEFAULT_VALUE_SOFT_CURRENCY; }
};

class HardCurrencyProgress : public BaseProgress {
  public:
    HardCurrencyProgress() : BaseProgress(false) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_HARD_CURRENCY_KEY; }
};

class SuperWeaponProgress : public BaseProgress {
  public:
    SuperWeaponProgress() : BaseProgress(true) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_SUPER_WEAPON_KEY; }
    int32_t GetDefaultProgress() const override { return BalanceSystem::DEFAULT_VALUE_SUPER_WEAPON; }
};

class HealthProgress : public BaseProgress {
  public:
    HealthProgress() : BaseProgress(true) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_HEALTH_KEY; }
    int32_t GetDefaultProgress() const override { return BalanceSystem::DEFAULT_VALUE_HEALTH; }
};

class LevelProgress : public BaseProgress {
  public:
    LevelProgress() : BaseProgress(true) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_LEVEL_KEY; }
    int32_t GetMinProgress() const override { return BalanceSystem::DEFAULT_LEVEL; }
    int32_t GetMaxProgress() const override { return BalanceSystem::MAX_LEVEL; }
    int32_t GetDefaultProgress() const override { return BalanceSystem::DEFAULT_LEVEL; }
};

class CheckpointProgress : public BaseProgress {
  public:
    CheckpointProgress() : BaseProgress(false) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_CHECKPOINT_KEY; }
};

class TimeProgress : public BaseProgress {
  public:
    TimeProgress() : BaseProgress(true) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_TIME_KEY; }
};

class EnergyProgress : public BaseProgress {
  public:
    EnergyProgress() : BaseProgress(false) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_ENERGY_KEY; }
};

class NoAdsProgress : public BaseProgress {
  public:
    NoAdsProgress() : BaseProgress(false) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_NO_ADS_KEY; }
    int32_t GetMaxProgress() const override { return 1; }
};

// Minus the level while its boss waits, the level once the boss is beaten.
class SuperBossLevelProgress : public BaseProgress {
  public:
    SuperBossLevelProgress() : BaseProgress(false) {}
    std::string_view GetKey() const override { return SaveSystem::PROGRESS_SUPER_BOSS_LEVEL_KEY; }
    int32_t GetMinProgress() const override { return -BalanceSystem::MAX_LEVEL; }
    int32_t GetMaxProgress() const override { return BalanceSystem::MAX_LEVEL; }
};
