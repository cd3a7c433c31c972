/*
 * Drives the sign-in and registration form. One state id selects the mode; DisplayState shows the
 * fields that belong to it and SubmitAuthButtonHandler sends the matching request. The response
 * handlers show the server's message, and after a successful sign-in or registration they save
 * what the fields hold and go back to the previous scene after a delay. Keyboard use spans two
 * frame steps: OnLateFrame notes whether a field had focus, and OnFrame of the next frame acts on
 * Enter and Tab only if one had.
 */
#include "account/AuthController.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/SceneObjectTextManager.h"
#include "foundation/SceneSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "platform/UIEventSystem.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/FieldHitArea.h"
#include "server_api/HttpSystem.h"
#include "server_api/JsonParser.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<AuthController>("AuthController");

// Shared by the three response handlers as the name of their delayed return.
constexpr const char* GO_BACK_CALL = "GoBackFromAuth";

void PlayClick() {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CLICK_SFX);
}

GameObject* Find(const char* name) {
    return SceneManager::Instance().Find(name, true);
}

// Looks up a widget by its object's name. A missing object and a missing component each log their
// own warning and give null, so an incomplete scene shows up in the log and the form goes on with
// the widgets it has.
template <class T>
T* FindComponent(const char* name) {
    GameObject* object = Find(name);
    if (!object) {
        DebugSystem::Instance().Warning(std::string("AuthController: no scene object named ") + name);
        return nullptr;
    }
    T* component = object->GetComponent<T>();
    if (!component)
        DebugSystem::Instance().Warning(std::string("AuthController: ") + name + " lacks its widget");
    return component;
}

// A widget that was not found is passed over.
template <class T>
void SetShown(const Ref<T>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

// A missing field reads as empty text, so requests and saved data still get a value for it.
std::string Text(const Ref<InputField>& field) {
    return field ? field->text : std::string();
}
} // namespace

void AuthController::OnCreated() {
    SceneSystem::Instance().CheckDefaultScene();
}

// The order matters: the hit areas are wired on the fields that InitInputFields has just found,
// and SetStateId shows and hides widgets from both lookups, so it comes last.
void AuthController::OnStart() {
    InitButtonListeners();
    InitInputFields();
    WireHitAreas();
    SetStateId(LOGIN_STATE);
}

void AuthController::OnDestroyed() {
    RemoveButtonListeners();
}

