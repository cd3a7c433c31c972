#pragma once
#include "persistence/ChangeEvent.h"
#include "persistence/IProgress.h"

#include <cstdint>
#include <string_view>

// One persisted 32-bit value of the player's state. The save store is the truth: Get always reads it.
// Every write goes through Save, which stores the value and then fires OnSaved, OnProgressUpdated and
// OnProgressUpdatedEvent, in that order.
class BaseProgress : public IProgress {
  public:
    static constexpr int32_t BASE_MIN_PROGRESS = 0;
    static constexpr int32_t BASE_MAX_PROGRESS = 99999;
    static constexpr int32_t BASE_DEFAULT_PROGRESS = 0;

    explicit BaseProgress(bool isDisplayOnUI) : isDisplayOnUI(isDisplayOnUI) {}
    BaseProgress(const BaseProgress&) = delete;
    BaseProgress& operator=(const BaseProgress&) = delete;

    virtual std::string_view GetKey() const = 0;
    virtual int32_t GetMinProgress() const { return BASE_MIN_PROGRESS; }
    virtual int32_t GetMaxProgress() const { return BASE_MAX_PROGRESS; }
    virtual int32_t GetDefaultProgress() const { return BASE_DEFAULT_PROGRESS; }
    void Inc(int32_t inc) override;
    void Dec(int32_t dec) override;
    virtual bool IsValid(int32_t progress) const;

    int32_t Get() override;
    // Skipped when the value equals the one this object saved last (unless it is the minimum);
    // an out-of-bounds value logs a warning and keeps the stored value.
    void Set(int32_t progress) override;
    void Reset() override;
    void SetDefaultProgress() { Set(GetDefaultProgress()); }
    void SetZero() { Set(0); }
    bool IsZero() { return Get() <= 0; }
    void Shown();
    void ResetShowedProgress();
    int32_t GetShownProgress() const { return isUpdated ? shownProgress : GetDefaultProgress(); }

    ChangeEvent<> OnSaved;
    ChangeEvent<int32_t> OnProgressUpdated;
    ChangeEvent<int32_t, BaseProgress&> OnProgressUpdatedEvent;

    // Session state, in memory only: it starts at 0, 0 and false in every run.
    int32_t shownProgress = 0;
    const bool isDisplayOnUI;
    bool isUpdated = false;
    int32_t currentProgress = 0;

  protected:
    void Save(int32_t newProgress);

  private:
    // The step Inc (sign +1) or Dec (sign -1) actually applies near the bounds.
    int32_t ModifyNewValue(int32_t current, int32_t newValue, int32_t sign) const;
    void Step(int32_t amount, int32_t sign);
};
