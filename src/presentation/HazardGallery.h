#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

#include <string>

class GameObject;

// Lays the hazards placed under its object (each left inactive in the scene) out on a grid, labels
// each with its object's name and gives each a stand-in player of its own, so that every hazard
// that wakes up near the player runs side by side with the others. Hazards look the player up once,
// when they start: they are woken one at a time, each while only its own stand-in carries the tag.
// A hazard with a child named "StandIn" (tagged "Player") uses that one instead.
class HazardGallery : public Component {
  public:
    // The tag a stand-in keeps once its hazard holds it: anything but the player's.
    static constexpr const char* STAND_IN_TAG = "GalleryStandIn";

    int columns = 5;
    Vec2 cellSize{3.5f, 3.3f};
    float labelHeight = 0.22f;
    Vec2 standInOffset{1, -0.6f}; // from the cell's centre
    std::string standInSprite = "player_idle_0";

    void OnStart() override;

  private:
    static Routine WakeOneByOne(HazardGallery* self);
    Vec2 CellCentre(int index) const;
    GameObject* StandIn(GameObject& hazard, Vec2 centre);
};
