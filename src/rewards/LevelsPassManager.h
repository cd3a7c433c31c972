#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GameObject;
class TextLabel;
class UISlideEffectView;

// The levels pass panel of the rewards menu: one cell per level, a lock over every level the player
// has not passed yet. It only reads the saved level and redraws each time the panel opens.
class LevelsPassManager : public Component {
  public:
    static constexpr const char* CONTAINER_NAME = "LevelsPassContainer";
    static constexpr const char* CONTAINER_BUTTON_NAME = "LevelsPassButton";

    struct LevelCell {
        Ref<GameObject> icon;
        Ref<GameObject> greyIcon; // may be absent
        Ref<GameObject> lockIcon;
        Ref<TextLabel> description; // may be absent
    };

    // Level number to its cell, in the order the cells stand in the table.
    std::vector<std::pair<int32_t, LevelCell>> levelImages;
    Ref<GameObject> levelPassContainer;
    Ref<UISlideEffectView> containerUISlider;

    void OnCreated() override;
    void OnDestroyed() override;

    void InitPassedLevels();
    void DisplayPassedLevels();
    // The first run of decimal digits in `input`, or -1 (logged) when it has none.
    static int32_t ExtractLevelId(const std::string& input);
};