void AuthController::InitButtonListeners() {
    const Ref<AuthController> self(this);
    // Finds the button, stores it in the given member and ties its click to a member function. The
    // listener tests its reference before the call, so a click that finds the controller gone does
    // nothing.
    const auto attach = [&](Ref<Button>& field, const char* name, void (AuthController::*handler)()) {
        field = FindComponent<Button>(name);
        if (field)
            field->AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    attach(loginButton, AuthNamesEnum::LOGIN_BUTTON, &AuthController::LoginButtonHandler);
    attach(registerButton, AuthNamesEnum::REGISTER_BUTTON, &AuthController::RegisterButtonHandler);
    attach(resendCodeButton, AuthNamesEnum::RESEND_CODE_BUTTON,
           &AuthController::ResendCodeVerificationButtonHandler);
    attach(submitAuthButton, AuthNamesEnum::SUBMIT_AUTH_BUTTON, &AuthController::SubmitAuthButtonHandler);
    attach(backFromAuthButton, AuthNamesEnum::BACK_FROM_AUTH_BUTTON, &AuthController::GoBackFromAuthHandler);
}

void AuthController::InitInputFields() {
    loginButtonText = FindComponent<TextLabel>(AuthNamesEnum::LOGIN_TEXT);
    registerButtonText = FindComponent<TextLabel>(AuthNamesEnum::REGISTER_TEXT);
    nameInputField = FindComponent<InputField>(AuthNamesEnum::NAME_INPUT_FIELD);
    emailInputField = FindComponent<InputField>(AuthNamesEnum::EMAIL_INPUT_FIELD);
    passwordInputField = FindComponent<InputField>(AuthNamesEnum::PASSWORD_INPUT_FIELD);
    verificationCodeInputField = FindComponent<InputField>(AuthNamesEnum::VERIFICATION_CODE_INPUT_FIELD);
    isAgreeInputField = FindComponent<Toggle>(AuthNamesEnum::IS_AGREE_INPUT_FIELD);
    agreementContainer = Find(AuthNamesEnum::AGREEMENT_CONTAINER);
    // The content types are set in code, so the form does not rely on how the scene sets up these
    // two fields.
    if (emailInputField) emailInputField->SetContentType(InputField::ContentType::EmailAddress);
    if (passwordInputField) passwordInputField->SetContentType(InputField::ContentType::Password);
}

// The fields and the toggle take the clicks of the buttons laid over them, so that a tap, a click
// and Enter on the keyboard focus all reach them the same way.
void AuthController::WireHitAreas() {
    for (const Ref<InputField>& field : {nameInputField, emailInputField, passwordInputField})
        FieldHitArea::Wire(field.get());
    FieldHitArea::Wire(isAgreeInputField.get());
}

// Clears the listeners on the five buttons that InitButtonListeners filled; buttons that were not
// found are skipped.
void AuthController::RemoveButtonListeners() {
    for (const Ref<Button>& button :
         {loginButton, registerButton, resendCodeButton, submitAuthButton, backFromAuthButton})
        if (button) button->RemoveAllListeners();
}

// The way to change the mode: stateId has to be set first, because DisplayState reads it.
void AuthController::SetStateId(int32_t state) {
    stateId = state;
    DisplayState();
    DebugSystem::Instance().Log(" SetStateId " + std::to_string(state));
}

// Starts from a blank form, with the fields hidden and both captions plain, and then switches on
// what the current state needs. That way nothing is left over from the previous state: going from
// registration to sign-in hides the name field and the agreement without a step of its own. A new
// state needs just its own branch.
void AuthController::DisplayState() {
    SetShown(resendCodeButton, false);
    if (agreementContainer) agreementContainer->SetActive(false);
    for (const Ref<InputField>& field :
         {nameInputField, emailInputField, passwordInputField, verificationCodeInputField})
        SetShown(field, false);
    if (loginButtonText) loginButtonText->text = LOGIN_CAPTION;
    if (registerButtonText) registerButtonText->text = REGISTER_CAPTION;
    if (stateId == REGISTER_STATE) {
        SetShown(nameInputField, true);
        SetShown(emailInputField, true);
        SetShown(passwordInputField, true);
        if (agreementContainer) agreementContainer->SetActive(true);
        if (registerButtonText) registerButtonText->text = REGISTER_CAPTION_SELECTED;
    } else if (stateId == LOGIN_STATE) {
        SetShown(emailInputField, true);
        SetShown(passwordInputField, true);
        if (loginButtonText) loginButtonText->text = LOGIN_CAPTION_SELECTED;
    }
}

// Only switches the form to sign-in mode; the request is sent by the submit button.
void AuthController::LoginButtonHandler() {
    PlayClick();
    SetStateId(LOGIN_STATE);
}

void AuthController::RegisterButtonHandler() {
    PlayClick();
    SetStateId(REGISTER_STATE);
}

// Sends the request that fits the current state; in another state the click makes its sound and
// nothing more. The texts are read at the moment of the click. Each callback tests its reference
// to the controller first, so a response that finds it gone is dropped.
void AuthController::SubmitAuthButtonHandler() {
    PlayClick();
    const Ref<AuthController> self(this);
    if (stateId == REGISTER_STATE) {
        // A toggle that was not found counts as not agreed. The form is sent either way, with
        // is_agree as the text "1" or "0", and the response decides what the player sees.
        const bool agreed = isAgreeInputField && isAgreeInputField->IsOn();
        JsonDictionary fields{{"name", Text(nameInputField)},
                              {"email", Text(emailInputField)},
                              {"password", Text(passwordInputField)},
                              {"is_agree", std::string(agreed ? "1" : "0")}};
        StartRoutine(HttpSystem::PostRequest(std::move(fields), ApiEndPoints::REGISTER_API_URL,
                                             [self](const HttpResponse& response) {
                                                 if (self) self->ResponseHandlerRegister(response);
                                             }));
    } else if (stateId == LOGIN_STATE) {
        JsonDictionary fields{{"email", Text(emailInputField)}, {"password", Text(passwordInputField)}};
        StartRoutine(HttpSystem::PostRequest(std::move(fields), ApiEndPoints::LOGIN_API_URL,
                                             [self](const HttpResponse& response) {
                                                 if (self) self->ResponseHandlerLogin(response);
                                             }));
    }
}

void AuthController::ResendCodeVerificationButtonHandler() {
    PlayClick();
    const Ref<AuthController> self(this);
    // Sends the same two fields as a sign-in, but to the address for confirmation links.
    JsonDictionary fields{{"email", Text(emailInputField)}, {"password", Text(passwordInputField)}};
    StartRoutine(HttpSystem::PostRequest(std::move(fields), ApiEndPoints::SEND_CONFIRM_EMAIL_LINK_API_URL,
                                         [self](const HttpResponse& response) {
                                             if (self) self->ResponseHandlerVerificationCode(response);
                                         }));
}

// Serves both the back button and the delayed return after a success, so the click sound plays in
// both cases. The target is looked up when the call runs, not when it was scheduled.
void AuthController::GoBackFromAuthHandler() {
    PlayClick();
    SceneSystem& scenes = SceneSystem::Instance();
    scenes.SetScene(scenes.GetPreviousScene().sceneName);
}

void AuthController::ResponseHandlerLogin(const HttpResponse& response) {
    const std::string message = JsonParser::getTextByKeyFromJson(response.text, "message");
    // On a refusal the message is shown and the form stays as it was, so the player can correct a
    // field and send again.
    if (response.responseCode != 200) {
        SceneObjectTextManager::ShowError(AuthNamesEnum::COMMON_MESSAGE, message);
        return;
    }
    // The stored name is the account's own, whatever the name field held.
    if (nameInputField) nameInputField->SetText(JsonParser::getTextByKeyFromJson(response.text, "name"));
    SaveAuthData();
    SceneObjectTextManager::ShowSuccess(AuthNamesEnum::COMMON_MESSAGE, message);
    // Prevents a second request during the delay. Enter is covered too, because HandleFormKeys
    // submits only while this button is active.
    SetShown(submitAuthButton, false);
    ScheduleCall(GO_BACK_CALL, GO_BACK_DELAY_SECONDS, [this] { GoBackFromAuthHandler(); });
}

// Works like the sign-in answer, except that the name is saved as the player typed it and not
// taken from the response.
void AuthController::ResponseHandlerRegister(const HttpResponse& response) {
    const std::string message = JsonParser::getTextByKeyFromJson(response.text, "message");
    if (response.responseCode != 200) {
        SceneObjectTextManager::ShowError(AuthNamesEnum::COMMON_MESSAGE, message);
        return;
    }
    SaveAuthData();
    SceneObjectTextManager::ShowSuccess(AuthNamesEnum::COMMON_MESSAGE, message);
    SetShown(submitAuthButton, false);
    ScheduleCall(GO_BACK_CALL, GO_BACK_DELAY_SECONDS, [this] { GoBackFromAuthHandler(); });
}

// Saves nothing and leaves the submit button as it is, since asking for a link does not sign the
// player in.
void AuthController::ResponseHandlerVerificationCode(const HttpResponse& response) {
    const std::string message = JsonParser::getTextByKeyFromJson(response.text, "message");
    if (response.responseCode != 200) {
        SceneObjectTextManager::ShowError(AuthNamesEnum::COMMON_MESSAGE, message);
        return;
    }
    SceneObjectTextManager::ShowSuccess(AuthNamesEnum::COMMON_MESSAGE, message);
    ScheduleCall(GO_BACK_CALL, GO_BACK_DELAY_SECONDS, [this] { GoBackFromAuthHandler(); });
}

// Reads the form fields, not the response, so it has to run while they still hold what was sent.
// The password goes through SaveCryptData, unlike the name and the address.
void AuthController::SaveAuthData() {
    SaveSystem& save = SaveSystem::Instance();
    save.SaveData(SaveSystem::PLAYER_NAME_KEY, Text(nameInputField));
    save.SaveData(SaveSystem::PLAYER_EMAIL_KEY, Text(emailInputField));
    save.SaveCryptData(SaveSystem::PLAYER_PASSWORD_KEY, Text(passwordInputField));
}

// The order of this list is the Tab order: e-mail, password, then name. Hidden or disabled fields
// are left out, so sign-in mode yields two fields and registration three.
std::vector<InputField*> AuthController::VisibleFields() const {
    std::vector<InputField*> out;
    for (const Ref<InputField>& field : {emailInputField, passwordInputField, nameInputField})
        if (field && field->gameObject().activeInHierarchy() && field->interactable)
            out.push_back(field.get());
    return out;
}

void AuthController::OnFrame() {
    HandleFormKeys();
}

// Typing owns the keyboard, so the keys of the form are read here, not by the menu navigation: the
// field that had focus at the end of last frame may have let it go on Enter already this frame.
void AuthController::HandleFormKeys() {
    // Without a field focused at the end of the last frame the keys are left to others.
    if (!typingLastFrame) return;
    const std::vector<InputField*> fields = VisibleFields();
    const auto focused =
        std::find_if(fields.begin(), fields.end(), [](InputField* f) { return f->IsFocused(); });
    // Enter works without a focused field in this frame, which is why this branch comes before the
    // check that Tab needs.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        // Both Enter keys are marked as used, whichever of them was pressed.
        Input::UseKey(KeyCode::Return);
        Input::UseKey(KeyCode::KeypadEnter);
        if (focused != fields.end()) (*focused)->DeactivateInputField();
        if (submitAuthButton && submitAuthButton->gameObject().activeInHierarchy()) SubmitAuthButtonHandler();
        return;
    }
    if (!Input::GetKeyDown(KeyCode::Tab) || focused == fields.end()) return;
    Input::UseKey(KeyCode::Tab);
    const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    // Signed, so that stepping back from the first field gives -1 and not a huge number. In
    // registration mode Tab on the password goes from 1 to 2, the name; Tab on the name gives 3,
    // which is past the end, and focus leaves the fields.
    const long next = (focused - fields.begin()) + (back ? -1 : 1);
    InputField* current = *focused;
    if (next >= 0 && next < static_cast<long>(fields.size())) {
        // The next field takes focus first, so text input (and a phone's keyboard) stays on.
        fields[static_cast<size_t>(next)]->ActivateInputField();
        current->DeactivateInputField();
        return;
    }
    // Past the last field the keyboard goes on over the buttons: the agreement, then sending.
    current->DeactivateInputField();
    // Going back from the first field leads to the button of the current mode. Going forward in
    // registration leads to the button over the agreement toggle, if the agreement is showing.
    Button* to = nullptr;
    if (back)
        to = stateId == REGISTER_STATE ? registerButton.get() : loginButton.get();
    else if (stateId == REGISTER_STATE && agreementContainer && agreementContainer->activeInHierarchy())
        to = FieldHitArea::Of(isAgreeInputField.get());
    // Takes the forward step in sign-in mode, where nothing was chosen above, and also steps in
    // when the chosen button does not exist.
    if (!to) to = submitAuthButton.get();
    if (to) UIEventSystem::SetFocused(&to->gameObject());
}

// Runs after the frame's key handling, so HandleFormKeys sees the focus as it stood one frame
// earlier. One focused field among the three is enough to set the flag.
void AuthController::OnLateFrame() {
    typingLastFrame = false;
    for (const Ref<InputField>& field : {nameInputField, emailInputField, passwordInputField})
        typingLastFrame = typingLastFrame || (field && field->IsFocused());
}
