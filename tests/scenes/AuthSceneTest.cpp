// The sign-in screen's own scene file, driven through the real pointer and keyboard path against a
// server of the test's that records what the screen sends and answers as each case needs.
#include "account/AuthController.h"
#include "e2e/HttpTestServer.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/ScenesEnum.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioSource.h"
#include "platform/InputField.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "presentation/AudioSystem.h"
#include "server_api/HttpSystem.h"
#include "support/HeadlessScreenshots.h"
#include "support/RealSceneFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>

namespace {

using N = AuthNamesEnum;

// The one scripted reply shared by the log-in, registration and confirmation-link routes. It stays
// in force until Script replaces it, so repeated requests get the same answer.
struct Answer {
    int status = 200;
    std::string body;
};

// Every test starts on the sign-in screen with the main menu loaded before it. The test sends
// pointer and key events frame by frame, the screen posts to the local server, and the server's
// handler replies with whatever answer holds at that moment. The tests then look at the message
// label, the saved data and the active scene.
class AuthSceneTest : public RealSceneFixture {
  protected:
    void SetUp() override {
        RealSceneFixture::SetUp();
        // The override fixes what the client believes about the network, so the outcome does not
        // depend on the machine running the test. TearDown lifts it again with nullopt.
        NetworkReachability::SetOverride(NetworkReachability::Kind::ViaLocalNetwork);
        // The request limit is static state that outlives a test, so requests made by an earlier
        // test would otherwise count against this one.
        HttpSystem::ResetRateLimit();
        for (const char* path : {ApiEndPoints::LOGIN_API_URL, ApiEndPoints::REGISTER_API_URL,
                                 ApiEndPoints::SEND_CONFIRM_EMAIL_LINK_API_URL})
            server.Respond(path, [this](const RecordedRequest&, httplib::Response& res) {
                // The handler reads answer when a request arrives, not when the route is
                // registered, so a later Script call takes effect. The lock keeps it from reading
                // a half-written answer.
                std::lock_guard lock(answerMutex);
                res.status = answer.status;
                res.set_content(answer.body, "application/json");
            });
        // The address must be set before the first scene opens, because the main menu sends
        // requests of its own.
        HttpSystem::SetBaseUrl(server.baseUrl());
        // The player came to the screen from the main menu.
        Open(ScenesEnum::MAIN_MENU_SCENE);
        Open(ScenesEnum::AUTH_SCENE);
    }
    void TearDown() override {
        // The handler uses answer and answerMutex through the captured this. Both are declared
        // after server and so are destroyed before it, which is why the server is stopped here and
        // not left to its destructor.
        server.Stop();
        NetworkReachability::SetOverride(std::nullopt);
        RealSceneFixture::TearDown();
    }

