/*
 * Tests the version label and the picture banner against a local server whose answer can be
 * changed while the components run. A test usually sets the answer, creates the component, lets
 * UntilRequests wait for the request and its effects, and then looks at labels, scene objects,
 * error counts and logged lines. Refresh waits pass in game time through Wait, while the server
 * answers in real time. Some banner tests call its functions directly with the request loop off.
 * The final two suites check placement and the reading of the edge from a scene file.
 */
#include "e2e/HttpFixture.h"
#include "foundation/PlatformSystem.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/Texture2D.h"
#include "platform/UIImage.h"
#include "server_api/BmInform.h"
#include "server_api/VersionInfoView.h"
#include "support/ClosedPort.h"
#include "support/PngBytes.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>
#include <mutex>

namespace {

// The banner's and the version's endpoints answer whatever the test last set.
class NoticesTest : public HttpFixture {
  protected:
    void SetUp() override {
        HttpFixture::SetUp();
        HttpSystem::SetBaseUrl(server.baseUrl());
        for (const char* path : {ApiEndPoints::A_API_URL, ApiEndPoints::VERSION_API_URL})
            server.Respond(path, [this](const RecordedRequest&, httplib::Response& res) {
                // The handler runs on a thread of the server while the test changes the answer on
                // its own. The lock keeps status and body a matching pair.
                std::lock_guard lock(answerMutex);
                res.status = status;
                res.set_content(body, "application/json");
            });
    }
    // Takes effect from the next request on and for both endpoints, so it is called before the
    // component under test is created.
    void Answer(int newStatus, std::string newBody) {
        std::lock_guard lock(answerMutex);
        status = newStatus;
        body = std::move(newBody);
    }
    // Steps game time in half seconds until the server has seen `count` requests and the answers are in.
    // (Only the endpoint's own: the logged errors go to the server too.)
    void UntilRequests(size_t count, const char* path = ApiEndPoints::A_API_URL) {
        // A failed ASSERT leaves only this helper, not the test that called it; the checks that
        // follow there still run.
        ASSERT_TRUE(StepUntil([&] { return Requests(path) >= count; })) << count << " requests";
        // This waits for every transfer of the client, including the logged errors on their way to
        // the server. The two frames after it let the component act on the answer.
        ASSERT_TRUE(StepUntil([] { return HttpClient::Instance().inFlight() == 0; }));
        StepFrames(2);
    }
    size_t Requests(const char* path = ApiEndPoints::A_API_URL) const {
        size_t n = 0;
        // The server's record covers the whole test, so callers compare with a running total or
        // with a count taken beforehand.
        for (const RecordedRequest& r : server.Requests())
            n += r.path == path;
        return n;
    }
    // Game time passes in steps of a second.
    static void Wait(int seconds) { StepFrames(seconds, 1.0); }
    // Counts over the fixture's collected lines; a test that repeats a case clears them first so
    // that older errors don't count.
    size_t ErrorsStartingWith(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& [level, message] : lines)
            n += level == DebugSystem::ERROR_TYPE && message.starts_with(prefix);
        return n;
    }
    // Builds an answer with all five settings. The picture text is pasted in without escaping, so
    // it must not hold quotes or backslashes, which Base64 doesn't.
    static std::string FullAnswer(const std::string& img, bool enabled = true, int refresh = 60,
                                  int maxErrors = 30) {
        return R"({"img": ")" + img +
               R"(", "url": "https://zorvantis.example/?utm_source=app", "isEnabled": )" +
               (enabled ? "true" : "false") + R"(, "timeRefresh": )" + std::to_string(refresh) +
               R"(, "maxCountErrors": )" + std::to_string(maxErrors) + "}";
    }
    BmInform* Banner(int32_t maxCountErrors = 30) {
        auto* banner = SceneManager::Instance().CreateObject("InfoBanner")->AddComponent<BmInform>();
        // Set before the first frame runs. A full answer that is accepted replaces it with the
        // server's limit.
        banner->maxCountErrors = maxCountErrors;
        return banner;
    }
    static size_t ObjectsNamed(const Scene& scene, const std::string& name) {
        size_t n = 0;
        // Destroyed objects can stay listed until a later frame, so those already marked are left
        // out.
        for (const auto& o : scene.objects())
            n += o->name == name && !o->IsDestroying();
        return n;
    }

    HttpTestServer server;
    std::mutex answerMutex;
    int status = 200;
    std::string body = "{}";
};

using VersionInfoTest = NoticesTest;

