/*
 * Runs a panel of cards on which the player trades a progress currency for a reward.
 * SubscribeListeners matches the cards under the panel's table to offers by object name and fills
 * exchangeActions. UpdateDescriptionsAndSyncButtons then writes texts and button states from the
 * offer list and the saved balance, and returns at once while that map is empty, so the wiring has
 * to come first. A click goes to OnExchange, which changes the balances, posts a report, starts
 * the flying icon and refreshes the cards.
 */
#include "rewards/ExchangeBonusManager.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/ProgressCurrenciesEnum.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "persistence/GameProductsEnum.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"
#include "presentation/PulsateSceneObjectView.h"
#include "presentation/UISlideEffectView.h"
#include "rewards/BonusReportHost.h"
#include "rewards/PanelObjects.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace {
const auto reg = ComponentType<ExchangeBonusManager>("ExchangeBonusManager");

using Names = BonusPanelNamesEnum;
using Offer = ExchangeConfigEnum::Offer;

// The whole text has to be a number: "12" gives 12, while "12a" stops from_chars before the end
// and gives nothing, as do empty text and a value beyond 32 bits. A leading minus is accepted.
std::optional<int32_t> ParseTypeId(std::string_view text) {
    int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string ProgressName(int32_t typeId) {
    return std::string(ProgressCurrenciesEnum::NameOf(typeId).value_or(""));
}

// What the card says is received, or nothing for a product type the exchange does not know.
std::optional<std::string> ReceivedName(const Offer& row) {
    if (row.targetKind == ExchangeConfigEnum::gp) {
        const auto found = GameProductsEnum::KeyToNameMap.find(std::string(row.targetId));
        return found == GameProductsEnum::KeyToNameMap.end() ? std::string(row.targetId) : found->second;
    }
    // An id that does not parse is looked up as -1 instead of returning nothing, so the caller
    // still fills the card and sets its button.
    if (row.targetKind == ExchangeConfigEnum::pc) return ProgressName(ParseTypeId(row.targetId).value_or(-1));
    return std::nullopt;
}

void LogUnsupported(std::string_view productType) {
    DebugSystem::Instance().Error("ExchangeBonusManager: " + std::string(productType) + " не поддерживается");
}

RectTransform::Rect RectOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->CanvasRect();
    return {};
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
} // namespace

void ExchangeBonusManager::OnCreated() {
    SubscribeListeners();
    UpdateDescriptionsAndSyncButtons();
    GameObject* panel = SceneManager::Instance().Find(CONTAINER_NAME, true);
    if (!panel) return;
    container = panel;
    if (auto* effect = panel->GetComponent<UISlideEffectView>()) {
        const Ref<ExchangeBonusManager> self(this);
        // The balance may change while the panel is closed, so the refresh runs again when it is
        // enabled. The Ref is tested because the effect can outlive this component.
        effect->OnEnablePromise = [self] {
            if (self) self->UpdateDescriptionsAndSyncButtons();
        };
    }
}

void ExchangeBonusManager::OnDestroyed() {
    UnsubscribeListeners();
    if (container)
        if (auto* effect = container->GetComponent<UISlideEffectView>()) effect->OnEnablePromise = nullptr;
}

void ExchangeBonusManager::SubscribeListeners() {
    GameObject* panel = SceneManager::Instance().Find(CONTAINER_NAME, true);
    GameObject* table = nullptr;
    if (panel)
        if (GameObject* scroll = PanelObjects::Find(*panel, Names::SCROLL_VIEW))
            if (GameObject* viewport = PanelObjects::Find(*scroll, Names::VIEWPORT))
                table = PanelObjects::Find(*viewport, Names::TABLE);
    const char* missing =
        "ExchangeBonusContainer:ExchangeBonusManager или один из его потомков или button не найден";
    if (!table) {
        DebugSystem::Instance().Error(missing);
        return;
    }
    const Ref<ExchangeBonusManager> self(this);
    // The card's object name must equal an offer code, since it becomes both the map key and the
    // argument of OnExchange. A card lacking its button, label or image ends the loop: cards
    // before it stay wired, those after it are not.
    for (Transform* child : table->transform.children()) {
        GameObject& card = child->gameObject();
        auto* button = card.GetComponentInChildren<Button>(true);
        GameObject* description = PanelObjects::Find(card, Names::DESCRIPTION);
        GameObject* icon = PanelObjects::Find(card, Names::ICON);
        auto* label = description ? description->GetComponent<TextLabel>() : nullptr;
        auto* image = icon ? icon->GetComponent<UIImage>() : nullptr;
        if (!button || !label || !image) {
            DebugSystem::Instance().Error(missing);
            return;
        }
        const std::string code = card.name;
        button->AddListener([self, code] {
            if (self) self->OnExchange(code);
        });
        exchangeActions[code] = Exchange{label, image, button};
    }
}

