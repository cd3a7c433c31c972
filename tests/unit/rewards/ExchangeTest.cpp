// The exchange panel from its real template: one card per offer, take buttons that work only while
// the player can pay, the exchange itself with its report, and the icon that flies to the centre.
#include "presentation/PulsateSceneObjectView.h"
#include "rewards/ExchangeBonusManager.h"
#include "unit/rewards/BonusPanelFixture.h"

#include <gtest/gtest.h>

namespace {

// The card's object name is also the offer's key: the same string finds the card in the scene,
// looks the offer up in exchangeActions and comes back as exchange_code in the report.
constexpr const char* SUPER = "coins_to_super_weapon";
constexpr const char* HEALTH = "coins_to_health";

class ExchangeTest : public BonusPanelFixture {
  protected:
    // The balance goes in before the panel opens, because the cards take it when they are drawn
    // and do not follow later changes by themselves. The method returns void since ASSERT_NE
    // leaves with a plain return.
    void OpenExchange(int32_t soft) {
        ProgressSystem::Instance().SoftCurrency.Set(soft);
        OpenPanel("ExchangeBonusContainer");
        manager = panel->GetComponent<ExchangeBonusManager>();
        ASSERT_NE(manager, nullptr);
    }
    Button& Take(const char* card) { return ButtonOf(card); }
    // Reads the enabled flag of the effect on the button's own object, so no frames have to pass
    // to see whether it would pulse.
    bool Pulsing(const char* card) {
        return Take(card).gameObject().GetComponent<PulsateSceneObjectView>()->enabled();
    }
    // Clicks the middle of the button on screen instead of calling onClick, so that a disabled
    // button gets the chance to refuse the press. A button at x 100 that is 40 wide is clicked at
    // x 120.
    void PressTake(const char* card) {
        const ScreenRect r = Take(card).gameObject().GetComponent<RectTransform>()->ScreenRectangle();
        Click({r.x + r.w / 2, r.y + r.h / 2});
    }
    static int32_t Health() { return ProgressSystem::Instance().Health.Get(); }
    ExchangeBonusManager* manager = nullptr;
};

TEST_F(ExchangeTest, EveryOfferHasACardSayingWhatItGivesAndWhatItCosts) {
    OpenExchange(0);
    EXPECT_EQ(manager->exchangeActions.size(), 2u);
    EXPECT_EQ(PanelObjects::Find(Object(SUPER), "Description")->GetComponent<TextLabel>()->text,
              "<size=200%>1</size> x Super weapon\n<size=200%>20</size> Electrons");
    EXPECT_EQ(PanelObjects::Find(Object(HEALTH), "Description")->GetComponent<TextLabel>()->text,
              "<size=200%>1</size> x Health\n<size=200%>2</size> Electrons");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ExchangeTest, ATakeButtonWorksAndPulsesOnlyWhileTheOfferIsAffordable) {
    struct Case {
        int32_t soft;
        bool superOn, healthOn;
    };
    // The amounts sit on both sides of the two prices: 1 and 2 around the health offer's 2, 19 and
    // 20 around the super weapon's 20. Having exactly the price is enough.
    for (const Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, true},
                         Case{19, false, true}, Case{20, true, true}}) {
        // Reopen takes no amount, so the balance must be changed before it. On the first pass
        // there is no panel yet, and OpenExchange sets the same value once more.
        ProgressSystem::Instance().SoftCurrency.Set(c.soft);
        if (!panel)
            OpenExchange(c.soft);
        else
            Reopen();
        EXPECT_EQ(Take(SUPER).interactable, c.superOn) << c.soft;
        EXPECT_EQ(Pulsing(SUPER), c.superOn) << c.soft;
        EXPECT_EQ(Take(HEALTH).interactable, c.healthOn) << c.soft;
        EXPECT_EQ(Pulsing(HEALTH), c.healthOn) << c.soft;
    }
}

