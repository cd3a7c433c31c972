#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class Button;
class GameObject;
class UISlideEffectView;

// The once-a-day bonus: an 8-day table that repeats, a streak that grows with every acceptance and
// never resets, and a 24-hour wait on the device's real clock kept in the save store. The same
// component shows tomorrow's bonus when the main menu's exit button is pressed.
class DailyBonusManager : public Component {
  public:
    static constexpr const char* CONTAINER_NAME = "DailyBonusContainer";
    static constexpr int64_t SECONDS_IN_DAY = 86400;
    static constexpr const char* EARNED_EXCHANGE_CODE = "earned_daily_bonus";

    enum class DayEnum : int32_t { Day1 = 1, Day2, Day3, Day4, Day5, Day6, Day7, Day8 };
    static constexpr std::array<DayEnum, 8> DAYS = {DayEnum::Day1, DayEnum::Day2, DayEnum::Day3,
                                                    DayEnum::Day4, DayEnum::Day5, DayEnum::Day6,
                                                    DayEnum::Day7, DayEnum::Day8};

    struct DailyBonus {
        DayEnum day;
        int32_t progressTypeId;
        int32_t amount;
    };
    static constexpr std::array<DailyBonus, 13> DAILY_BONUSES = {{
        {DayEnum::Day1, 2, 2},
        {DayEnum::Day2, 2, 5},
        {DayEnum::Day3, 2, 8},
        {DayEnum::Day4, 2, 8},
        {DayEnum::Day4, 4, 5},
        {DayEnum::Day5, 2, 10},
        {DayEnum::Day5, 4, 5},
        {DayEnum::Day6, 2, 15},
        {DayEnum::Day6, 4, 7},
        {DayEnum::Day7, 2, 20},
        {DayEnum::Day7, 4, 10},
        {DayEnum::Day8, 2, 25},
        {DayEnum::Day8, 4, 15},
    }};

    // Unix seconds (UTC) now; tests set a clock of their own, empty means the system clock.
    static inline std::function<int64_t()> clock;
    static int64_t Now();

    Ref<Button> acceptButton;
    Ref<Button> acceptWithAdsButton;
    Ref<Button> exitButton;
    Ref<GameObject> popupMessage;

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    void FillDailyBonusCanvasFromDailyBonuses();
    void UpdateDayNumbers();
    void DisplayAcceptButton();
    void ApplyBonus(int32_t multiplier);
    void OnAcceptClick();
    void OnAcceptWithAdsClick();
    void OnExitButtonClick();
    void ShowTomorrowBonus();
    void ShowPopup(const std::string& message);

    // The wait and the streak, from the saved values and the clock.
    static bool IsAvailable();
    static int32_t GetCurrentStreakDay();
    static std::string MakeBonusDetails(DayEnum day);
    static DayEnum GetNextDayInLoop(DayEnum currentDay);
    static DayEnum DayToEnum(int32_t day);

  private:
    void SetPulsing(Button& button, bool on);
    Ref<GameObject> container;
    Ref<UISlideEffectView> slide;
};