    // Sets the reply for requests that arrive from now on, so call it before the click or key that
    // sends the form.
    void Script(int status, std::string body) {
        std::lock_guard lock(answerMutex);
        answer = {status, std::move(body)};
    }
    // The lookup has to reach hidden objects too: one test fills the name field while the log-in
    // tab hides it.
    static GameObject* Object(const char* name) { return SceneManager::Instance().Find(name, true); }
    // An object missing from the scene counts as not shown, like one switched off itself or
    // through a parent.
    static bool Shown(const char* name) { return Object(name) && Object(name)->activeInHierarchy(); }
    // The component is looked up afresh on each call, so no pointer is kept across a scene change.
    // The name must belong to an object in the open scene, since the result of the lookup is used
    // unchecked.
    static InputField* Field(const char* name) { return Object(name)->GetComponent<InputField>(); }
    static std::string Caption(const char* name) { return Object(name)->GetComponent<TextLabel>()->text; }
    static TextLabel* Message() { return Object(N::COMMON_MESSAGE)->GetComponent<TextLabel>(); }
    static AuthController* Controller() {
        return SceneManager::Instance().Find("AuthController")->GetComponent<AuthController>();
    }
    // Pointer events need a position, so the object's rectangle is reduced to its middle: a box at
    // x 100 that is 40 wide gives 120.
    static Vec2 CentreOf(const std::string& name) {
        const ScreenRect r = RectOf(name);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A click on the field's box, as a player would to start typing.
    void ClickField(const char* name) { Click(CentreOf(name)); }
    // The whole text arrives as one event in one frame and is added to what the focused field
    // already holds.
    void Type(const std::string& text) { Frame({PlatformEvent::Text(text)}); }
    // Press and release fall in the same frame, so the key is not held when the next frame begins.
    void Key(const char* key) { Frame({PlatformEvent::Key(key, true), PlatformEvent::Key(key, false)}); }
    // Shift goes down ahead of Tab and comes up only in the following frame, so Tab is handled
    // while Shift is held.
    void ShiftTab() {
        Frame({PlatformEvent::Key("Left Shift", true), PlatformEvent::Key("Tab", true),
               PlatformEvent::Key("Tab", false)});
        Frame({PlatformEvent::Key("Left Shift", false)});
    }
    // Sends the form and waits for the answer's message.
    void SubmitAndWait() {
        // The earlier count and the cleared label make the wait specific to this submission;
        // without them an older request or message could end it at once.
        const size_t before = server.Count();
        Message()->text.clear();
        Click(CentreOf(N::SUBMIT_AUTH_BUTTON));
        // Both conditions are needed, since the request reaches the server before the screen has
        // shown its answer. A failed ASSERT returns from this helper only, and the calling test
        // carries on.
        ASSERT_TRUE(StepUntil([&] { return server.Count() > before && !Message()->text.empty(); }));
    }
    JsonDictionary LastFields() const {
        const auto requests = server.Requests();
        // ASSERT works only in functions returning void, so this is an EXPECT, and the empty case
        // returns an empty dictionary instead of calling back() on an empty list.
        EXPECT_FALSE(requests.empty());
        return requests.empty() ? JsonDictionary{} : JsonParser::ParseJsonToDictionary(requests.back().body);
    }
    // Without an audio system or an effects source the answer is false, the same as silence.
    static bool ClickSounding() {
        AudioSystem* audio = AudioSystem::Instance.get();
        return audio && audio->sfxSource && audio->sfxSource->IsPlaying();
    }
    // An entry that was not saved and one saved as an empty text both read as empty here.
    static std::string Saved(const char* key) { return SaveSystem::Instance().LoadData(key, ""); }
    // Sets the texts directly, without focus or key events, for tests that are not about typing.
    void FillLogIn(const std::string& email, const std::string& password) {
        Field(N::EMAIL_INPUT_FIELD)->SetText(email);
        Field(N::PASSWORD_INPUT_FIELD)->SetText(password);
    }

    HttpTestServer server;
    std::mutex answerMutex;
    Answer answer;
};

TEST_F(AuthSceneTest, EntryShowsTheLogInFormAndTheTabsSwitchKeepingTheTexts) {
    EXPECT_EQ(Controller()->stateId, AuthController::LOGIN_STATE);
    EXPECT_TRUE(Shown(N::EMAIL_INPUT_FIELD));
    EXPECT_TRUE(Shown(N::PASSWORD_INPUT_FIELD));
    EXPECT_FALSE(Shown(N::NAME_INPUT_FIELD));
    EXPECT_FALSE(Shown(N::AGREEMENT_CONTAINER));
    EXPECT_FALSE(Shown(N::VERIFICATION_CODE_INPUT_FIELD));
    EXPECT_FALSE(Shown(N::RESEND_CODE_BUTTON));
    // The active tab is recognised by the underline tags around its caption; switching tabs moves
    // them to the other one.
    EXPECT_EQ(Caption(N::LOGIN_TEXT), "<u>Log In</u>");
    EXPECT_EQ(Caption(N::REGISTER_TEXT), "Sign Up");
    EXPECT_EQ(Field(N::PASSWORD_INPUT_FIELD)->contentType(), InputField::ContentType::Password);
    EXPECT_EQ(Field(N::EMAIL_INPUT_FIELD)->contentType(), InputField::ContentType::EmailAddress);

    // The address is entered before the first switch so that the last check can show it survived
    // two.
    Field(N::EMAIL_INPUT_FIELD)->SetText("kept@example.com");
    Click(CentreOf(N::REGISTER_BUTTON));
    EXPECT_EQ(Controller()->stateId, AuthController::REGISTER_STATE);
    for (const char* name :
         {N::NAME_INPUT_FIELD, N::EMAIL_INPUT_FIELD, N::PASSWORD_INPUT_FIELD, N::AGREEMENT_CONTAINER})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown(N::VERIFICATION_CODE_INPUT_FIELD));
    EXPECT_FALSE(Shown(N::RESEND_CODE_BUTTON));
    EXPECT_EQ(Caption(N::LOGIN_TEXT), "Log In");
    EXPECT_EQ(Caption(N::REGISTER_TEXT), "<u>Sign Up</u>");