void ExchangeBonusManager::UpdateDescriptionsAndSyncButtons() {
    const int32_t soft = ProgressSystem::Instance().SoftCurrency.Get();
    if (exchangeActions.empty()) return;
    // The offer list drives the loop, not the cards: an offer without a card is logged and
    // skipped, and a card without an offer is left untouched.
    for (const Offer& row : ExchangeConfigEnum::EXCHANGELIST) {
        const std::string code(row.code);
        const auto found = exchangeActions.find(code);
        if (found == exchangeActions.end()) {
            DebugSystem::Instance().Error("ExchangeBonusManager: " + code + " не найден в exchangeActions");
            continue;
        }
        const std::optional<std::string> received = ReceivedName(row);
        if (!received) {
            LogUnsupported(row.targetKind);
            continue;
        }
        const Exchange& card = found->second;
        if (card.description)
            card.description->text = "<size=200%>" + std::to_string(row.amount) + "</size> x " + *received +
                                     "\n<size=200%>" + std::to_string(row.price) + "</size> " +
                                     ProgressName(row.sourceType);
        if (Button* take = card.takeButton.get()) {
            // A balance equal to the price is enough: 100 against a price of 100 leaves the button
            // live, 99 turns it off. The pulse follows the same flag.
            take->interactable = soft >= row.price;
            if (auto* pulse = take->gameObject().GetComponent<PulsateSceneObjectView>())
                pulse->SetEnabled(take->interactable);
        }
    }
}

// Takes the first row with the clicked code that goes through; a row that fails is logged and the
// search continues. The price is compared with the balance in UpdateDescriptionsAndSyncButtons,
// not here. The refresh after the loop runs in either case, because a payment can switch off other
// cards too.
void ExchangeBonusManager::OnExchange(const std::string& exchangeCode) {
    DebugSystem::Instance().Log("OnExchange " + exchangeCode + " ");
    ProgressSystem& progress = ProgressSystem::Instance();
    for (const Offer& row : ExchangeConfigEnum::EXCHANGELIST) {
        if (row.code != exchangeCode) continue;
        if (row.targetKind == ExchangeConfigEnum::pc) {
            // The target is parsed before either balance moves, so a malformed id costs the player
            // nothing.
            const std::optional<int32_t> target = ParseTypeId(row.targetId);
            if (!target) {
                DebugSystem::Instance().Error("ExchangeBonusManager: " + std::string(row.targetId) +
                                              " is not a progress type");
                continue;
            }
            progress.incProgressByType(*target, row.amount);
            // Both sides go through the same increment call, so the price is negated: a price of
            // 100 is applied as -100.
            progress.incProgressByType(row.sourceType, -row.price);
        } else if (row.targetKind == ExchangeConfigEnum::gp) {
            // Products are only charged for here; none is on offer in this build's list.
            try {
                progress.incProgressByType(row.sourceType, -row.price);
            } catch (const std::exception& e) {
                DebugSystem::Instance().Error(std::string("ExchangeBonusManager: ") + e.what());
                continue;
            }
        } else {
            LogUnsupported(row.targetKind);
            continue;
        }
        SaveExchange(row);
        const auto card = exchangeActions.find(exchangeCode);
        if (card != exchangeActions.end() && card->second.image)
            StartRoutine(AnimateLootCollection(this, card->second.image));
        if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(AudioClipsEnum::CURE_SFX);
        break;
    }
    UpdateDescriptionsAndSyncButtons();
}

