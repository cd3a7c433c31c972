#pragma once
#include "account/LeaderMode.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Button;
class GameObject;
class UISlideEffectView;

// The rewards menu laid over every level: the bonus button opens a column of menu buttons, each
// button slides in its panel (at most one at a time) and draws itself larger in the active colour.
// While the column shows, the level stands still for the player (the gameplay components read
// isDisplayMarketingButtons) and every sound is paused.
class MarketingManager : public Component {
  public:
    static constexpr const char* CONTAINER_NAME = "MainButtonContainer";
    static constexpr float ACTIVE_BUTTON_SCALE = 1.25f;
    static constexpr float BUTTON_SCALE_SECONDS = 0.3f;

    Ref<GameObject> marketingMenuButtonsContainer;
    Ref<Button> bonusDisplayButton;
    Ref<Button> hideMarketingMenuButton;
    // Menu button name to its panel's name, and to whether the feature is switched on; this order
    // decides which open panel counts as the displayed one.
    std::vector<std::pair<std::string, std::string>> buttonNameToContainerMap;
    std::vector<std::pair<std::string, bool>> buttonNameToUseMap;
    std::vector<std::pair<Ref<Button>, std::function<void()>>> buttonListeners;
    std::vector<std::pair<std::string, Ref<UISlideEffectView>>> slideContainers;
    static inline Ref<MarketingManager> Instance;
    bool isDisplayMarketingButtons = false;

    MarketingManager();

    void OnCreated() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    void DisplayMarketingButtonsMenu(bool isShow, bool isImmediateHide);
    void DisplayContainerByButtonNameAndHideOtherContainers(const std::string& buttonName,
                                                            bool isUseViceVersa);
    void DisplayLeadersBoard(LeaderMode mode);
    void HideAllContainers();
    void MakeHideRequestForAllNotHiddenContainers();
    std::string GetDisplayContaner() const;
    bool GetIsDisplayContaner() const;
    bool GetIsDisplayMarketingButtons() const { return isDisplayMarketingButtons; }
    void TogleDisplayMarkenugMenu();
    void HideMarketingMenu();
    void MakeBigButtonByName(const std::string& activeButtonName);
    void ResetButtonStyles();
    static Routine AnimateButtonScale(Ref<Button> button, bool isActive);
    void HideBonusButton();
    void DisplayBonusButton();
    // The game pauses: an open menu goes at once, so the pause alone holds the sounds and the time.
    void CloseForPause();

    void InitListeners();
    void InitAndHideSlideContainers();
    void UnsubscribeListeners();

  private:
    void RestyleButtons(const std::string& activeButtonName);
    bool isOwner = false;
    // HideBonusButton's choice; the pause hides the button too, for as long as it lasts.
    bool isBonusButtonShown = true;
};
