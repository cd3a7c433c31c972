/*
 * Applies changes to one stored value and tells its listeners. Set takes an absolute value and
 * checks it against the bounds, while Inc and Dec share Step, which rereads the store before
 * adding. Accepted changes end in Save; the shown value is kept apart in memory.
 */
#include "persistence/BaseProgress.h"

#include "foundation/DebugSystem.h"
#include "persistence/SaveSystem.h"

#include <string>

int32_t BaseProgress::Get() {
    return SaveSystem::Instance().LoadData<int32_t>(GetKey(), GetDefaultProgress());
}

bool BaseProgress::IsValid(int32_t progress) const {
    return progress >= GetMinProgress() && progress <= GetMaxProgress();
}

void BaseProgress::Set(int32_t progress) {
    // The minimum is always written again: resetting to it must reach the store and the listeners.
    if (progress == currentProgress && progress != GetMinProgress()) return;
    if (IsValid(progress)) {
        // Raised before Save because Save fires the listeners, and GetShownProgress answers with
        // the default until this flag is set.
        isUpdated = true;
        Save(progress);
        return;
    }
    DebugSystem::Instance().Warning(
        "Progress '" + std::string(GetKey()) + "' with value " + std::to_string(progress) +
        " is not valid (beyond min max or other rules). Min: " + std::to_string(GetMinProgress()) +
        ", Max: " + std::to_string(GetMaxProgress()));
}

void BaseProgress::Reset() {
    Save(GetDefaultProgress());
}

void BaseProgress::Inc(int32_t inc) {
    Step(inc, +1);
}

void BaseProgress::Dec(int32_t dec) {
    Step(dec, -1);
}

void BaseProgress::Step(int32_t amount, int32_t sign) {
    if (amount == 0) return;
    const int32_t current = Get();
    // Summed in 64 bits so that a large step cannot wrap around and pass the bounds test below.
    const int64_t next =
        static_cast<int64_t>(current) + int64_t{sign} * ModifyNewValue(current, amount, sign);
    if (next < GetMinProgress() || next > GetMaxProgress()) return;
    isUpdated = true;
    Save(static_cast<int32_t>(next));
}

int32_t BaseProgress::ModifyNewValue(int32_t current, int32_t newValue, int32_t sign) const {
    const int64_t candidate = static_cast<int64_t>(current) + int64_t{sign} * newValue;
    if (candidate >= GetMinProgress() && candidate <= GetMaxProgress()) return newValue;
    if (candidate >= GetMaxProgress()) return GetMaxProgress();
    // With a minimum of 0, Dec(8) on 5 gives the candidate -3, so the step becomes 5 and the
    // result 0.
    return current;
}

void BaseProgress::Save(int32_t newProgress) {
    SaveSystem::Instance().SaveData<int32_t>(GetKey(), newProgress);
    // Updated before the events, so a listener that sets the same value again is stopped by Set's
    // duplicate test, unless it is the minimum.
    currentProgress = newProgress;
    OnSaved.Invoke();
    OnProgressUpdated.Invoke(newProgress);
    OnProgressUpdatedEvent.Invoke(newProgress, *this);
}

void BaseProgress::Shown() {
    shownProgress = Get();
    isUpdated = true;
}

void BaseProgress::ResetShowedProgress() {
    shownProgress = GetDefaultProgress();
    isUpdated = true;
}
