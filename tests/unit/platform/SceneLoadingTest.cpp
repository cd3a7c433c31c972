/*
 * Checks that scenes and templates written as JSON turn into live objects, that faulty entries are
 * reported and left out, and that a scene change ends what belonged to the old scene. Each test
 * writes its own asset files, loads a scene by name through the scene manager, and then looks
 * objects up or searches the errors collected by the fixture. A registered test component supplies
 * fields to fill in and counts how often it is created and destroyed.
 */
#include "platform/ComponentRegistry.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class Probe : public Component {
  public:
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 offset{};
    // Static, so the counts outlive the objects and can be read after a probe is gone; they also
    // outlive a test, which is why SetUp zeroes them.
    static inline int created = 0, destroyed = 0;
    void OnCreated() override { ++created; }
    void OnDestroyed() override { ++destroyed; }
    // Never finishes by itself, so the scheduler's routine count tells whether its owner is still
    // there.
    static Routine Forever(Probe* self) {
        while (true)
            co_await NextFrame{};
    }
};

// Initialised with the other globals, before the tests run, so scene files can name the type. The
// strings are the keys used in the JSON.
const auto probeType = ComponentType<Probe>("TestProbe")
                           .Field("count", &Probe::count)
                           .Field("speed", &Probe::speed)
                           .Field("label", &Probe::label)
                           .Field("offset", &Probe::offset);

class SceneLoading : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::created = Probe::destroyed = 0;
    }
    // True if a single message contains all the parts, in whatever order; parts spread over
    // several messages do not count.
    bool HasErrorContaining(const std::vector<std::string>& parts) const {
        for (const auto& e : errors) {
            bool all = true;
            for (const auto& p : parts)
                all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

TEST_F(SceneLoading, ObjectsChildrenFieldsAndTemplateOverrides) {
    WriteAsset("templates/Gem.json", R"({"name": "Gem", "tag": "Coin",
        "components": [{"type": "TestProbe", "count": 1, "label": "gem"}],
        "children": [{"name": "Glow", "components": [{"type": "TestProbe", "speed": 2.5}]}]})");
    // The raw string needs its J delimiter: the name "Gem (2)" puts a closing parenthesis right
    // before a quote, which would end a plain raw string there.
    WriteAsset("scenes/Level.json", R"J({"objects": [
        {"name": "Root", "position": [1, 2], "components": [{"type": "TestProbe", "offset": [3, 4]}],
         "children": [{"name": "Kid", "active": false}]},
        {"template": "Gem", "name": "Gem (2)", "position": [5, 0],
         "overrides": {"TestProbe": {"count": 7}, "Glow/TestProbe": {"label": "bright"}}}]})J");
    auto& sm = SceneManager::Instance();
    ASSERT_TRUE(sm.LoadSceneNow("Level"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(sm.activeSceneName(), "Level");
    GameObject* root = sm.Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Probe>()->offset, (Vec2{3, 4}));
    // Inactive objects are found only when the second argument asks for them.
    EXPECT_EQ(sm.Find("Kid"), nullptr);
    EXPECT_NE(sm.Find("Kid", true), nullptr);
    GameObject* gem = sm.FindWithTag("Coin");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->name, "Gem (2)");
    // An override replaces just the fields it names: count goes from 1 to 7 while label keeps the
    // template's value. A path such as Glow/TestProbe reaches a component on a child.
    EXPECT_EQ(gem->GetComponent<Probe>()->count, 7);
    EXPECT_EQ(gem->GetComponent<Probe>()->label, "gem");
    Probe* glow = gem->transform.Find("Glow")->gameObject().GetComponent<Probe>();
    EXPECT_EQ(glow->label, "bright");
    EXPECT_FLOAT_EQ(glow->speed, 2.5f);
    EXPECT_FLOAT_EQ(gem->transform.position().x, 5);

    // The position is in world space even with a parent: Root stands at x 1, and the copy still
    // ends up at x 9, not 10.
    GameObject* copy = sm.Instantiate("Gem", {9, 1, 0}, {0, 0, 45}, &root->transform);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform.position().x, 9, 1e-4);
    EXPECT_NEAR(copy->transform.eulerAngles().z, 45, 1e-4);
    EXPECT_EQ(copy->transform.parent(), &root->transform);
    EXPECT_EQ(sm.FindAllWithTag("Coin").size(), 2u);
}

