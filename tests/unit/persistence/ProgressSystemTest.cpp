/*
 * Checks the eleven saved progress values: their keys and bounds, how Inc, Dec and Set treat the
 * limits, which events fire, and how the whole set is reset or turned into JSON. The values hang
 * on one shared ProgressSystem, so tests remove their subscriptions and start from a fresh save
 * store. Some tests write to SaveSystem directly, which puts a value in place without events and
 * without the object's own copy noticing.
 */
#include "persistence/ProgressSystem.h"

#include "server_api/JsonParser.h"
#include "support/FreshSaveStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class ProgressSystemTest : public ::testing::Test {
  protected:
    FreshSaveStore store;
    // Shared by the tests in this process: a callback left subscribed would later run with
    // references to locals that no longer exist.
    ProgressSystem& progress = ProgressSystem::Instance();
};

// Records every firing of the three events of one value, in the order they came.
class EventRecorder {
  public:
    explicit EventRecorder(BaseProgress& value) : value(value) {
        saved = value.OnSaved.Subscribe([this] { events.push_back("saved"); });
        updated = value.OnProgressUpdated.Subscribe(
            [this](int32_t v) { events.push_back("updated " + std::to_string(v)); });
        updatedEvent = value.OnProgressUpdatedEvent.Subscribe([this](int32_t v, BaseProgress& p) {
            // Reads the value back during the event, so the recorded text shows whether the new
            // value was already in place.
            events.push_back("event " + std::to_string(v) + " " + std::string(p.GetKey()) + " read " +
                             std::to_string(p.Get()));
        });
    }
    ~EventRecorder() {
        // The value outlives the recorder and the callbacks capture this, so they must go before
        // the recorder does.
        value.OnSaved.Unsubscribe(saved);
        value.OnProgressUpdated.Unsubscribe(updated);
        value.OnProgressUpdatedEvent.Unsubscribe(updatedEvent);
    }
    std::vector<std::string> events;

  private:
    BaseProgress& value;
    uint64_t saved, updated, updatedEvent;
};

TEST_F(ProgressSystemTest, FreshInstallHasTheDefaults) {
    EXPECT_EQ(progress.Level.Get(), 1);
    EXPECT_EQ(progress.Health.Get(), 5);
    EXPECT_EQ(progress.SuperWeapon.Get(), 2);
    // The casts give the list one element type, since the fields need not be of the same class.
    for (BaseProgress* value :
         {static_cast<BaseProgress*>(&progress.Score), static_cast<BaseProgress*>(&progress.SoftCurrency),
          static_cast<BaseProgress*>(&progress.HardCurrency),
          static_cast<BaseProgress*>(&progress.Checkpoint), static_cast<BaseProgress*>(&progress.Time),
          static_cast<BaseProgress*>(&progress.Energy), static_cast<BaseProgress*>(&progress.NoAds),
          static_cast<BaseProgress*>(&progress.SuperBossLevel)})
        EXPECT_EQ(value->Get(), 0) << value->GetKey();
    EXPECT_FALSE(progress.Level.IsZero());
    EXPECT_TRUE(progress.Score.IsZero());
}

TEST_F(ProgressSystemTest, KindsHaveTheirKeysBoundsAndScreenFlags) {
    struct Kind {
        int32_t typeId;
        const char* key;
        int32_t min, max, def;
        bool isDisplayOnUI;
    };
    const std::vector<Kind> kinds = {
        {1, "PlayerScore", 0, 99999, 0, true},         {2, "PlayerSoftCurrency", 0, 99999, 0, true},
        {3, "PlayerHardCurrency", 0, 99999, 0, false}, {4, "PlayerSuperWeapon", 0, 99999, 2, true},
        {5, "PlayerHealth", 0, 99999, 5, true},        {6, "Level", 1, 14, 1, true},
        {7, "PlayerCheckpoint", 0, 99999, 0, false},   {8, "PlayerTime", 0, 99999, 0, true},
        {9, "PlayerEnergy", 0, 99999, 0, false},       {10, "NoAds", 0, 1, 0, false},
        {11, "SuperBossLevel", -14, 14, 0, false},
    };
    for (const auto& kind : kinds) {
        const BaseProgress* value = progress.GetProgressByType(kind.typeId);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetKey(), kind.key);
        EXPECT_EQ(value->GetMinProgress(), kind.min) << kind.key;
        EXPECT_EQ(value->GetMaxProgress(), kind.max) << kind.key;
        EXPECT_EQ(value->GetDefaultProgress(), kind.def) << kind.key;
        EXPECT_EQ(value->isDisplayOnUI, kind.isDisplayOnUI) << kind.key;
    }
    // Type ids run from 1 to 11; the ids just outside give a null pointer.
    EXPECT_EQ(progress.GetProgressByType(0), nullptr);
    EXPECT_EQ(progress.GetProgressByType(12), nullptr);
}

