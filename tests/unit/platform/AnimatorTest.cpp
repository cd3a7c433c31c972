/*
 * Steps animators through small JSON state machines and checks the current state, the sprite shown
 * and the tweened values. A test writes a file into the fixture's asset folder, has Animated()
 * build an object that names it, then runs whole engine frames or calls Advance for exact times.
 * Triggers are set first and take effect in the next frame. Two tests use the shipped animations
 * instead, by switching the asset root for a while. Errors the engine reports are collected in the
 * fixture's list.
 */
#include "platform/Animator.h"

#include "platform/ComponentRegistry.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class AnimatorFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::create_directories(assets / "animations");
        // Loaded controllers are kept outside the fixture. The cache is emptied so that a file
        // written by this test is not hidden by an earlier one of the same name.
        AnimatorController::ClearCache();
    }
    void TearDown() override {
        // Emptied again at the end so that later tests do not meet machines loaded from this
        // test's files.
        AnimatorController::ClearCache();
        EngineFixture::TearDown();
    }
    // An object with a sprite renderer and an animator playing assets/animations/<file>.json.
    Animator* Animated(const std::string& file) {
        auto* o = SceneManager::Instance().CreateObject("Animated");
        // Also kept in the fixture, so after a second call the sprite member refers to the newer
        // object's renderer.
        sprite = o->AddComponent<SpriteRenderer>();
        auto* a = o->AddComponent<Animator>();
        a->controllerName = file;
        return a;
    }
    // Null until Animated() has run. The component belongs to its object, not to the fixture.
    SpriteRenderer* sprite = nullptr;
};

// The game's own player file, so its triggers are tested as shipped.
class PlayerAnimation : public AnimatorFixture {
  protected:
    void SetUp() override {
        AnimatorFixture::SetUp();
        // The real file can be read only under the previous root, and its copy is written under
        // the test's own. The root is switched back before the assertion, so a missing file does
        // not leave the wrong root set.
        Assets::SetRoot(previousRoot);
        const auto real = Assets::ReadText("animations/player.json");
        Assets::SetRoot(assets.string());
        ASSERT_TRUE(real.has_value());
        WriteAsset("animations/player.json", *real);
    }
};

TEST_F(PlayerAnimation, EveryTriggerOfThePlayerReachesItsState) {
    struct Case {
        const char* trigger;
        const char* state;
        const char* sprite;
    };
    // The order matters, as one animator runs through the whole table and each state is entered
    // from the one before. ToIdle comes last because the player starts in Idle, where reaching it
    // would prove nothing.
    const Case cases[] = {{"ToRun", "Run", "player_run_0"},  {"ToUp", "Up", "player_jump"},
                          {"ToDown", "Down", "player_fall"}, {"ToFrozen", "Frozen", "player_frozen"},
                          {"ToBurn", "Burn", "player_burn"}, {"ToIdle", "Idle", "player_idle_0"}};
    Animator* a = Animated("player");
    StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    for (const Case& c : cases) {
        a->SetTrigger(c.trigger);
        StepFrames(1);
        EXPECT_EQ(a->currentStateName(), c.state) << c.trigger;
        EXPECT_EQ(sprite->sprite, c.sprite) << c.trigger;
        EXPECT_FALSE(a->IsTriggerSet(c.trigger)) << "a used trigger is cleared";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerAnimation, TriggerRepeatedEveryFrameHoldsTheStateWithoutRestartingIt) {
    Animator* a = Animated("player");
    a->SetTrigger("ToRun");
    StepFrames(1);
    // Run is already playing from here on. At 12 sprite frames a second, 11/60 s gives 2.2, so
    // index 2 is showing; a restart on each trigger would hold the animation at player_run_0.
    for (int i = 0; i < 10; ++i) {
        a->SetTrigger("ToRun");
        StepFrames(1);
    }
    // 11 frames of 1/60 s at 12 frames a second: past the second sprite frame only if never restarted.
    EXPECT_EQ(sprite->sprite, "player_run_2");
}

TEST_F(AnimatorFixture, FramesAdvanceByFrameRateAndLoop) {
    WriteAsset("animations/blink.json",
               R"({"states":[{"name":"Blink","frames":["a","b","c"],"frameRate":10}]})");
    Animator* a = Animated("blink");
    // A frame of zero length gets the animator going without using up any animation time, so the
    // sums below start at 0.
    StepFrames(1, 0.0);
    // The times add up to 0.05, 0.15, 0.25 and 0.35 s. At 10 frames a second these are indices 0,
    // 1, 2 and 3, and 3 wraps round to "a". Sampling mid-frame keeps clear of rounding at the
    // borders.
    const std::pair<float, const char*> steps[] = {{0.05f, "a"}, {0.1f, "b"}, {0.1f, "c"}, {0.1f, "a"}};
    for (const auto& [seconds, expected] : steps) {
        a->Advance(seconds);
        EXPECT_EQ(sprite->sprite, expected);
    }
}

TEST_F(AnimatorFixture, OneShotStateMovesOnAndTriggersOnlyWorkFromTheirState) {
    WriteAsset("animations/chest.json", R"({"defaultState":"Closed","states":[
        {"name":"Closed","frames":["closed"]},
        {"name":"Opening","frames":["o0","o1"],"frameRate":10,"loop":false,"next":"Open"},
        {"name":"Open","frames":["open"]}],
      "transitions":[{"from":"Closed","trigger":"ToOpening","to":"Opening"}]})");
    Animator* a = Animated("chest");
    StepFrames(1);
    a->SetTrigger("ToOpening");
    StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Opening");
    // Opening has two frames at 10 a second and so lasts 0.2 s. At about 0.15 s it shows its
    // second frame; the further 0.1 s passes the end, and next leads to Open.
    a->Advance(0.15f);
    EXPECT_EQ(sprite->sprite, "o1");
    a->Advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "Open");
    EXPECT_EQ(sprite->sprite, "open");
    a->SetTrigger("ToOpening");
    StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Open") << "no transition from Open";
    EXPECT_TRUE(a->IsTriggerSet("ToOpening")) << "an unused trigger waits";
}