void ExchangeBonusManager::SaveExchange(const Offer& exchangeRow) {
    BonusReportHost::Post({{"from_progress_type_id", exchangeRow.sourceType},
                           {"from_progress_amount", exchangeRow.price},
                           {"to_progress_type_id", std::string(exchangeRow.targetId)},
                           {"to_progress_amount", exchangeRow.amount},
                           {"exchange_code", std::string(exchangeRow.code)},
                           {"product_type", std::string(exchangeRow.targetKind)}},
                          ApiEndPoints::PROGRESS_EXCHANGED_API_URL);
}

// RemoveAllListeners empties the button's whole list, including listeners added by other code.
// With the map cleared, refreshes do nothing until SubscribeListeners fills it again.
void ExchangeBonusManager::UnsubscribeListeners() {
    for (auto& [code, card] : exchangeActions)
        if (card.takeButton) card.takeButton->RemoveAllListeners();
    exchangeActions.clear();
}

// Flies a copy of the card's icon to the middle of the screen while it doubles in scale and makes
// one full turn. Without the container or the icon it ends before creating anything or touching
// the counter.
Routine ExchangeBonusManager::AnimateLootCollection(ExchangeBonusManager* self, Ref<UIImage> icon) {
    if (!self->container || !icon) co_return;
    Transform* parent = self->container->transform.parent();
    GameObject* loot = SceneManager::Instance().CreateObject(BonusPanelNamesEnum::LOOT_IMAGE, parent);
    // The copy lives beside the panel, so it is laid out in the panel's parent from its lower left.
    const RectTransform::Rect from = RectOf(icon->gameObject());
    const RectTransform::Rect origin = parent ? RectOf(parent->gameObject()) : RectTransform::Rect{};
    auto* layout = loot->AddComponent<RectTransform>();
    layout->anchorMin = layout->anchorMax = {0, 0};
    // With the pivot in the middle, anchoredPosition is the copy's centre, and it grows and turns
    // around that point.
    layout->pivot = {0.5f, 0.5f};
    auto* image = loot->AddComponent<UIImage>();
    image->sprite = icon->sprite;
    image->color = icon->color;
    image->preserveAspect = icon->preserveAspect;
    image->raycastTarget = false;

    const Vec3 startScale = icon->transform().localScale();
    const Vec3 endScale = startScale * 2.0f;
    const Vec2 size{from.w, from.h};
    // Centre of the icon relative to the parent's corner: an icon at x 300 with width 80 in a
    // parent at x 100 starts at 300 + 40 - 100 = 240.
    const Vec2 startPosition{from.x + from.w / 2 - origin.x, from.y + from.h / 2 - origin.y};
    // The centre of the screen, in whole screen pixels, turned into the canvas's units.
    const Canvas* canvas = icon->gameObject().GetComponentInParent<Canvas>();
    const float pixels =
        canvas ? canvas->ScaleFactor(Application::screenWidth(), Application::screenHeight()) : 1;
    // The halving is integer division before the cast: a width of 1081 gives 540, which a scale
    // factor of 2 turns into 270 canvas units.
    const Vec2 centre{static_cast<float>(Application::screenWidth() / 2) / pixels,
                      static_cast<float>(Application::screenHeight() / 2) / pixels};
    const Vec2 endPosition = centre - Vec2{origin.x, origin.y};
    // The copy keeps the icon's size; its scale grows it, as the interface draws scaled elements.
    layout->sizeDelta = size;
    const Ref<GameObject> flyingCopy(loot);
    ++self->flying;
    float elapsed = 0;
    // The copy may be destroyed between frames, so it is tested before each use of it and of
    // layout, which lives on it. Both ways out of the loop reach the decrement below.
    while (flyingCopy) {
        const float t = std::clamp(elapsed / LOOT_FLIGHT_SECONDS, 0.0f, 1.0f);
        const Vec3 scale = startScale + (endScale - startScale) * t;
        flyingCopy->transform.SetLocalScale(scale);
        flyingCopy->transform.SetLocalEulerAngles({0, 0, 360 * t});
        layout->anchoredPosition = Lerp(startPosition, endPosition, t);
        // The test follows the drawing so that the final pose at t = 1 is set before the copy
        // goes; the clamp keeps a long last frame from overshooting.
        if (elapsed >= LOOT_FLIGHT_SECONDS) break;
        co_await NextFrame{};
        elapsed += Time::unscaledDeltaTime();
    }
    --self->flying;
    if (flyingCopy) SceneManager::Instance().Destroy(*flyingCopy);
}
