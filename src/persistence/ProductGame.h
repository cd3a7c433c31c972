#pragma once
#include "persistence/ChangeEvent.h"
#include "persistence/IProgress.h"

#include <cstdint>
#include <string>

// A countable game product (a trap, a stone): one persisted amount between 0 and maxAmount under its
// own key. Unlike a progress value an invalid change is silently ignored and an Inc past the maximum
// never applies.
class ProductGame : public IProgress {
  public:
    ProductGame(std::string productKey, std::string productName, std::string productIcon, bool isDisplayOnUI,
                int32_t defaultAmount, int32_t maxAmount);
    ProductGame(const ProductGame&) = delete;
    ProductGame& operator=(const ProductGame&) = delete;

    int32_t Get() override;
    void Set(int32_t amount) override;
    void Inc(int32_t inc) override;
    void Dec(int32_t dec) override;
    void Reset() override;
    void SetDefaultAmount() { Set(defaultAmount); }
    void SetZero();
    bool IsZero() { return Get() <= 0; }
    bool IsValid(int32_t amount) const { return amount >= 0 && amount <= maxAmount; }
    void Shown();
    void ResetShowedProgress();
    int32_t GetShownAmount() const { return isUpdated ? shownAmount : defaultAmount; }

    const std::string& GetKey() const { return productKey; }
    const std::string& GetName() const { return productName; }
    const std::string& GetIcon() const { return productIcon; }
    bool IsDisplayOnUI() const { return isDisplayOnUI; }
    int32_t GetMaxAmount() const { return maxAmount; }
    int32_t GetDefaultAmount() const { return defaultAmount; }

    ChangeEvent<> OnSaved;
    ChangeEvent<int32_t> OnAmountUpdated;
    ChangeEvent<int32_t, ProductGame&> OnAmountUpdatedEvent;

  protected:
    void Save(int32_t newAmount);
    // The step Dec applies: the whole amount when dec would pass below zero.
    virtual int32_t modifyDec(int32_t amount, int32_t dec) const;

  private:
    const std::string productKey;
    const std::string productName;
    const std::string productIcon;
    const bool isDisplayOnUI;
    bool isUpdated = false;
    int32_t currentAmount = 0;
    const int32_t defaultAmount;
    const int32_t maxAmount;
    int32_t shownAmount = 0;
};
