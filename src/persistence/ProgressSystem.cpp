/*
 * Keeps the progress objects behind one shared instance and reaches them either all together, for
 * the two resets, or singly by numeric type id. GetProgressByType holds the mapping from id to
 * object, and both incProgressByType and ToDictionary rely on it. The resets walk the same list
 * but differ in means: one calls each object's own Reset, the other writes the fields directly.
 */
#include "persistence/ProgressSystem.h"

#include "foundation/DebugSystem.h"
#include "foundation/ProgressCurrenciesEnum.h"

#include <string>

ProgressSystem& ProgressSystem::Instance() {
    static ProgressSystem instance;
    return instance;
}

void ProgressSystem::ResetAllCurrentProgress() {
    for (BaseProgress* progress : std::initializer_list<BaseProgress*>{
             &Level, &Health, &Score, &SoftCurrency, &HardCurrency, &SuperWeapon, &Checkpoint, &Time, &Energy,
             &NoAds, &SuperBossLevel})
        progress->Reset();
}

void ProgressSystem::ResetSession() {
    for (BaseProgress* progress : std::initializer_list<BaseProgress*>{
             &Level, &Health, &Score, &SoftCurrency, &HardCurrency, &SuperWeapon, &Checkpoint, &Time, &Energy,
             &NoAds, &SuperBossLevel}) {
        // Writing the fields directly, instead of calling Reset, leaves the saved values alone and
        // fires no event.
        progress->currentProgress = 0;
        progress->shownProgress = 0;
        progress->isUpdated = false;
        // Whoever listened before this call has to subscribe again to hear of later changes.
        progress->OnSaved.UnsubscribeAll();
        progress->OnProgressUpdated.UnsubscribeAll();
        progress->OnProgressUpdatedEvent.UnsubscribeAll();
    }
}

// The pointer refers to a member of the shared instance, so the caller must not delete it.
BaseProgress* ProgressSystem::GetProgressByType(int32_t typeId) {
    switch (typeId) {
    case ProgressCurrenciesEnum::SCORE:
        return &Score;
    case ProgressCurrenciesEnum::SOFT_CURRENCY:
        return &SoftCurrency;
    case ProgressCurrenciesEnum::HARD_CURRENCY:
        return &HardCurrency;
    case ProgressCurrenciesEnum::SUPER_WEAPON:
        return &SuperWeapon;
    case ProgressCurrenciesEnum::HEALTH:
        return &Health;
    case ProgressCurrenciesEnum::LEVEL:
        return &Level;
    case ProgressCurrenciesEnum::CHECKPOINT:
        return &Checkpoint;
    case ProgressCurrenciesEnum::TIME:
        return &Time;
    case ProgressCurrenciesEnum::ENERGY:
        return &Energy;
    case ProgressCurrenciesEnum::NO_ADS:
        return &NoAds;
    case ProgressCurrenciesEnum::SUPER_BOSS_LEVEL:
        return &SuperBossLevel;
    // An unknown id is not logged here; the caller has to test for null, as incProgressByType
    // does.
    default:
        return nullptr;
    }
}

void ProgressSystem::incProgressByType(int32_t typeId, int32_t value) {
    BaseProgress* progress = GetProgressByType(typeId);
    if (progress == nullptr) {
        DebugSystem::Instance().Error("incProgressByType unknown typeId: " + std::to_string(typeId));
        return;
    }
    progress->Inc(value);
}

JsonDictionary ProgressSystem::ToDictionary() {
    JsonDictionary values;
    // Health travels as text; the server reads it that way.
    values.Set(std::to_string(ProgressCurrenciesEnum::HEALTH), std::to_string(Health.Get()));
    // The result of GetProgressByType is used without a null test because each id listed here has
    // a case in its switch. An id added to this list needs its case there first.
    for (const int32_t typeId : {ProgressCurrenciesEnum::SCORE, ProgressCurrenciesEnum::SOFT_CURRENCY,
                                 ProgressCurrenciesEnum::HARD_CURRENCY, ProgressCurrenciesEnum::SUPER_WEAPON,
                                 ProgressCurrenciesEnum::LEVEL, ProgressCurrenciesEnum::CHECKPOINT,
                                 ProgressCurrenciesEnum::TIME, ProgressCurrenciesEnum::ENERGY,
                                 ProgressCurrenciesEnum::NO_ADS, ProgressCurrenciesEnum::SUPER_BOSS_LEVEL})
        values.Set(std::to_string(typeId), GetProgressByType(typeId)->Get());
    return values;
}
