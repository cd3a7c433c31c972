#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Animator;
class GameObject;

// The level's goal: touched with every flash collected it opens and, 2 seconds later, sends the
// game to the boss scene; touched too early it shows how many flashes remain.
class ChestController : public Component {
  public:
    static constexpr float GO_TO_NEXT_LEVEL_DELAY = 2.0f;
    static constexpr const char* REMAIN_TEXT = "Remain {0} flashes. Collect all.";

    Ref<Animator> animator;
    Ref<GameObject> chestAlert;
    bool isOpened = false;

    void OnStart() override;
    void OnOverlapBegin(GameObject& other) override;
    void GoToNextLevel();
};