TEST_F(AnimatorFixture, TweensDriveScaleRotationAndColourFromTheObjectsOwnValues) {
    WriteAsset("animations/t.json", R"({"states":[{"name":"T","tween":
        {"duration":1,"scale":[1,3],"rotation":[0,90],"color":["#ffffff","#000000"]},"loop":false}]})");
    Animator* a = Animated("t");
    // Set before the first frame, because the tween works relative to the values the object has
    // when it starts.
    a->transform().SetLocalScale({2, 2, 1});
    a->transform().SetLocalEulerAngles({0, 0, 10});
    StepFrames(1, 0.0);
    a->Advance(0.5f);
    // Halfway, the scale factor between 1 and 3 is 2, times the object's own 2 gives 4. The
    // rotation is 45 added to its own 10, which is 55. White to black has reached 0.5.
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 4.0f);
    EXPECT_FLOAT_EQ(a->transform().localEulerAngles().z, 55.0f);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4);
    // Far beyond the one-second duration, the factor stays at 3, so the scale is 2 * 3 = 6.
    // Multiplying the current scale instead of the starting one would keep growing it.
    a->Advance(5);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 6.0f) << "a finished one-shot tween rests at its end";
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAndUnknownNamesAreReported) {
    WriteAsset("animations/c.json", R"({"defaultState":"IdleBattle","states":[
        {"name":"IdleBattle","frames":["i"]},{"name":"Victory","frames":["v"]}]})");
    Animator* a = Animated("c");
    // Called before any frame has run, so Play itself has to make sure the states are loaded.
    a->Play("Victory");
    EXPECT_EQ(a->currentStateName(), "Victory");
    // An unknown name is reported once and leaves the current state as it was.
    a->Play("Dance");
    EXPECT_EQ(a->currentStateName(), "Victory");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Dance"), std::string::npos);
}

TEST_F(AnimatorFixture, BrokenFilesAreReportedWithTheirFaultAndTheObjectLivesOn) {
    // Each pair is a file's text and a fragment its error message must contain. The later files
    // are valid JSON with a name that leads nowhere, which must be found on loading and not when
    // the state is reached.
    const std::pair<const char*, const char*> cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"states":[]})", "states"},
        {R"({"states":[{"name":"A"}]})", "frames or a tween"},
        {R"({"states":[{"name":"A","frames":["x"]}],"defaultState":"B"})", "default state"},
        {R"({"states":[{"name":"A","frames":["x"]}],"transitions":[{"trigger":"Go","to":"Z"}]})",
         "known states"},
        {R"({"states":[{"name":"A","frames":["x"],"loop":false,"next":"Q"}]})", "unknown state"},
    };
    int i = 0;
    for (const auto& [text, fault] : cases) {
        errors.clear();
        // A name of its own for each case keeps the cache from answering with an earlier file, and
        // lets the message be matched to the right one.
        const std::string name = "bad" + std::to_string(i++);
        WriteAsset("animations/" + name + ".json", text);
        Animator* a = Animated(name);
        StepFrames(1);
        // The animators of earlier cases are still in the scene, so a count of one also shows that
        // a broken animator does not repeat its error in later frames.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(fault), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(name), std::string::npos) << "names the file";
        EXPECT_EQ(a->currentStateName(), "");
    }
    errors.clear();
    Animated("absent");
    StepFrames(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not found"), std::string::npos);
}

TEST_F(AnimatorFixture, InlineStatesFromASceneFile) {
    auto* o = SceneManager::Instance().CreateObject("Inline");
    auto* sr = o->AddComponent<SpriteRenderer>();
    auto* a = o->AddComponent<Animator>();
    const auto* type = ComponentRegistry::Instance().Find("Animator");
    ASSERT_NE(type, nullptr);
    // Calls the registered reader of the "states" field, which takes the JSON and returns an error
    // text, empty on success. No controllerName is set, so the states can come only from this
    // JSON.
    const std::string error =
        type->fields.at("states")(*a, nlohmann::json::parse(R"({"states":[{"name":"S","frames":["one"]}]})"));
    EXPECT_TRUE(error.empty());
    StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "S");
    EXPECT_EQ(sr->sprite, "one");
}

} // namespace

namespace {
TEST_F(AnimatorFixture, EveryShippedAnimationLoadsAndNamesExistingSprites) {
    // Looks at the real assets. Controllers are loaded by file name without extension, and their
    // frames are sprite names that must each have an .svg file.
    Assets::SetRoot(previousRoot);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Path("animations"))) {
        const std::string name = entry.path().stem().string();
        const auto machine = AnimatorController::Load(name);
        ASSERT_NE(machine, nullptr) << name;
        ++files;
        for (const AnimationState& state : machine->states)
            for (const std::string& frame : state.frames)
                EXPECT_TRUE(std::filesystem::exists(Assets::Path("sprites/" + frame + ".svg")))
                    << name << "/" << state.name << " shows the missing sprite " << frame;
    }
    Assets::SetRoot(assets.string());
    // Guards against passing on a nearly empty folder, where the loop would have little to check.
    EXPECT_GE(files, 5);
    EXPECT_TRUE(errors.empty());
}
} // namespace
