#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

class Button;
class GameObject;
class InputField;
class TextLabel;
class Toggle;
struct HttpResponse;

// The sign-in screen: a log-in and a sign-up tab over one form, the requests to the API server, the
// server's message under the form, and on success the account kept in the save store and a return
// to the scene the player came from. Tab moves between the fields, Enter sends the form.
class AuthController : public Component {
  public:
    static constexpr int32_t LOGIN_STATE = 1;
    static constexpr int32_t REGISTER_STATE = 2;
    static constexpr int32_t REGISTERVERIFICATION_CODE_STATE = 3;
    static constexpr float GO_BACK_DELAY_SECONDS = 2;
    static constexpr const char* LOGIN_CAPTION = "Log In";
    static constexpr const char* REGISTER_CAPTION = "Sign Up";
    static constexpr const char* LOGIN_CAPTION_SELECTED = "<u>Log In</u>";
    static constexpr const char* REGISTER_CAPTION_SELECTED = "<u>Sign Up</u>";

    int32_t stateId = LOGIN_STATE;
    Ref<Button> loginButton;
    Ref<Button> registerButton;
    Ref<Button> resendCodeButton;
    Ref<Button> submitAuthButton;
    Ref<Button> backFromAuthButton;
    Ref<Toggle> isAgreeInputField;
    Ref<InputField> nameInputField;
    Ref<InputField> emailInputField;
    Ref<InputField> passwordInputField;
    Ref<InputField> verificationCodeInputField;
    Ref<GameObject> agreementContainer;
    Ref<TextLabel> loginButtonText;
    Ref<TextLabel> registerButtonText;

    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    void SetStateId(int32_t state);
    void DisplayState();
    void LoginButtonHandler();
    void RegisterButtonHandler();
    void SubmitAuthButtonHandler();
    void ResendCodeVerificationButtonHandler();
    void GoBackFromAuthHandler();
    void ResponseHandlerLogin(const HttpResponse& response);
    void ResponseHandlerRegister(const HttpResponse& response);
    void ResponseHandlerVerificationCode(const HttpResponse& response);
    void SaveAuthData();
    void InitButtonListeners();
    void InitInputFields();
    void RemoveButtonListeners();

  private:
    // The fields a player can type in now, top to bottom as the form shows them.
    std::vector<InputField*> VisibleFields() const;
    void HandleFormKeys();
    void ShowAnswer(const HttpResponse& response);
    void WireHitAreas();

    bool typingLastFrame = false;
};
