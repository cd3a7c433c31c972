// The results screen's share form against the reference server: the link the game opens after a
// valid form, fetched from a server the test starts, shows the player's result.
#include "e2e/RealServerFixture.h"
#include "foundation/ApiEndPoints.h"
#include "persistence/ProgressSystem.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/TextLabel.h"
#include "platform/Toggle.h"
#include "platform/UrlOpener.h"
#include "presentation/ButtonActionController.h"
#include "presentation/ProgressController.h"
#include "server_api/GameStatsSystem.h"
#include "support/FreshSaveStore.h"

#include <gtest/gtest.h>

namespace {

class ResultsSharePageTest : public RealServerFixture {
  protected:
    void SetUp() override {
        RealServerFixture::SetUp();
        FreshSaveStore::ForgetSession();
        UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        UrlOpener::Set(nullptr);
        GameStatsSystem::Instance.reset();
        RealServerFixture::TearDown();
    }
    template <class T>
    static T* Make(const char* name) {
        return SceneManager::Instance().CreateObject(name)->AddComponent<T>();
    }
    // The path and query of a link on the game's site, asked of the test's server instead.
    ServerAnswer Fetch(const std::string& link) const {
        const std::string site = ApiEndPoints::SITE_URL;
        EXPECT_EQ(link.rfind(site, 0), 0u) << link;
        return ServerClient(server.BaseUrl()).Send("GET", link.substr(site.size()), "", "");
    }
    std::vector<std::string> opened;
};

TEST_F(ResultsSharePageTest, TheLinkOfAValidFormOpensAPageWithTheResult) {
    ProgressSystem& progress = ProgressSystem::Instance();
    progress.Score.Set(4321);
    progress.Level.Set(9);
    progress.SoftCurrency.Set(150);
    progress.HardCurrency.Set(7);
    progress.SuperWeapon.Set(3);
    Make<GameStatsSystem>("GameStatsSystem")->SaveStartAction(GameStatsSystem::ACTION_WIN, "");

    auto* name = Make<InputField>("NameField");
    auto* email = Make<InputField>("EmailField");
    Make<TextLabel>("NameErrorField");
    Make<TextLabel>("EmailErrorField");
    Make<Toggle>("IsAgreeInputField")->SetIsOn(true);
    Button* share = Make<Button>("ShareToSiteButton");
    GameObject* actions = SceneManager::Instance().CreateObject("ResultsActions");
    actions->AddComponent<ProgressController>();
    actions->AddComponent<ButtonActionController>();
    StepFrames(1); // the screen starts: the empty saved name and e-mail fill the form
    name->SetText("Rita_Volt");
    email->SetText("rita@example.com");

    share->Click();
    ASSERT_EQ(opened.size(), 1u);
    const ServerAnswer page = Fetch(opened[0]);
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_NE(page.body.find("<strong>Rita_Volt</strong> won the game"), std::string::npos) << page.body;
    for (const char* row : {"<tr><th>Score</th><td>4321</td></tr>", "<tr><th>Level</th><td>9</td></tr>",
                            "<tr><th>Electrons</th><td>150</td></tr>", "<tr><th>Crystals</th><td>7</td></tr>",
                            "<tr><th>Super weapon</th><td>3</td></tr>"})
        EXPECT_NE(page.body.find(row), std::string::npos) << row;
    EXPECT_EQ(page.body.find("rita@example.com"), std::string::npos) << "the page never shows the e-mail";
}

} // namespace