TEST_F(ProgressSystemTest, StepsAreAdjustedAtTheBounds) {
    struct Case {
        int32_t typeId;
        int32_t start;
        // '+' calls Inc and anything else calls Dec.
        char op;
        int32_t step;
        int32_t expected;
        bool isSaved;
    };
    // A step past a bound is replaced, not cut. Inc then adds the maximum: 99990 + 99999 is
    // refused, but 0 + 99999 fits. Dec then subtracts the value itself, giving 0: that suits
    // score-like values, is below the level's minimum of 1 and so refused, and takes the boss mark
    // from -14 to 0.
    const std::vector<Case> cases = {
        {2, 10, '+', 5, 15, true},         // within bounds
        {2, 99990, '+', 20, 99990, false}, // past the maximum from above 0: cur + max is out of bounds
        {2, 0, '+', 100000, 99999, true},  // past the maximum from 0: the maximum itself
        {2, 0, '+', 99999, 99999, true},   // exactly the maximum
        {2, 10, '-', 3, 7, true},          // within bounds
        {2, 3, '-', 5, 0, true},           // below the minimum: ends at 0
        {4, 0, '-', 1, 0, true},           // super weapon at 0 stays 0 but is saved again
        {5, 0, '+', -1, 0, true},          // health losing a point at 0
        {5, 3, '+', -1, 2, true},          // a negative Inc takes from the value
        {6, 14, '+', 1, 14, false},        // level at its maximum
        {6, 1, '-', 1, 1, false},          // level below 1: cur - cur = 0 is out of bounds
        {6, 13, '+', 1, 14, true},         // the last level
        {10, 0, '+', 1, 1, true},          // no-ads mark on
        {10, 1, '+', 1, 1, false},         // and it stays on
        {11, 0, '-', 3, -3, true},         // the boss mark goes negative
        {11, -14, '-', 1, 0, true},        // past -14 the step becomes the value itself: 0
        {2, 7, '+', 0, 7, false},          // a zero step does nothing
        {2, 7, '-', 0, 7, false},
    };
    for (const auto& c : cases) {
        BaseProgress& value = *progress.GetProgressByType(c.typeId);
        // Places the start value directly in the store, so no event fires and Inc or Dec must read
        // it from there.
        SaveSystem::Instance().SaveData<int32_t>(value.GetKey(), c.start);
        int saves = 0;
        const auto id = value.OnSaved.Subscribe([&saves] { ++saves; });
        if (c.op == '+')
            value.Inc(c.step);
        else
            value.Dec(c.step);
        // Removed within the same pass, as the callback refers to this pass's saves.
        value.OnSaved.Unsubscribe(id);
        EXPECT_EQ(value.Get(), c.expected) << value.GetKey() << " " << c.start << c.op << c.step;
        // The count tells apart results with equal values: super weapon 0 - 1 saves 0 again, while
        // a refused step saves nothing.
        EXPECT_EQ(saves, c.isSaved ? 1 : 0) << value.GetKey() << " " << c.start << c.op << c.step;
    }
}

TEST_F(ProgressSystemTest, HugeStepsDoNotOverflow) {
    progress.SoftCurrency.Set(5);
    // 5 + 2147483647 does not fit in 32 bits. It has to count as past the maximum, which from
    // above 0 means refused.
    progress.SoftCurrency.Inc(2147483647);
    EXPECT_EQ(progress.SoftCurrency.Get(), 5);
    // The lowest int32 value, whose negation does not fit in 32 bits. Subtracting it would go far
    // past the maximum, so the value stays at 5.
    progress.SoftCurrency.Dec(-2147483647 - 1);
    EXPECT_EQ(progress.SoftCurrency.Get(), 5);
    progress.SoftCurrency.Dec(2147483647);
    EXPECT_EQ(progress.SoftCurrency.Get(), 0);
}