TEST_F(ExchangeTest, TakingAnOfferPaysForItReportsItAndFliesItsIconForOneSecond) {
    OpenExchange(10);
    // Health is read before the press, so the check holds for whatever value the save starts with;
    // 10 electrons less the price of 2 leaves 8.
    const int32_t health = Health();
    PressTake(HEALTH);
    EXPECT_EQ(Soft(), 8);
    EXPECT_EQ(Health(), health + 1);

    // An assertion guards the count because sent[0] is indexed below.
    const auto sent = Sent("/api/v1/progress/exchanged");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Keys(sent[0], 6), (std::vector<std::string>{"from_progress_type_id", "from_progress_amount",
                                                          "to_progress_type_id", "to_progress_amount",
                                                          "exchange_code", "product_type"}));
    // Numbers go as numbers; the type received goes as text.
    EXPECT_TRUE(sent[0].Find("from_progress_type_id")->IsNumber());
    EXPECT_EQ(sent[0].Find("from_progress_type_id")->GetInt32(), 2);
    EXPECT_EQ(sent[0].Find("from_progress_amount")->GetInt32(), 2);
    EXPECT_TRUE(sent[0].Find("to_progress_type_id")->IsString());
    EXPECT_EQ(sent[0].Find("to_progress_type_id")->GetString(), "5");
    EXPECT_EQ(sent[0].Find("to_progress_amount")->GetInt32(), 1);
    EXPECT_EQ(sent[0].Find("exchange_code")->GetString(), HEALTH);
    EXPECT_EQ(sent[0].Find("product_type")->GetString(), "progress_currencies");

    // The copy starts on the icon, ends twice as large at the screen's centre, and is gone after 1 s.
    GameObject* loot = SceneManager::Instance().Find("LootImage");
    ASSERT_NE(loot, nullptr);
    // The copy is a sibling of the panel, not a child of the card it came from.
    EXPECT_EQ(loot->transform.parent(), panel->transform.parent());
    EXPECT_EQ(loot->GetComponent<UIImage>()->sprite, "icon_heart");
    const ScreenRect icon =
        Object(HEALTH).transform.Find("Icon")->gameObject().GetComponent<RectTransform>()->ScreenRectangle();
    const ScreenRect start = loot->GetComponent<RectTransform>()->ScreenRectangle();
    // Centres are compared, not corners: the copy grows in flight, so its corners also move with
    // its size.
    EXPECT_NEAR(start.x + start.w / 2, icon.x + icon.w / 2, 12);
    EXPECT_NEAR(start.y + start.h / 2, icon.y + icon.h / 2, 12);
    // At 60 frames a second, 58 frames are about 0.97 s, so the flight is almost over but the copy
    // must still be there. The 4 frames further down make 62, just past the full second.
    StepFrames(58);
    // Looking the copy up again shows it still exists before the pointer saved earlier is used.
    ASSERT_NE(SceneManager::Instance().Find("LootImage"), nullptr);
    const ScreenRect late = loot->GetComponent<RectTransform>()->ScreenRectangle();
    // (640, 360) is the middle of a 1280 by 720 screen.
    EXPECT_NEAR(late.x + late.w / 2, 640, 12);
    EXPECT_NEAR(late.y + late.h / 2, 360, 12);
    // The growth is not quite finished at this frame, hence the slack of a tenth of the icon's
    // width: for an icon 100 wide, anything from 190 to 210 passes.
    EXPECT_NEAR(late.w, icon.w * 2, icon.w * 0.1);
    StepFrames(4);
    EXPECT_EQ(SceneManager::Instance().Find("LootImage"), nullptr);
    EXPECT_EQ(manager->lootInFlight(), 0);
}

TEST_F(ExchangeTest, AnExchangeThatLeavesLessThanThePriceDisablesTheButtonAtOnce) {
    // 21 less 20 leaves 1, which is below both prices, so a single exchange must switch off both
    // buttons without the panel being reopened.
    OpenExchange(21);
    PressTake(SUPER);
    EXPECT_EQ(Soft(), 1);
    EXPECT_FALSE(Take(SUPER).interactable);
    EXPECT_FALSE(Take(HEALTH).interactable);
    // A press on the disabled button takes nothing.
    const int32_t super = Super();
    PressTake(SUPER);
    EXPECT_EQ(Super(), super);
    EXPECT_EQ(Sent("/api/v1/progress/exchanged").size(), 1u);
}

TEST_F(ExchangeTest, ACardNamedForNoOfferChangesNothingButRefreshesTheCards) {
    OpenExchange(5);
    EXPECT_FALSE(Take(SUPER).interactable);
    // Earned elsewhere while the panel is open: the cards only see it when refreshed.
    ProgressSystem::Instance().SoftCurrency.Set(25);
    EXPECT_FALSE(Take(SUPER).interactable);
    // No offer has this name, so nothing is paid or sent, yet the cards are redrawn: 25 now covers
    // the price of 20 and the button comes alive.
    manager->OnExchange("coins_to_crystals");
    EXPECT_EQ(Soft(), 25);
    EXPECT_TRUE(Take(SUPER).interactable);
    EXPECT_TRUE(Sent("/api/v1/progress/exchanged").empty());
}

TEST_F(ExchangeTest, ACardWithoutItsPartsStopsTheRegistrationWithOneMessage) {
    OpenExchange(30);
    // The second card loses its icon; a new manager registers the first card only.
    SceneManager::Instance().Destroy(Object(HEALTH).transform.Find("Icon")->gameObject());
    Frame();
    panel->GetComponent<ExchangeBonusManager>()->SetEnabled(false);
    // Registration runs inside AddComponent, as the checks follow with no frame between. The old
    // manager is disabled first so that the new one alone serves the panel.
    auto* again = panel->AddComponent<ExchangeBonusManager>();
    EXPECT_EQ(again->exchangeActions.size(), 1u);
    EXPECT_TRUE(again->exchangeActions.contains(SUPER));
    // The list is fetched once and kept, because find and the end it is compared with must belong
    // to the same vector. The match is on the whole message, not on a part of it.
    const auto errors = log.Errors();
    EXPECT_NE(
        std::find(
            errors.begin(), errors.end(),
            "ExchangeBonusContainer:ExchangeBonusManager или один из его потомков или button не найден"),
        errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "ExchangeBonusManager: coins_to_health не найден в exchangeActions"),
              errors.end());
}

} // namespace