TEST_F(VersionInfoTest, TheLabelShowsTheServersMessageOnlyWhenItNamesAnotherVersion) {
    // Taken from the running build, so the expected label doesn't have to change with each
    // version.
    const std::string mine = PlatformSystem::GetAppVer();
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string label;
        bool error;
    };
    // An answer that names the same version is fine but its message is ignored. One that names
    // another version without a message is an error, and so is a complete body sent with status
    // 500. In each of these cases the label keeps the game's own version.
    const std::vector<Case> cases = {
        {"same version", 200, R"({"latest_version": ")" + mine + R"(", "latest_version_message": "Update!"})",
         "ver. " + mine, false},
        {"newer version", 200,
         R"({"latest_version": "9.9.9", "latest_version_message": "Version 9.9.9 is out"})",
         "Version 9.9.9 is out", false},
        {"no message", 200, R"({"latest_version": "9.9.9"})", "ver. " + mine, true},
        {"not json", 200, "<html>gateway</html>", "ver. " + mine, true},
        {"server error", 500, R"({"latest_version": "9.9.9", "latest_version_message": "x"})", "ver. " + mine,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer(c.status, c.body);
        // Older lines are cleared because the check below also demands that no error was logged in
        // the good cases.
        lines.clear();
        const size_t before = Requests(ApiEndPoints::VERSION_API_URL);
        GameObject* line = SceneManager::Instance().CreateObject("VersionInfo");
        // The label is in place before the view is added, since a view that finds no label reports
        // an error and sends no request.
        auto* label = line->AddComponent<TextLabel>();
        line->AddComponent<VersionInfoView>();
        StepFrames(1);
        EXPECT_EQ(label->text, "ver. " + mine); // before the answer
        UntilRequests(before + 1, ApiEndPoints::VERSION_API_URL);
        EXPECT_EQ(label->text, c.label);
        EXPECT_EQ(Logged(DebugSystem::ERROR_TYPE, "Version info response error: " + c.body), c.error);
        // The object has to be gone before the next round, which creates another one with the same
        // name.
        SceneManager::Instance().Destroy(*line);
        StepFrames(1);
    }
}

TEST_F(VersionInfoTest, WithTheServerDownTheLabelKeepsTheVersionAndTheFailureIsLogged) {
    // Replaces the test server's address from SetUp with one where the connection is refused.
    HttpSystem::SetBaseUrl(ClosedPort::Url());
    GameObject* line = SceneManager::Instance().CreateObject("VersionInfo");
    auto* label = line->AddComponent<TextLabel>();
    line->AddComponent<VersionInfoView>();
    // The text after the prefix is left open, because here it comes from the failed connection and
    // not from a body the test has set.
    ASSERT_TRUE(StepUntil([&] { return ErrorsStartingWith("Version info response error: ") == 1; }));
    EXPECT_EQ(label->text, "ver. " + PlatformSystem::GetAppVer());
}

TEST_F(VersionInfoTest, WithoutItsLabelTheViewSaysSoAndAsksNothing) {
    SceneManager::Instance().CreateObject("Elsewhere")->AddComponent<VersionInfoView>();
    StepFrames(5);
    EXPECT_TRUE(Logged(DebugSystem::ERROR_TYPE, "VersionInfoView: VresionInfo not found"));
    EXPECT_EQ(Requests(ApiEndPoints::VERSION_API_URL), 0u);
}

using BannerTest = NoticesTest;

