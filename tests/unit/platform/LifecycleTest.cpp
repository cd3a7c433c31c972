/*
 * Records the order in which component hooks arrive, and checks creation, activation, destruction,
 * parenting and search by name through SceneManager. Recorder writes into one journal shared by
 * the tests, so a test that reads it clears it first. Spawner and Destroyer change the scene from
 * inside OnFrame, while the frame loop is running. Tests advance with StepFrames and then compare
 * the journal, or look at Ref handles, which turn empty once their object is gone.
 */
#include "platform/ComponentRegistry.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> journal;

// Writes every hook it receives into the journal, under its label.
class Recorder : public Component {
  public:
    std::string label = "r";
    void OnCreated() override { journal.push_back(label + ":created"); }
    void OnEnabled() override { journal.push_back(label + ":enabled"); }
    void OnStart() override { journal.push_back(label + ":start"); }
    void OnPhysicsStep() override { journal.push_back(label + ":physics"); }
    void OnFrame() override { journal.push_back(label + ":frame"); }
    void OnDisabled() override { journal.push_back(label + ":disabled"); }
    void OnDestroyed() override { journal.push_back(label + ":destroyed"); }
};

// Makes a new object carrying a Recorder during its first frame.
class Spawner : public Component {
  public:
    bool spawned = false;
    // The flag limits this to one object; without it every further frame would add another.
    void OnFrame() override {
        if (spawned) return;
        spawned = true;
        auto* o = SceneManager::Instance().CreateObject("Spawned");
        auto recorder = std::make_unique<Recorder>();
        // Set before the component is added, because AddComponent runs the created and enabled
        // hooks at once and they already write the label.
        recorder->label = "late";
        o->AddComponent(std::move(recorder));
    }
};

using Lifecycle = EngineFixture;

TEST_F(Lifecycle, HooksArriveInOrderAndStartRunsOnce) {
    journal.clear();
    GameObject* o = SceneManager::Instance().CreateObject("A");
    o->AddComponent<Recorder>();
    // Both hooks have run before any frame; start waits for the first step.
    ASSERT_EQ(journal, (std::vector<std::string>{"r:created", "r:enabled"}));
    StepFrames(1); // exactly one physics step at 1/60 s
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:created", "r:enabled", "r:start", "r:physics", "r:frame",
                                                 "r:physics", "r:frame"}));
}

TEST_F(Lifecycle, ObjectsMadeDuringAFrameStartBeforeTheirFirstStep) {
    journal.clear();
    SceneManager::Instance().CreateObject("S")->AddComponent<Spawner>();
    StepFrames(1);
    // The new object misses the rest of the frame that made it: start, physics and frame all come
    // in the next one.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:created", "late:enabled"}));
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:created", "late:enabled", "late:start", "late:physics",
                                                 "late:frame"}));
}

TEST_F(Lifecycle, InactiveObjectsAreCreatedWhenFirstShown) {
    journal.clear();
    GameObject* parent = SceneManager::Instance().CreateObject("Panel");
    parent->SetActive(false);
    GameObject* child = SceneManager::Instance().CreateObject("Label", &parent->transform);
    child->AddComponent<Recorder>();
    // Under a hidden parent not even the created hook runs, however many frames pass.
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    StepFrames(1);
    // The disabled hook runs inside this call; no frame follows it.
    parent->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:created", "r:enabled", "r:start", "r:physics", "r:frame",
                                                 "r:disabled"}));
}

// Destroys its target (and itself) from inside the frame loop.
class Destroyer : public Component {
  public:
    Ref<GameObject> target;
    // The component goes on running after asking for its own destruction, which works only because
    // Destroy is carried out later.
    void OnFrame() override {
        if (GameObject* t = target.get()) SceneManager::Instance().Destroy(*t);
        SceneManager::Instance().Destroy(gameObject());
    }
};

