#pragma once
#include "persistence/ChangeEvent.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

class BaseProgress;
class TextLabel;

// The results screens' numbers: every shown progress value counts up from what the player saw last
// to what it is now, its label's font pulsing meanwhile, and stays current while the screen is up;
// rows of values not meant for the player are hidden. It also carries the share form (name, e-mail,
// consent) that opens the result's page on the site.
class ProgressController : public Component {
  public:
    static constexpr const char* LEVEL_VALUE_NAME = "LevelValue";
    static constexpr const char* HEALTH_VALUE_NAME = "HealthValue";
    static constexpr const char* SUPER_WEAPON_VALUE_NAME = "SuperWeaponValue";
    static constexpr const char* SCORE_VALUE_NAME = "ScoreValue";
    static constexpr const char* COIN_VALUE_NAME = "CoinValue";
    static constexpr const char* CRYSTAL_VALUE_NAME = "CrystalValue";
    static constexpr const char* CHECKPOINT_VALUE_NAME = "CheckpointValue";
    static constexpr const char* TIME_VALUE_NAME = "TimeValue";
    static constexpr const char* ENERGY_VALUE_NAME = "EnergyValue";
    static constexpr const char* NO_ADS_VALUE_NAME = "NoAdsValue";
    static constexpr const char* NOT_FOUND_TYPE_MESSAGE =
        "ShowWithAnimationGameResult not fount type of progress";
    static constexpr float ERROR_TOAST_SECONDS = 2;
    static constexpr int MAX_FIELD_LENGTH = 40;

    float animationDuration = 2.0f;
    int32_t animationFontSizeDelta = 20;
    int32_t numberOfFontSizeChanges = 3;
    float startFontSize = 0;
    bool isForceShow = false;

    void OnStart() override;
    void OnDestroyed() override;

    void ShowWithAnimationGameResult(int32_t newValue, BaseProgress& progress);
    void ShareToSite();
    static Routine AnimateScoreChange(ProgressController* self, int32_t currentValue, int32_t newValue,
                                      Ref<TextLabel> textObject);

    void InitInputFileds();
    void HideDisabledProgress();
    void GetInputValues(std::string& name, std::string& email, bool& isAgree) const;
    void ClearErrorFields();
    void SendData(const std::string& name, const std::string& email);

    // The number a count shows at a fraction t of its way: single precision, halves to even.
    static int32_t CountedValue(int32_t start, int32_t end, float t);
    // The label of a progress value, or nullptr for one the screens do not show.
    static const char* LabelName(const BaseProgress& progress);
    // Managed animations: stopping one that is not remembered does nothing.
    RoutineHandle StartAnimation(Routine routine);
    void StopAnimation(RoutineHandle handle);
    void StopAllAnimations();
    size_t AnimationCount() const { return animations.size(); }

  private:
    // Presses on the form's hit areas reach its fields and its consent box.
    void WireForm();
    std::vector<RoutineHandle> animations;
    std::vector<std::pair<BaseProgress*, ChangeEvent<int32_t, BaseProgress&>::SubscriptionId>> subscriptions;
};
