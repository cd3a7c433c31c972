/*
 * Keeps one product's amount in the save store and announces changes. Inc and Dec start from the
 * stored amount, whereas Set compares with the amount this object last saved. Accepted changes
 * pass through Save, which stores first and fires the three events afterwards.
 */
#include "persistence/ProductGame.h"

#include "persistence/SaveSystem.h"

ProductGame::ProductGame(std::string productKey, std::string productName, std::string productIcon,
                         bool isDisplayOnUI, int32_t defaultAmount, int32_t maxAmount)
    : productKey(std::move(productKey)), productName(std::move(productName)),
      productIcon(std::move(productIcon)), isDisplayOnUI(isDisplayOnUI), defaultAmount(defaultAmount),
      maxAmount(maxAmount) {}

int32_t ProductGame::Get() {
    return SaveSystem::Instance().LoadData<int32_t>(productKey, defaultAmount);
}

void ProductGame::Set(int32_t amount) {
    // Zero is exempt from the duplicate test because currentAmount starts at 0 whatever the store
    // holds.
    if (!IsValid(amount) || (amount == currentAmount && amount != 0)) return;
    isUpdated = true;
    Save(amount);
}

void ProductGame::Inc(int32_t inc) {
    if (inc == 0) return;
    const int64_t next = int64_t{Get()} + inc;
    if (next < 0 || next > maxAmount) return;
    isUpdated = true;
    Save(static_cast<int32_t>(next));
}

void ProductGame::Dec(int32_t dec) {
    if (dec == 0) return;
    const int32_t amount = Get();
    // Dec(5) on 3 takes 3 and ends at 0. A negative dec raises the amount, which is why the
    // maximum is tested too.
    const int64_t next = int64_t{amount} - modifyDec(amount, dec);
    if (next < 0 || next > maxAmount) return;
    isUpdated = true;
    Save(static_cast<int32_t>(next));
}

int32_t ProductGame::modifyDec(int32_t amount, int32_t dec) const {
    return int64_t{amount} - dec < 0 ? amount : dec;
}

void ProductGame::Reset() {
    isUpdated = true;
    shownAmount = defaultAmount;
    Save(defaultAmount);
}

void ProductGame::SetZero() {
    // With a negative maximum, 0 itself would be out of range.
    if (maxAmount < 0) return;
    isUpdated = true;
    Save(0);
}

void ProductGame::Shown() {
    shownAmount = Get();
    isUpdated = true;
}

void ProductGame::ResetShowedProgress() {
    shownAmount = defaultAmount;
    isUpdated = true;
}

void ProductGame::Save(int32_t newAmount) {
    SaveSystem::Instance().SaveData<int32_t>(productKey, newAmount);
    // Set before the events, so a listener repeating the same non-zero amount through Set returns
    // early instead of recursing.
    currentAmount = newAmount;
    OnSaved.Invoke();
    OnAmountUpdated.Invoke(newAmount);
    OnAmountUpdatedEvent.Invoke(newAmount, *this);
}