TEST_F(Lifecycle, DestructionDuringIterationIsDeferredAndHandlesEmpty) {
    journal.clear();
    auto& sm = SceneManager::Instance();
    GameObject* victim = sm.CreateObject("Victim");
    auto* recorder = victim->AddComponent<Recorder>();
    GameObject* child = sm.CreateObject("Child", &victim->transform);
    // Watches the victim, its child and its component separately, as destroying an object must
    // empty the handles to everything below and on it.
    Ref<GameObject> victimRef(victim), childRef(child);
    Ref<Recorder> recorderRef(recorder);
    // The destroyer comes first in the frame order, so the victim still gets this frame.
    GameObject* killer = sm.CreateObject("Killer");
    killer->AddComponent<Destroyer>()->target = victimRef;
    Ref<GameObject> killerRef(killer);
    StepFrames(1);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(killerRef);
    EXPECT_EQ(sm.Find("Victim"), nullptr);
    // Nothing may be written after destroyed, so it has to be the last entry.
    EXPECT_EQ(journal.back(), "r:destroyed");
    StepFrames(2); // nothing dangles
    EXPECT_TRUE(sm.active().objects().empty());
}

TEST_F(Lifecycle, DestroyAfterADelayUsesGameTime) {
    auto& sm = SceneManager::Instance();
    Ref<GameObject> o(sm.CreateObject("Temp"));
    sm.Destroy(*o, 0.5f);
    // At 60 frames a second the delay is 30 frames. After 29, 0.483 s have passed, and after 31,
    // 0.517 s; frame 30 itself is left out because rounding could tip it either way.
    StepFrames(29);
    EXPECT_TRUE(o);
    StepFrames(2);
    EXPECT_FALSE(o);
}

TEST_F(Lifecycle, SetParentKeepsOrMovesTheWorldPosition) {
    auto& sm = SceneManager::Instance();
    GameObject* parent = sm.CreateObject("P");
    parent->transform.SetLocalPosition({10, 5, 0});
    parent->transform.SetLocalEulerAngles({0, 0, 90});
    GameObject* a = sm.CreateObject("A");
    a->transform.SetPosition({11, 5, 0});
    // With true the world position is kept and the local one recomputed.
    a->transform.SetParent(&parent->transform, true);
    EXPECT_NEAR(a->transform.position().x, 11, 1e-4);
    EXPECT_NEAR(a->transform.position().y, 5, 1e-4);
    EXPECT_NEAR(a->transform.localPosition().y, -1, 1e-4); // rotated frame: +x of world is -y of parent
    GameObject* b = sm.CreateObject("B");
    b->transform.SetLocalPosition({1, 0, 0});
    // With false the local position (1, 0) is kept. The parent's quarter turn makes it (0, 1), so
    // the world position is (10, 5) + (0, 1) = (10, 6).
    b->transform.SetParent(&parent->transform, false);
    EXPECT_NEAR(b->transform.position().x, 10, 1e-4);
    EXPECT_NEAR(b->transform.position().y, 6, 1e-4);
    parent->transform.SetLocalPosition({0, 0, 0});
    // The child follows its parent to the origin and keeps only its turned offset (0, 1).
    EXPECT_NEAR(b->transform.position().y, 1, 1e-4);
}

// A panel's widgets are found below it at any depth, hidden ones too, the first in order winning; the
// object itself and the rest of the scene are not searched.
TEST_F(Lifecycle, FindBelowSearchesTheWholeSubtreeHiddenObjectsIncluded) {
    auto& scenes = SceneManager::Instance();
    GameObject* panel = scenes.CreateObject("Panel");
    GameObject* row = scenes.CreateObject("Row", &panel->transform);
    GameObject* deep = scenes.CreateObject("Button", &row->transform);
    GameObject* later = scenes.CreateObject("Button", &panel->transform);
    scenes.CreateObject("Elsewhere");
    row->SetActive(false);
    // The row's subtree is searched before the row's sibling: a search level by level would find
    // `later` first. The row being hidden makes no difference.
    EXPECT_EQ(panel->FindBelow("Button"), deep);
    EXPECT_EQ(row->FindBelow("Button"), deep);
    // An object without children finds nothing, even though its own name matches.
    EXPECT_EQ(later->FindBelow("Button"), nullptr);
    EXPECT_EQ(panel->FindBelow("Panel"), nullptr);
    EXPECT_EQ(panel->FindBelow("Elsewhere"), nullptr);
}

} // namespace
