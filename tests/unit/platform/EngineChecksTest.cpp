/*
 * Provokes misuse of handles, scenes and routines, and expects the program to stop with a message
 * for each. Every bug is a small function in a table, run as a death test.
 */
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class Nested : public Component {
  public:
    // Advancing the scheduler from inside one of its routines would resume routines twice a frame.
    static Routine AdvanceFromInside() {
        // The wait puts the next line into a later resumption by the scheduler, so the call really
        // comes from inside Advance.
        co_await NextFrame{};
        RoutineScheduler::Instance().Advance();
    }
};

// Programming errors stop the program in debug and sanitizer builds; release builds skip the checks.
class EngineChecks : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
#if !ZORVANTIS_CHECKS
        // Skipping in SetUp also keeps the test body from running, where the bugs would go
        // unchecked.
        GTEST_SKIP() << "checks are compiled out of this build";
#endif
        // This style starts the test program afresh for each death test instead of only forking,
        // which is sturdier when threads are running.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(EngineChecks, BugsStopWithTheirMessage) {
    struct Case {
        const char* what;
        std::function<void()> bug;
        const char* message;
    };
    const Case cases[] = {
        {"empty handle", [] { (void)Ref<GameObject>()->name; }, "reached through an empty Ref"},
        {"empty handle, dereferenced", [] { (void)(*Ref<GameObject>()).name; }, "dereferenced an empty Ref"},
        {"destroyed through another scene",
         [] {
             Scene other("Other");
             other.Destroy(*SceneManager::Instance().CreateObject("Lamp"));
         },
         "destroyed an object through a scene that does not own it"},
        {"parent in another scene",
         [] {
             Scene other("Other");
             other.CreateObject("Child", &SceneManager::Instance().CreateObject("Parent")->transform);
         },
         "a new object's parent belongs to another scene"},
        {"scheduler advanced from a routine",
         [] {
             auto* n = SceneManager::Instance().CreateObject("N")->AddComponent<Nested>();
             n->StartRoutine(Nested::AdvanceFromInside());
             StepFrames(2);
         },
         "routines were advanced from inside a routine"},
    };
    // Each bug runs in a child process, so its end does not stop the loop. The message is matched
    // as a pattern against the child's error output.
    for (const Case& c : cases)
        EXPECT_DEATH(c.bug(), c.message) << c.what;
}

} // namespace