TEST_F(ProgressSystemTest, EventsFireInOrderAndSeeTheNewValue) {
    EventRecorder recorder(progress.Score);
    progress.Score.Inc(3);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"saved", "updated 3", "event 3 PlayerScore read 3"}));
    EXPECT_EQ(SaveSystem::Instance().LoadData<int32_t>("PlayerScore", -1), 3);
}

TEST_F(ProgressSystemTest, SetSkipsTheValueSavedLastUnlessItIsTheMinimum) {
    EventRecorder recorder(progress.Time);
    progress.Time.Set(30);
    progress.Time.Set(30);
    // One save fires three events, so the second Set(30) added none.
    EXPECT_EQ(recorder.events.size(), 3u);
    progress.Time.Set(0);
    progress.Time.Set(0);
    // Both calls with 0, the minimum, saved: 3 + 3 + 3.
    EXPECT_EQ(recorder.events.size(), 9u);

    EventRecorder level(progress.Level);
    // The level's minimum is 1, so here 1 is the value that is saved each time.
    progress.Level.Set(1);
    progress.Level.Set(1);
    EXPECT_EQ(level.events.size(), 6u);
}

TEST_F(ProgressSystemTest, UnchangedTestComparesWithTheCopyNotTheStore) {
    // Bypasses the object, so only the store knows about the 8.
    SaveSystem::Instance().SaveData<int32_t>("PlayerTime", 8);
    EventRecorder recorder(progress.Time);
    // Nothing saved by this object yet: its copy is 0, so 8 counts as a change and is saved again.
    progress.Time.Set(8);
    EXPECT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(progress.Time.currentProgress, 8);
}

TEST_F(ProgressSystemTest, InvalidSetWarnsAndKeepsTheValue) {
    // Done before the log capture and recorder exist, so that they see only the refused call.
    progress.Level.Set(14);
    LogCapture log;
    EventRecorder recorder(progress.Level);
    progress.Level.Set(15);
    EXPECT_EQ(progress.Level.Get(), 14);
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0],
              "Progress 'Level' with value 15 is not valid (beyond min max or other rules). Min: 1, Max: 14");
}

TEST_F(ProgressSystemTest, SuperBossLevelAcceptsMinusTheLevel) {
    progress.SuperBossLevel.Set(-14);
    EXPECT_EQ(progress.SuperBossLevel.Get(), -14);
    progress.SuperBossLevel.Set(-15);
    EXPECT_EQ(progress.SuperBossLevel.Get(), -14);
}

TEST_F(ProgressSystemTest, ResetAllSavesEveryDefaultInOrderWithoutTheUnchangedTest) {
    // Moves two values off their defaults; the others still hold theirs, yet the reset must save
    // them as well.
    progress.Score.Set(9);
    progress.NoAds.Set(1);
    std::vector<std::string> order;
    std::vector<uint64_t> ids;
    for (int32_t typeId = 1; typeId <= 11; ++typeId) {
        // ids[0] belongs to type id 1, which is why the removal below uses typeId - 1.
        ids.push_back(progress.GetProgressByType(typeId)->OnProgressUpdatedEvent.Subscribe(
            [&order](int32_t v, BaseProgress& p) {
                order.push_back(std::string(p.GetKey()) + "=" + std::to_string(v));
            }));
    }
    progress.ResetAllCurrentProgress();
    for (int32_t typeId = 1; typeId <= 11; ++typeId)
        progress.GetProgressByType(typeId)->OnProgressUpdatedEvent.Unsubscribe(
            ids[static_cast<size_t>(typeId - 1)]);
    // Level and health come first and the rest follow by type id, so the order differs from the
    // loop that subscribed.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Level=1", "PlayerHealth=5", "PlayerScore=0", "PlayerSoftCurrency=0",
                                        "PlayerHardCurrency=0", "PlayerSuperWeapon=2", "PlayerCheckpoint=0",
                                        "PlayerTime=0", "PlayerEnergy=0", "NoAds=0", "SuperBossLevel=0"}));
    // Energy was never changed, so its key exists only because the reset writes defaults that
    // equal the current value.
    EXPECT_TRUE(SaveSystem::Instance().HasKey("PlayerEnergy"));
}