TEST_F(BannerTest, AFullAnswerBuildsTheBannerOnceAndLaterAnswersOnlyReplaceThePicture) {
    // The picture is 300 by 50 and is laid out at 600 by 100, the same 6:1 ratio, in units of the
    // canvas's reference size. The ratio is checked again on screen, after the canvas has been
    // scaled.
    Answer(200, FullAnswer(PngBase64(300, 50, 0xff19e3ff)));
    BmInform* banner = Banner();
    UntilRequests(1);
    GameObject* root = SceneManager::Instance().Find("BmInform");
    ASSERT_NE(root, nullptr);
    const Canvas* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 30000);
    EXPECT_EQ(canvas->referenceResolution.x, 1080);
    EXPECT_EQ(canvas->referenceResolution.y, 1920);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 0.5f);
    GameObject* image = SceneManager::Instance().Find("AdBa");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(&image->transform.parent()->gameObject(), root);
    const auto* place = image->GetComponent<RectTransform>();
    EXPECT_EQ(place->sizeDelta.x, 600);
    EXPECT_EQ(place->sizeDelta.y, 100);
    // Top by default: on the screen's top edge, centred.
    const ScreenRect onScreen = place->ScreenRectangle();
    EXPECT_NEAR(onScreen.y, 0, 0.5);
    EXPECT_NEAR(onScreen.x + onScreen.w / 2, Application::screenWidth() / 2.0, 0.5);
    EXPECT_NEAR(onScreen.w / onScreen.h, 6, 0.01);
    ASSERT_NE(banner->shownTexture(), nullptr);
    EXPECT_EQ(banner->shownTexture()->width(), 300);
    EXPECT_EQ(image->GetComponent<UIImage>()->sprite, banner->shownTexture()->spriteName());
    EXPECT_EQ(banner->clickUrl, "https://zorvantis.example/?utm_source=app");

    // Kept to prove that the second answer gives the image another sprite. The new picture also
    // differs in width, 200 instead of 300, so a stale texture would be noticed.
    const std::string firstPicture = banner->shownTexture()->spriteName();
    Answer(200, FullAnswer(PngBase64(200, 40, 0xffff2bd6)));
    // Matches the 60 s refresh that FullAnswer sends by default, so the second request becomes
    // due.
    Wait(60);
    UntilRequests(2);
    // One canvas and the same image pointer show that the later answer reused the objects and
    // didn't build a second set on top.
    EXPECT_EQ(ObjectsNamed(*banner->gameObject().scene(), "BmInform"), 1u);
    EXPECT_EQ(SceneManager::Instance().Find("AdBa"), image);
    EXPECT_EQ(banner->shownTexture()->width(), 200);
    EXPECT_NE(image->GetComponent<UIImage>()->sprite, firstPicture);
    EXPECT_EQ(image->GetComponent<UIImage>()->sprite, banner->shownTexture()->spriteName());
    EXPECT_EQ(banner->countErrors, 0);
}

TEST_F(BannerTest, TheServersRefreshTimeSetsTheNextWait) {
    // Both numbers differ from FullAnswer's 60 and from the limit of 30 that Banner sets, so 120
    // and 7 can only come from this answer.
    Answer(200, FullAnswer(PngBase64(30, 5, 0xffffffff), true, 120, 7));
    BmInform* banner = Banner();
    UntilRequests(1);
    EXPECT_EQ(banner->timeReload, 120);
    EXPECT_EQ(banner->maxCountErrors, 7);
    // The wait already running when the answer came may be the old one; from the next request on,
    // every wait is the server's 120 s. (Counting from the first answer made the test depend on how
    // fast the server answered.)
    UntilRequests(2);
    // 100 s fall short of the 120, so no third request may appear; another 25 s make 125 and bring
    // it.
    Wait(100);
    EXPECT_EQ(Requests(), 2u);
    Wait(25);
    UntilRequests(3);
}