    Tap(CentreOf(N::LOGIN_BUTTON));
    EXPECT_EQ(Controller()->stateId, AuthController::LOGIN_STATE);
    EXPECT_FALSE(Shown(N::NAME_INPUT_FIELD));
    EXPECT_EQ(Field(N::EMAIL_INPUT_FIELD)->text, "kept@example.com");
}

// Typed text goes through text input; Tab walks the fields top to bottom (Shift+Tab back), and Enter
// sends the form from any field.
TEST_F(AuthSceneTest, TypingTabAndEnterGoThroughTheRealInputPath) {
    // The registration tab is used because it shows three text fields, enough to tell the order of
    // Tab from that of Shift+Tab.
    Click(CentreOf(N::REGISTER_BUTTON));
    ClickField(N::EMAIL_INPUT_FIELD);
    ASSERT_TRUE(Field(N::EMAIL_INPUT_FIELD)->IsFocused());
    EXPECT_TRUE(Input::textInputActive());
    Type("nova@example.com");
    Key("Tab");
    EXPECT_FALSE(Field(N::EMAIL_INPUT_FIELD)->IsFocused());
    ASSERT_TRUE(Field(N::PASSWORD_INPUT_FIELD)->IsFocused());
    EXPECT_TRUE(Input::textInputActive()) << "text input must stay on between fields";
    Type("sparks");
    Key("Tab");
    ASSERT_TRUE(Field(N::NAME_INPUT_FIELD)->IsFocused());
    Type("Nova");
    // Going back must leave the earlier text in place: "sparks" followed by "99" has to read
    // "sparks99", not "99".
    ShiftTab();
    ASSERT_TRUE(Field(N::PASSWORD_INPUT_FIELD)->IsFocused());
    Type("99");
    EXPECT_EQ(Field(N::EMAIL_INPUT_FIELD)->text, "nova@example.com");
    EXPECT_EQ(Field(N::PASSWORD_INPUT_FIELD)->text, "sparks99");
    EXPECT_EQ(Field(N::NAME_INPUT_FIELD)->text, "Nova");
    // The field's text keeps the real password while its label shows the mask. "sparks99" has
    // eight characters, hence eight asterisks; whatever follows them in the label is not checked.
    const std::string shown = Object(N::PASSWORD_INPUT_FIELD)->GetComponentInChildren<TextLabel>()->text;
    EXPECT_EQ(shown.find("sparks"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(0, 8), "********");

    // A refusal keeps the form on the screen, which the agreement steps at the end of this test
    // rely on.
    Script(400, R"({"message":"Please accept the terms of service and the privacy policy"})");
    // The focus is on the password field here, not on the last one, so this shows Enter sending
    // the form from the middle of it.
    Key("Return");
    EXPECT_FALSE(Input::textInputActive());
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 1 && !Message()->text.empty(); }));
    const JsonDictionary sent = LastFields();
    ASSERT_NE(sent.Find("name"), nullptr);
    EXPECT_EQ(sent.Find("name")->GetString(), "Nova");
    ASSERT_NE(sent.Find("is_agree"), nullptr);
    EXPECT_EQ(sent.Find("is_agree")->GetString(), "0"); // the toggle was never switched on
    EXPECT_EQ(sent.Find("password"), nullptr) << "the client sends a token, never the password";
    EXPECT_EQ(Message()->text, "Please accept the terms of service and the privacy policy");

    // Past the last field the keyboard reaches the agreement: Enter switches it on.
    ClickField(N::NAME_INPUT_FIELD);
    Key("Tab");
    EXPECT_FALSE(Input::textInputActive());
    Key("Return");
    EXPECT_TRUE(Object(N::IS_AGREE_INPUT_FIELD)->GetComponent<Toggle>()->IsOn());
}

