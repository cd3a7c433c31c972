/*
 * Turns presses and releases on the on-screen buttons into player actions or a site link. A press
 * raycasts for the object hit, resolves it to a button name and remembers that name under the
 * pointer id; the release looks the name up, so both halves reach Dispatch with the same button.
 * Disabling the component releases the jumps still held. At start an invisible, larger child can
 * be added to catch touches beside the picture.
 */
#include "gameplay/TouchScreenButtonHandler.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/BalanceSystem.h"
#include "foundation/DebugSystem.h"
#include "gameplay/PlayerController.h"
#include "persistence/ProgressSystem.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Toast.h"
#include "platform/UIEventSystem.h"
#include "platform/UIImage.h"
#include "presentation/AudioClipsEnum.h"
#include "presentation/AudioSystem.h"

namespace {
const auto reg = ComponentType<TouchScreenButtonHandler>("TouchScreenButtonHandler")
                     .Field("touchAreaPadding", &TouchScreenButtonHandler::touchAreaPadding);

constexpr float SUPER_WEAPON_OUT_SECONDS = 3.0f;

bool IsKnownButton(const std::string& name) {
    for (const char* known :
         {"JumpTouchButton", "ShootTouchButton", "SuperWeaponIcon", "VisitOurSiteButton", "CoinIcon"})
        if (name == known) return true;
    return false;
}

// The button a hit belongs to: a label or picture on a button, or its enlarged touch area, stands for
// the button itself, up to the object that carries this handler.
std::string ButtonName(GameObject* hit, const GameObject& handlerObject) {
    // Climbs from the hit object through its parents, so a picture inside JumpTouchButton yields
    // that name; the climb ends at the handler's object or at the root.
    for (GameObject* o = hit; o; o = o->transform.parent() ? &o->transform.parent()->gameObject() : nullptr) {
        if (IsKnownButton(o->name)) return o->name;
        if (o == &handlerObject) break;
    }
    // Reached when no name on the climb is known: a touch area gives its parent's name, another
    // object its own, and Dispatch logs a name it does not handle.
    if (hit->name == TouchScreenButtonHandler::TOUCH_AREA_NAME && hit->transform.parent())
        return hit->transform.parent()->gameObject().name;
    return hit->name;
}

void SuperWeaponIcon(PlayerController& player) {
    if (ProgressSystem::Instance().SuperWeapon.IsZero()) {
        if (auto* audio = AudioSystem::Instance.get()) audio->PlayMusic(AudioClipsEnum::MENU_MUSIC);
        Toast::Show("Super Weapon is out", SUPER_WEAPON_OUT_SECONDS, "Info");
        return;
    }
    // Selected before firing, because Fire takes no weapon argument.
    player.SetCurrentWeaponId(BalanceSystem::SUPER_WEAPON);
    player.Fire();
}
} // namespace

void TouchScreenButtonHandler::OnStart() {
    if (touchAreaPadding > 0) AddTouchArea();
}

void TouchScreenButtonHandler::AddTouchArea() {
    if (!gameObject().GetComponent<RectTransform>()) return;
    GameObject* area = SceneManager::Instance().CreateObject(TOUCH_AREA_NAME, &transform());
    auto* rect = area->AddComponent<RectTransform>();
    // Anchors on the parent's corners with offsets of minus and plus the padding widen the area on
    // each side: with padding 20, a 100 by 60 button takes touches over 140 by 100.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->SetOffsets({-touchAreaPadding, -touchAreaPadding}, {touchAreaPadding, touchAreaPadding});
    // Invisible, yet it stops pointers, so they reach this handler through it.
    auto* image = area->AddComponent<UIImage>();
    image->color = {1, 1, 1, 0};
}

void TouchScreenButtonHandler::OnPointerDown(const PointerEventData& e) {
    GameObject* hit = UIEventSystem::Raycast(e.position);
    if (!hit) return;
    const std::string name = ButtonName(hit, gameObject());
    pressedByPointer[e.pointerId] = name;
    Dispatch(true, name);
}

void TouchScreenButtonHandler::OnPointerUp(const PointerEventData& e) {
    std::string name;
    // The stored name wins over the finger's present position. Only a pointer with no recorded
    // press is raycast, and one over nothing is ignored.
    if (auto it = pressedByPointer.find(e.pointerId); it != pressedByPointer.end()) {
        name = it->second;
        pressedByPointer.erase(it);
    } else if (GameObject* hit = UIEventSystem::Raycast(e.position)) {
        name = ButtonName(hit, gameObject());
    } else {
        return;
    }
    Dispatch(false, name);
}

void TouchScreenButtonHandler::OnDisabled() {
    // Fingers still down when the buttons go away are let go, so no jump stays held.
    auto pressed = std::move(pressedByPointer);
    // A moved-from map has no specified content, so it is emptied explicitly; the loop walks the
    // local map, which Dispatch cannot change.
    pressedByPointer.clear();
    for (const auto& [id, name] : pressed)
        if (name == "JumpTouchButton") Dispatch(false, name);
}

void TouchScreenButtonHandler::Dispatch(bool isDown, const std::string& name) {
    PlayerController* player = PlayerController::Instance.get();
    const auto needPlayer = [&] {
        if (!player) DebugSystem::Instance().Log("PlayerController not found for " + name);
        return player != nullptr;
    };
    if (name == "JumpTouchButton") {
        if (!needPlayer()) return;
        if (isDown)
            player->SimulateJumpPressed();
        else
            player->SimulateJumpUnpressed();
    } else if (name == "ShootTouchButton") {
        // Testing isDown first means a release neither asks for the player nor logs that one is
        // absent.
        if (isDown && needPlayer()) player->Fire();
    } else if (name == "SuperWeaponIcon") {
        if (isDown && needPlayer()) SuperWeaponIcon(*player);
    } else if (name == "VisitOurSiteButton") {
        if (!isDown) Application::OpenURL(ApiEndPoints::HOME_PAGE_SITE_URL);
    } else if (name == "CoinIcon" && isDown) {
        // Pressing the flash counter does nothing, on purpose.
    } else {
        DebugSystem::Instance().Log(std::string("Method with name: ") +
                                    (isDown ? "OnPointerDown" : "OnPointerUp") + name + " doesn't exist");
    }
}