TEST_F(BannerTest, AFullAnswerThatSwitchesTheBannerOffShowsItsPictureAndEndsTheRequests) {
    // The answer is complete, so it is carried out in full and its picture appears. The switch is
    // acted on when the next request would be due, hence the wait of 61 s before the stop is
    // logged.
    Answer(200, FullAnswer(PngBase64(30, 5, 0xffffffff), false));
    BmInform* banner = Banner();
    UntilRequests(1);
    EXPECT_NE(SceneManager::Instance().Find("AdBa"), nullptr);
    Wait(61);
    EXPECT_TRUE(
        Logged(DebugSystem::ERROR_TYPE, "Loading stopped: error limit exceeded: 30 or isEnabled = False"));
    EXPECT_TRUE(banner->IsStopped());
    // Ten more refresh periods pass without a request, so the loop has ended and isn't merely
    // pausing.
    Wait(600);
    StepFrames(5);
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(BannerTest, ShortAnswersCountAsFailuresUnlessTheyOnlySayTheBannerIsOn) {
    // Here counted tells whether the answer must raise the error count and be logged.
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool counted;
    };
    // An incomplete answer is forgiven if it says the banner is on, but {"isEnabled": false} alone
    // counts as a failure. A complete answer still fails if its refresh time is text or 0, or if
    // its status is 500. The replace call turns the first 60 into "soon"; the picture is just x,
    // so that first 60 is the refresh time.
    const std::vector<Case> cases = {
        {"only switched off", 200, R"({"isEnabled": false})", true},
        {"only switched on", 200, R"({"isEnabled": true})", false},
        {"image missing", 200, R"({"url": "u", "isEnabled": true, "timeRefresh": 60, "maxCountErrors": 30})",
         false},
        {"full but unreadable settings", 200,
         FullAnswer("x").replace(FullAnswer("x").find("60"), 2, "\"soon\""), true},
        {"refresh of no time", 200, FullAnswer(PngBase64(4, 4, 0xffffffff), true, 0), true},
        {"full answer, status 500", 500, FullAnswer(PngBase64(4, 4, 0xffffffff)), true},
        {"empty", 200, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpResponse response;
        response.responseCode = c.status;
        response.text = c.body;
        response.isDone = true;
        // A new banner for each case starts again with no errors, so the expected count is 0 or 1.
        auto* banner = SceneManager::Instance().CreateObject("B")->AddComponent<BmInform>();
        banner->SetEnabled(false); // no loop: only the handler
        lines.clear();
        banner->ResponseLoadInfoHandler(response);
        EXPECT_EQ(banner->countErrors, c.counted ? 1 : 0);
        // The logged text is the body with the error limit, 30, joined directly to it.
        EXPECT_EQ(Logged(DebugSystem::ERROR_TYPE, "ResponseLoadInfoHandler error: " + c.body + "30"),
                  c.counted);
        // None of these answers may change the setting, not even the one that says false. This
        // field is separate from SetEnabled above, which turns off the component itself.
        EXPECT_TRUE(banner->isEnabled);
        EXPECT_EQ(SceneManager::Instance().Find("AdBa"), nullptr);
    }
}

// The count stops at the limit of 2 although four requests fail. Stopping takes a count above the
// limit, so failed answers alone don't end the loop and the banner can recover once the server is
// back.
TEST_F(BannerTest, FailedAnswersAreLoggedUpToTheLimitWhileTheRequestsGoOn) {
    Answer(503, R"({"message": "down"})");
    BmInform* banner = Banner(2);
    for (size_t n = 1; n <= 4; ++n) {
        UntilRequests(n);
        Wait(60);
    }
    EXPECT_EQ(banner->countErrors, 2);
    EXPECT_EQ(ErrorsStartingWith("ResponseLoadInfoHandler error: "), 2u);
    EXPECT_TRUE(Logged(DebugSystem::ERROR_TYPE, R"(ResponseLoadInfoHandler error: {"message": "down"}2)"));
    EXPECT_FALSE(banner->IsStopped());
}

TEST_F(BannerTest, WithTheServerDownTheBannerCountsTheFailureAndKeepsAsking) {
    HttpSystem::SetBaseUrl(ClosedPort::Url());
    BmInform* banner = Banner();
    ASSERT_TRUE(StepUntil([&] { return banner->countErrors == 1; }));
    // With no connection there is no body, so only the limit follows the prefix.
    EXPECT_TRUE(Logged(DebugSystem::ERROR_TYPE, "ResponseLoadInfoHandler error: 30"));
    Wait(60);
    ASSERT_TRUE(StepUntil([&] { return banner->countErrors == 2; }));
    EXPECT_FALSE(banner->IsStopped());
}

TEST_F(BannerTest, AnImageThatDoesNotDecodeIsCountedAndGivesNoTexture) {
    const std::string png = PngBytes(8, 8, 0xffffffff);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"bad Base64", "@@not base64@@"},
        {"Base64 of text", Base64System::Encode("just some words")},
        {"a cut-off png", Base64System::Encode(png.substr(0, png.size() - 20))},
        {"empty", ""},
    };
    auto* banner = SceneManager::Instance().CreateObject("B")->AddComponent<BmInform>();
    banner->SetEnabled(false);
    int32_t expected = 0;
    // The banner is shared by the cases, so its count climbs by one with each, and the logged text
    // ends with the count reached so far.
    for (const auto& [what, base64] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(banner->SetImageFromBase64(base64), nullptr);
        EXPECT_EQ(banner->countErrors, ++expected);
        EXPECT_TRUE(Logged(DebugSystem::ERROR_TYPE,
                           "Failed to load texture from Base64 string.  " + std::to_string(expected)));
    }
    auto good = banner->SetImageFromBase64(Base64System::Encode(png));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->width(), 8);
    // A good picture neither raises the count nor sets it back.
    EXPECT_EQ(banner->countErrors, expected);
}

