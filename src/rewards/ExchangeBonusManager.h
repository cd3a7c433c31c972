#pragma once
#include "foundation/ExchangeConfigEnum.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <map>
#include <string>

class Button;
class GameObject;
class TextLabel;
class UIImage;

// The exchange panel: one card per offer of the exchange list, each with what it gives, what it
// costs and a take button that works only while the player can pay.
class ExchangeBonusManager : public Component {
  public:
    static constexpr const char* CONTAINER_NAME = "ExchangeBonusContainer";
    static constexpr float LOOT_FLIGHT_SECONDS = 1;

    struct Exchange {
        Ref<TextLabel> description;
        Ref<UIImage> image;
        Ref<Button> takeButton;
    };
    std::map<std::string, Exchange> exchangeActions;

    void OnCreated() override;
    void OnDestroyed() override;

    void SubscribeListeners();
    void UpdateDescriptionsAndSyncButtons();
    void OnExchange(const std::string& exchangeCode);
    static void SaveExchange(const ExchangeConfigEnum::Offer& exchangeRow);
    void UnsubscribeListeners();
    // The icon copies in flight (tests and the frame-cost budget look at them).
    int lootInFlight() const { return flying; }

  private:
    static Routine AnimateLootCollection(ExchangeBonusManager* self, Ref<UIImage> icon);
    Ref<GameObject> container;
    int flying = 0;
};