TEST_F(ProgressSystemTest, IncByTypeReachesEachKindAndRefusesUnknownIds) {
    for (int32_t typeId = 1; typeId <= 11; ++typeId) {
        BaseProgress& value = *progress.GetProgressByType(typeId);
        const int32_t before = value.Get();
        progress.incProgressByType(typeId, 1);
        // One step up fits for each kind, as no default sits at its maximum: NoAds goes from 0 to
        // 1, the level from 1 to 2.
        EXPECT_EQ(value.Get(), before + 1) << value.GetKey();
    }
    progress.incProgressByType(5, -2);
    // Default 5, plus 1 from the loop, minus 2.
    EXPECT_EQ(progress.Health.Get(), 4);

    LogCapture log;
    // Unknown ids log an error and do not throw, so the caller goes on.
    progress.incProgressByType(12, 1);
    progress.incProgressByType(0, 1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"incProgressByType unknown typeId: 12",
                                                      "incProgressByType unknown typeId: 0"}));
}

TEST_F(ProgressSystemTest, ToDictionaryPutsHealthFirstAsText) {
    const JsonDictionary fresh = progress.ToDictionary();
    // Keys are the type ids as text. Health ("5") leads and has a text value, while the others are
    // numbers in id order; a reader of this JSON sees both the order and the types.
    EXPECT_EQ(
        JsonParser::DictionaryToJson(fresh),
        R"({"5": "5", "1": 0, "2": 0, "3": 0, "4": 2, "6": 1, "7": 0, "8": 0, "9": 0, "10": 0, "11": 0})");
    ASSERT_NE(fresh.Find("5"), nullptr);
    EXPECT_TRUE(fresh.Find("5")->IsString());
    EXPECT_TRUE(fresh.Find("4")->IsInteger());

    progress.Score.Set(120);
    progress.SuperBossLevel.Set(-3);
    EXPECT_EQ(
        JsonParser::DictionaryToJson(progress.ToDictionary()),
        R"({"5": "5", "1": 120, "2": 0, "3": 0, "4": 2, "6": 1, "7": 0, "8": 0, "9": 0, "10": 0, "11": -3})");
}

TEST_F(ProgressSystemTest, ScoreAtItsMaximumSignalsTheWinBeforeTheStep) {
    int wins = 0;
    const auto id = progress.Score.OnWinReached.Subscribe([&] {
        // The event has to come while the score still reads 99999, before the step is tried.
        ++wins;
        EXPECT_EQ(progress.Score.Get(), 99999);
    });
    progress.Score.Inc(5);
    EXPECT_EQ(wins, 0);
    // Puts the score at its maximum through the store. The win is signalled by an Inc that finds
    // it there, and that step itself changes nothing.
    SaveSystem::Instance().SaveData<int32_t>("PlayerScore", 99999);
    progress.Score.Inc(1);
    progress.Score.OnWinReached.Unsubscribe(id);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(progress.Score.Get(), 99999);
}

TEST_F(ProgressSystemTest, ShownValueStartsAtTheDefaultUntilMarked) {
    progress.Health.Set(3);
    EXPECT_EQ(progress.Health.GetShownProgress(), 0); // isUpdated, shown never marked: the field's 0
    FreshSaveStore::ForgetSession();
    // The saved health is still 3, but with the session forgotten the shown value falls back to
    // the default 5.
    EXPECT_EQ(progress.Health.GetShownProgress(), 5);
    // Marks the current value as shown, so 3 is returned until the reset below brings back the
    // default.
    progress.Health.Shown();
    EXPECT_EQ(progress.Health.GetShownProgress(), 3);
    progress.Health.ResetShowedProgress();
    EXPECT_EQ(progress.Health.GetShownProgress(), 5);
}

} // namespace