TEST_F(BannerTest, PicturesThatKeepFailingEndTheRequestsOnceTheLimitIsPassed) {
    // The settings are valid and only the picture is unusable. The limit of 1 comes from the
    // answer itself.
    Answer(200, FullAnswer("bm90IGFuIGltYWdl", true, 60, 1));
    BmInform* banner = Banner();
    UntilRequests(1);
    // One error equals the limit but doesn't pass it, so a second request follows. That makes two,
    // and the loop stops when the next request is due. Picture errors can go past the limit,
    // unlike failed answers, whose count is held at it.
    EXPECT_EQ(banner->countErrors, 1);
    EXPECT_EQ(SceneManager::Instance().Find("AdBa"), nullptr); // nothing to show, no empty frame
    Wait(60);
    UntilRequests(2);
    EXPECT_EQ(banner->countErrors, 2);
    Wait(60);
    EXPECT_TRUE(
        Logged(DebugSystem::ERROR_TYPE, "Loading stopped: error limit exceeded: 1 or isEnabled = True"));
    Wait(300);
    StepFrames(5);
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(BannerTest, TappingTheBannerOpensItsLinkAndAGoneBannerTakesItsCanvasAlong) {
    Answer(200, FullAnswer(PngBase64(30, 5, 0xffffffff)));
    BmInform* banner = Banner();
    UntilRequests(1);
    GameObject* image = SceneManager::Instance().Find("AdBa");
    ASSERT_NE(image, nullptr);
    // The list of opened pages is shared, so entries from earlier tests are cleared before the
    // tap.
    OpenedPages().clear();
    image->GetComponent<Button>()->Click();
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{"https://zorvantis.example/?utm_source=app"});
    // The banner's object and the canvas it built are separate in the scene. Destroying the first
    // must remove the second, or a dead banner would stay on screen.
    SceneManager::Instance().Destroy(banner->gameObject());
    StepFrames(2);
    EXPECT_EQ(SceneManager::Instance().Find("BmInform"), nullptr);
}

// With pivot and anchors on the same point, the box touches its edge whatever its size: for Top, a
// pivot at y 1 on an anchor at y 1 puts the box's upper edge on the parent's upper edge.
TEST(BannerPlacementTest, EachPositionPutsPivotAndAnchorsOnTheSameEdgePoint) {
    const std::vector<std::pair<BmInform::uiPosition, Vec2>> cases = {
        {BmInform::uiPosition::Top, {0.5f, 1}},
        {BmInform::uiPosition::Bottom, {0.5f, 0}},
        {BmInform::uiPosition::Left, {0, 0.5f}},
        {BmInform::uiPosition::Right, {1, 0.5f}},
    };
    for (const auto& [position, point] : cases) {
        RectTransform layout;
        // Starts away from zero, so the checks for 0 prove that the offset is reset and wasn't
        // simply untouched.
        layout.anchoredPosition = {12, 34};
        BmInform::SetUIPosition(layout, position);
        for (Vec2 v : {layout.pivot, layout.anchorMin, layout.anchorMax}) {
            EXPECT_EQ(v.x, point.x);
            EXPECT_EQ(v.y, point.y);
        }
        EXPECT_EQ(layout.anchoredPosition.x, 0);
        EXPECT_EQ(layout.anchoredPosition.y, 0);
    }
}

} // namespace

namespace {

// Loads banners from a scene file, the way a real scene sets them up, and needs no server of its
// own.
class BannerSceneFileTest : public EngineFixture {};

TEST_F(BannerSceneFileTest, TheEdgeIsReadByNameAndAnUnknownOneIsNamedInTheMessage) {
    WriteAsset("scenes/Menu.json", R"({"objects": [
        {"name": "Right", "components": [{"type": "BmInform", "baPosition": "Right", "timeReload": 5}]},
        {"name": "Odd", "components": [{"type": "BmInform", "baPosition": "Middle"}]}
    ]})");
    // Any request from the loaded banners meets a closed port, so the test doesn't depend on a
    // server.
    HttpSystem::SetBaseUrl(ClosedPort::Url());
    // An unknown edge name doesn't fail the load; it is reported as an error and the other object
    // is read as usual.
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Menu"));
    const BmInform* right = SceneManager::Instance().Find("Right")->GetComponent<BmInform>();
    EXPECT_EQ(right->baPosition, BmInform::uiPosition::Right);
    EXPECT_EQ(right->timeReload, 5);
    bool named = false;
    // One single message must name the object, the field and the wrong value, so that whoever
    // edits the scene can find the spot.
    for (const std::string& e : errors)
        named |= e.find("'Odd'") != std::string::npos && e.find("baPosition") != std::string::npos &&
                 e.find("\"Middle\"") != std::string::npos;
    EXPECT_TRUE(named);
}

} // namespace
