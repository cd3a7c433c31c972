#pragma once
#include "foundation/MarketingConfigEnum.h"
#include "persistence/ChangeEvent.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "server_api/JsonDictionary.h"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Button;
class GameObject;
class TextLabel;
class UIImage;

// Trips: the player picks trips from the trips panel, each with a time allowance and a checkpoint in
// the level; starting the plan shows the chosen checkpoints and counts their summed time down. Every
// chosen checkpoint reached completes its trip; all complete wins, the time running out first loses.
class AdventureManager : public Component {
  public:
    static constexpr const char* CONTAINER_NAME = "AdventureContainer";
    static constexpr const char* CONTAINER_BUTTON_NAME = "TripsButton";
    static constexpr const char* START_BUTTON_NAME = "StartTripButton";
    static constexpr const char* RESTART_BUTTON_NAME = "ReStartTripButton";
    static constexpr const char* HIDE_BUTTON_NAME = "HideAdventureButton";
    // Inside a trip's cell: its flag, its tick, and the labels that show its name and allowance.
    static constexpr const char* CELL_FLAG_NAME = "TripFlag";
    static constexpr const char* CELL_TICK_NAME = "TripTick";
    static constexpr const char* CELL_NAME_LABEL = "TripName";
    static constexpr const char* CELL_TIME_LABEL = "TripTime";
    // The panel's summary line and the countdown shown over the level while a plan runs.
    static constexpr const char* PLAN_INFO_LABEL = "TripsPlanInfo";
    static constexpr const char* COUNTDOWN_NAME = "TripsCountdown";
    static constexpr float RESULT_SECONDS = 3;

    struct AdventureCell {
        Ref<GameObject> cellGO;
        Ref<GameObject> cellFlagGO;
        Ref<GameObject> checkpointGO;
        Ref<GameObject> checkboxGO;
        bool isChosenAdventure = false;
        bool isPassedAdventure = false;
        int32_t time = 0;
        std::string name;
    };

    // The build's switch, read only through here, so that tests can run trips switched on.
    static inline std::function<bool()> isUseTrips = [] { return MarketingConfigEnum::IS_USE_TRIPS; };
    static inline Ref<AdventureManager> Instance;

    float timer = 0;
    int32_t totalAdventuresTime = 0;
    int32_t totalAdventuresCount = 0;
    bool isAventureStarted = false;
    bool isEnabledFollowTripPlan = true;
    bool isSubscribedEvents = false;
    std::string collisionVFX;       // editor: template shown at a reached checkpoint
    nlohmann::json adventureConfig; // editor: [{"name", "time", "cell", "checkpoint"}, ...]
    std::vector<AdventureCell> adventureList;
    Ref<GameObject> adventureContainer;
    Ref<Button> startAdventureButton;
    Ref<Button> reStartAdventureButton;
    Ref<Button> hideAdventureButton;
    Color unSelectedColor{1, 1, 1, 1};
    Color selectedColor{0.55f, 0.55f, 0.55f, 1};
    // DisplayMarketingButtonsMenu(isShow, isImmediateHide) of the rewards menu; the menu sets it when
    // it holds the trips panel.
    std::function<void(bool isShow, bool isImmediateHide)> displayMarketingButtonsMenu;
    // Fired with true when a plan is won and false when it is lost, after GameManager's hooks.
    ChangeEvent<bool> OnPlanFinished;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    void InitListener();
    void ShowAdventuresMenuContainer();
    void HideAdventuresMenuContainer(bool isImmediately);
    void ToggleAdventureAction(AdventureCell& adventure, UIImage* image);
    void StartTripAction();
    void ReStartTripAction();
    void SetPassedAdventure(GameObject* checkpoint);
    void CalcAndDisplayCurrentAdventureCountAndTime();
    void ResetTrips(bool isHardReset);
    void DisplayChosenAdventuresTableAndCheckpointsOnTerrain();
    void FinalCheckAdventure();
    JsonDictionary ToDictionary() const;

  private:
    void BuildAdventureList();
    void RefreshPlanButtons();
    void RefreshLabels();
    void Finish(bool won);
    bool CountdownHasTheScreen() const;
    bool isOwner = false;
    Ref<GameObject> countdown;
    Ref<TextLabel> countdownLabel;
    std::string countdownText;
    float resultSecondsLeft = 0;
};