TEST_F(AuthSceneTest, EveryAnswerShowsItsMessageAndOnlySuccessSavesAndLeaves) {
    const Color green{0, 145.0f / 255.0f, 0, 1}, red{1, 0, 0, 1};
    // One row is one submission and its expected result. Log-in saves the name from the answer,
    // "Rita Volt", although the name field holds "typed name"; the registration answer carries no
    // name, so the typed one is saved. Refused rows expect nothing saved.
    struct Case {
        const char* what;
        int32_t state;
        int status;
        std::string body;
        std::string message;
        bool success;
        std::string savedName;
    } cases[] = {
        {"log-in accepted", AuthController::LOGIN_STATE, 200,
         R"({"message":"Welcome back, Rita Volt!","name":"Rita Volt"})", "Welcome back, Rita Volt!", true,
         "Rita Volt"},
        {"log-in refused", AuthController::LOGIN_STATE, 401, R"({"message":"Wrong e-mail or password"})",
         "Wrong e-mail or password", false, ""},
        {"log-in answer without a message", AuthController::LOGIN_STATE, 500, R"({"error":true})",
         "Unknown error, please try later", false, ""},
        {"log-in answer that is not JSON", AuthController::LOGIN_STATE, 502, "<html>Bad gateway</html>",
         "Unknown error, please try later", false, ""},
        {"registration accepted", AuthController::REGISTER_STATE, 200,
         R"({"message":"Welcome, typed name! We sent a confirmation link to rita@example.com"})",
         "Welcome, typed name! We sent a confirmation link to rita@example.com", true, "typed name"},
        {"e-mail taken", AuthController::REGISTER_STATE, 409,
         R"({"message":"An account with this e-mail address already exists"})",
         "An account with this e-mail address already exists", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save.reset(); // the old store closes before the new one opens
        // Assigning without the reset above would construct the new store first and destroy the
        // old one afterwards.
        save = std::make_unique<FreshSaveStore>();
        HttpSystem::ResetRateLimit(); // the menu's own requests count against the client's limit
        Open(ScenesEnum::MAIN_MENU_SCENE);
        Open(ScenesEnum::AUTH_SCENE);
        // The screen opens on the log-in form, so only the registration rows need a click.
        if (c.state == AuthController::REGISTER_STATE) Click(CentreOf(N::REGISTER_BUTTON));
        Field(N::NAME_INPUT_FIELD)->SetText("typed name");
        FillLogIn("rita@example.com", "resistor42");
        Script(c.status, c.body);
        SubmitAndWait();
        EXPECT_EQ(Message()->text, c.message);
        EXPECT_TRUE(Message()->color.ApproximatelyEquals(c.success ? green : red));
        // Success takes the button away while the message is up; a refusal leaves it for another
        // try.
        EXPECT_EQ(Shown(N::SUBMIT_AUTH_BUTTON), !c.success);
        EXPECT_EQ(Saved(SaveSystem::PLAYER_NAME_KEY), c.savedName);
        EXPECT_EQ(Saved(SaveSystem::PLAYER_EMAIL_KEY), c.success ? "rita@example.com" : "");
        EXPECT_EQ(SaveSystem::Instance().LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, ""),
                  c.success ? "resistor42" : "");
        // The message stays up for two seconds, then the screen returns to where the player was.
        StepFrames(100);
        EXPECT_EQ(SceneManager::Instance().activeSceneName(), ScenesEnum::AUTH_SCENE);
        EXPECT_FALSE(ClickSounding()) << "the submit click is long over";
        bool clicked = false;
        // The 100 frames above stop short of the two seconds and these 40 run past them, so
        // leaving must fall inside this loop. It steps one frame at a time and remembers any click
        // heard, since the sound may be over by the last frame.
        for (int frame = 0; frame < 40; ++frame) {
            StepFrames(1);
            clicked = clicked || ClickSounding();
        }
        EXPECT_EQ(clicked, c.success) << "leaving clicks once more";
        // Carries out a scene change requested during those frames before the active scene is
        // checked. After a refusal the sign-in screen must still be the active one.
        SceneManager::Instance().ProcessPendingLoad();
        EXPECT_EQ(SceneManager::Instance().activeSceneName(),
                  c.success ? ScenesEnum::MAIN_MENU_SCENE : ScenesEnum::AUTH_SCENE);
    }
}

