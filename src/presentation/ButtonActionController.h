#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Button;
class GameObject;
class Scene;

// Wires the buttons of a screen by their fixed names: a click plays the click sound and calls the
// handler named after the button ("On" + name + "Click"). Every button of the scene with such a
// name is wired, shown or hidden, there from the start or made later (a panel's, a dialog's); on a
// button with listeners of its own (the pause's) those run first.
class ButtonActionController : public Component {
  public:
    static constexpr std::array<std::string_view, 18> buttonNames = {
        "MenuButton",         "PlayButton",        "SettingsButton",     "ShareButton", "ShareToSiteButton",
        "ResetButton",        "ExitButton",        "VisitOurSiteButton", "StartButton", "JumpTouchButton",
        "ShootTouchButton",   "CoinIcon",          "SuperWeaponIcon",    "BonusButton", "EnemyShapesButton",
        "TermsOfServiceLink", "PrivacyPolicyLink", "PlayAgainButton"};
    static constexpr std::array<std::string_view, 2> touchScreenButtonNames = {"JumpTouchButton",
                                                                               "ShootTouchButton"};
    static constexpr float EXIT_DELAY_SECONDS = 5;
    static constexpr const char* EXIT_MESSAGE = "Closing the game...";
    static constexpr const char* RESET_DONE_MESSAGE = "All data has been reset";
    static constexpr const char* RESET_MESSAGE =
        "Do you really want to permanently delete all configs, your coins, bonuses, progress, experience? "
        "This action cannot be undone.";

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    void InitListener();
    static Routine AppExitRoutine(ButtonActionController* self);

    void OnMenuButtonClick(GameObject& button);
    void OnPlayButtonClick(GameObject& button);
    void OnSettingsButtonClick(GameObject& button);
    void OnShareButtonClick(GameObject& button);
    void OnShareToSiteButtonClick(GameObject& button);
    void OnResetButtonClick(GameObject& button);
    void OnExitButtonClick(GameObject& button);
    void OnVisitOurSiteButtonClick(GameObject& button);
    void OnStartButtonClick(GameObject& button);
    void OnCoinIconClick(GameObject& button);
    void OnSuperWeaponIconClick(GameObject& button);
    void OnBonusButtonClick(GameObject& button);
    void OnEnemyShapesButtonClick(GameObject& button);
    void OnTermsOfServiceLinkClick(GameObject& button);
    void OnPrivacyPolicyLinkClick(GameObject& button);
    // The game-over panel's play again: the level's scene loads anew and its start brings fresh lives.
    void OnPlayAgainButtonClick(GameObject& button);

    static bool IsTouchScreenButton(std::string_view name);
    static bool IsWiredButton(std::string_view name);
    bool IsExiting() const { return exiting; }

  private:
    void AddTouchScreenHandlers();
    void ShowExiting();
    void DropExit();
    void RunAction(const std::string& name, GameObject& button);
    static void GoToScene(const char* sceneName);
    static void OpenPage(const char* url);
    Scene* wiredScene = nullptr;
    bool exiting = false;
    std::vector<Ref<Button>> disabledForExit;
};