TEST_F(SceneLoading, EachBrokenEntryIsNamedAndSkipped) {
    // One entry for each kind of mistake, with a good one beside them. A bad child costs only
    // itself, so Parent has to survive.
    WriteAsset("scenes/Broken.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "TestProbe"}]},
        {"name": "NoSuchType", "components": [{"type": "Teleporter9000"}]},
        {"name": "BadField", "components": [{"type": "TestProbe", "spead": 3}]},
        {"name": "WrongType", "components": [{"type": "TestProbe", "count": "many"}]},
        {"name": "Lost", "template": "Nowhere"},
        {"name": "Parent", "children": [{"name": "BadChild", "components": [{"type": "TestProbe", "offset": [1]}]}]}
    ]})");
    auto& sm = SceneManager::Instance();
    // Loading still succeeds; only a file that cannot be read or parsed makes it return false, as
    // the next test shows.
    ASSERT_TRUE(sm.LoadSceneNow("Broken"));
    const std::string file = "scenes/Broken.json";
    EXPECT_TRUE(HasErrorContaining({file, "'NoSuchType'", "'Teleporter9000'", "unknown component type"}));
    EXPECT_TRUE(HasErrorContaining({file, "'BadField'", "'TestProbe'", "field 'spead'", "unknown field"}));
    EXPECT_TRUE(HasErrorContaining({file, "'WrongType'", "field 'count'", "expected an integer"}));
    EXPECT_TRUE(HasErrorContaining({file, "'Lost'", "field 'template'", "missing template 'Nowhere'"}));
    EXPECT_TRUE(HasErrorContaining({file, "'Parent/BadChild'", "field 'offset'"}));
    EXPECT_NE(sm.Find("Good"), nullptr);
    EXPECT_NE(sm.Find("Parent"), nullptr);
    // Searching inactive objects too makes sure that no half-built one is left hidden in the
    // scene.
    for (const char* skipped : {"NoSuchType", "BadField", "WrongType", "Lost", "BadChild"})
        EXPECT_EQ(sm.Find(skipped, true), nullptr) << skipped;
    EXPECT_EQ(Probe::created, 1); // skipped objects never came to life
    StepFrames(2);
}

TEST_F(SceneLoading, FilesThatAreNotJsonOrMissingAreReportedNotFatal) {
    WriteAsset("scenes/Garbage.json", "{ this is not json");
    auto& sm = SceneManager::Instance();
    EXPECT_FALSE(sm.LoadSceneNow("Garbage"));
    EXPECT_TRUE(HasErrorContaining({"scenes/Garbage.json", "not a JSON object"}));
    EXPECT_FALSE(sm.LoadSceneNow("DoesNotExist"));
    EXPECT_TRUE(HasErrorContaining({"scenes/DoesNotExist.json", "cannot be read"}));
    StepFrames(1);
}

TEST_F(SceneLoading, ASceneChangeDestroysTheOldSceneAndKeepsKeptObjects) {
    WriteAsset("scenes/One.json", R"({"objects": [{"name": "Local", "components": [{"type": "TestProbe"}]},
                                                  {"name": "Keeper", "components": [{"type": "TestProbe"}]}]})");
    WriteAsset("scenes/Two.json", R"({"objects": [{"name": "Other"}]})");
    auto& sm = SceneManager::Instance();
    ASSERT_TRUE(sm.LoadSceneNow("One"));
    Probe* local = sm.Find("Local")->GetComponent<Probe>();
    Probe* keeper = sm.Find("Keeper")->GetComponent<Probe>();
    int localCalls = 0;
    local->StartRoutine(Probe::Forever(local));
    local->ScheduleCall("Later", 1.0f, [&] { ++localCalls; });
    keeper->StartRoutine(Probe::Forever(keeper));
    sm.KeepAcrossScenes(keeper->gameObject());
    // These turn false once their target is destroyed. The raw pointer to the local probe must not
    // be used after the change.
    Ref<Probe> localRef(local), keeperRef(keeper);

    sm.LoadScene("Two");
    EXPECT_EQ(sm.activeSceneName(), "One"); // the change waits for the end of the frame
    StepFrames(1);
    EXPECT_EQ(sm.activeSceneName(), "Two");
    EXPECT_FALSE(localRef);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(Probe::destroyed, 1);
    // Two routines ran before the change; only the kept object's is left.
    EXPECT_EQ(RoutineScheduler::Instance().routineCount(), 1u);
    EXPECT_NE(sm.Find("Keeper"), nullptr);
    EXPECT_NE(sm.Find("Other"), nullptr);
    // The delayed call was due after 60 frames, so 90 would have shown it.
    StepFrames(90);
    EXPECT_EQ(localCalls, 0);
}

} // namespace