TEST_F(AuthSceneTest, ThePasswordIsStoredOnlyEncrypted) {
    FillLogIn("rita@example.com", "resistor42");
    Script(200, R"({"message":"Welcome back, Rita Volt!","name":"Rita Volt"})");
    SubmitAndWait();
    // Reading the password back first proves it was saved at all; otherwise the checks for its
    // absence would also pass on an empty store.
    ASSERT_EQ(SaveSystem::Instance().LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, ""), "resistor42");
    // Reading through PreferenceStore skips the decryption that LoadCryptData performs, so this is
    // the text as stored.
    const std::optional<std::string> raw =
        PreferenceStore::Instance().GetString(SaveSystem::PLAYER_PASSWORD_KEY);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->find("resistor42"), std::string::npos) << *raw;
    // Nowhere in the store's files either, the journal included; the e-mail beside it, kept as plain
    // text, shows that the files read are the ones written.
    const std::string db = PreferenceStore::Instance().DatabasePath();
    std::string bytes;
    // A file that does not exist adds no bytes, because a stream that failed to open is at its end
    // from the start.
    for (const std::string& file : {db, db + "-wal"}) {
        std::ifstream in(file, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(bytes.find("rita@example.com"), std::string::npos);
    EXPECT_EQ(bytes.find("resistor42"), std::string::npos) << "the store holds the password in the clear";
}

TEST_F(AuthSceneTest, ConfirmationLinkResendLeavesTheFormAndSavesNothing) {
    FillLogIn("rita@example.com", "resistor42");
    Script(200, R"({"message":"We sent a new confirmation link to rita@example.com"})");
    // The handler is called directly because the resend button is hidden on the log-in form.
    Controller()->ResendCodeVerificationButtonHandler();
    ASSERT_TRUE(StepUntil([&] { return !Message()->text.empty(); }));
    EXPECT_EQ(Message()->text, "We sent a new confirmation link to rita@example.com");
    // The status is 200, as for an accepted log-in, yet the submit button must stay and no address
    // may be saved.
    EXPECT_TRUE(Shown(N::SUBMIT_AUTH_BUTTON));
    EXPECT_EQ(Saved(SaveSystem::PLAYER_EMAIL_KEY), "");
    // All three routes give the same scripted answer, so only the recorded path tells which one
    // was called.
    EXPECT_EQ(server.Requests().back().path, ApiEndPoints::SEND_CONFIRM_EMAIL_LINK_API_URL);
}

TEST_F(AuthSceneTest, BackReturnsToTheScreenThePlayerCameFrom) {
    Click(CentreOf(N::BACK_FROM_AUTH_BUTTON));
    SceneManager::Instance().ProcessPendingLoad();
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), ScenesEnum::MAIN_MENU_SCENE);
}

TEST_F(AuthSceneTest, ScreenshotsOfBothTabsAndAnError) {
    HeadlessScreenshots shots;
    if (!shots.Open("sign-in")) GTEST_SKIP() << "no renderer";
    // The fixture opened both scenes before there was a renderer, so they are opened again now
    // that one is in place.
    Open(ScenesEnum::MAIN_MENU_SCENE);
    Open(ScenesEnum::AUTH_SCENE);
    FillLogIn("rita@example.com", "resistor42");
    StepFrames(2);
    EXPECT_TRUE(shots.Shot("auth_login.png"));
    Click(CentreOf(N::REGISTER_BUTTON));
    Field(N::NAME_INPUT_FIELD)->SetText("Rita Volt");
    Click(CentreOf(N::IS_AGREE_INPUT_FIELD));
    // Confirms that the click landed on the toggle before the picture is taken.
    EXPECT_TRUE(Object(N::IS_AGREE_INPUT_FIELD)->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(shots.Shot("auth_register.png"));
    Script(409, R"({"message":"An account with this e-mail address already exists"})");
    SubmitAndWait();
    EXPECT_TRUE(shots.Shot("auth_register_error.png"));
    shots.Close();
}

// The main menu says who is signed in, by the saved name, and its account button opens this screen.
TEST_F(AuthSceneTest, TheMainMenuShowsTheSavedNameAndOpensTheScreen) {
    HeadlessScreenshots shots;
    // Without a renderer only the pictures are left out; the captions and the button are still
    // checked.
    const bool drawing = shots.Open("main menu account");
    const struct {
        const char* name;
        const char* email;
        std::string shown;
    } cases[] = {{"", "", "Log in / Sign up"},
                 {"Rita Volt", "", "Log in / Sign up"},
                 {"Rita Volt", "rita@example.com", "Signed in: Rita Volt"}};
    // The saved e-mail decides whether someone counts as signed in: the second case has a name but
    // no address and still gets the log-in caption. The menu is reopened for each case so that it
    // reads the values just saved.
    for (const auto& c : cases) {
        SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, c.name);
        SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, c.email);
        Open(ScenesEnum::MAIN_MENU_SCENE);
        EXPECT_EQ(Object(N::ACCOUNT_BUTTON)->GetComponentInChildren<TextLabel>()->text, c.shown);
    }
    if (drawing) {
        EXPECT_TRUE(shots.Shot("main_menu_signed_in.png"));
    }
    // The menu still shows the last case, so this also covers opening the screen while signed in.
    Tap(CentreOf(N::ACCOUNT_BUTTON));
    SceneManager::Instance().ProcessPendingLoad();
    EXPECT_EQ(SceneManager::Instance().activeSceneName(), ScenesEnum::AUTH_SCENE);
    if (drawing) shots.Close();
}

} // namespace
