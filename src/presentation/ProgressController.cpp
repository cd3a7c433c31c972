/*
 * Shows the player's progress values as labels that count up or down to a new number, and runs the
 * share form on the same screen. The start step animates each shown value once, wires and fills
 * the form, and then subscribes to the update event of each value; one display method serves both
 * the first showing and later updates. Labels and fields are looked up by name at each use, so a
 * screen may lack some of them. Sharing checks the form, saves the name and email and opens a link
 * made from the encrypted data.
 */
#include "presentation/ProgressController.h"

#include "account/ShareSystem.h"
#include "foundation/DebugSystem.h"
#include "foundation/SceneObjectNamesEnum.h"
#include "foundation/ValidationTextSystem.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/Toast.h"
#include "platform/Toggle.h"
#include "presentation/FieldHitArea.h"
#include "server_api/GameStatsSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
const auto reg = ComponentType<ProgressController>("ProgressController")
                     .Field("numberOfFontSizeChanges", &ProgressController::numberOfFontSizeChanges)
                     .Field("startFontSize", &ProgressController::startFontSize);

using Names = ShareFormNamesEnum;

// The nine values shown at start and kept current, in the order they are shown.
std::vector<BaseProgress*> ShownValues() {
    ProgressSystem& p = ProgressSystem::Instance();
    return {&p.Level,       &p.HardCurrency, &p.SoftCurrency, &p.Health, &p.Score,
            &p.SuperWeapon, &p.Checkpoint,   &p.Time,         &p.Energy};
}

// Every value with a label, the no-ads mark included (it has a row but is not counted).
std::vector<BaseProgress*> LabelledValues() {
    std::vector<BaseProgress*> values = ShownValues();
    values.push_back(&ProgressSystem::Instance().NoAds);
    return values;
}

// Rows that are hidden stay findable, so a later screen state can show them again.
GameObject* FindObject(const char* name) {
    return SceneManager::Instance().Find(name, true);
}

template <class T>
T* FindOn(const char* name) {
    GameObject* object = FindObject(name);
    return object ? object->GetComponent<T>() : nullptr;
}

TextLabel* FindLabel(const char* name) {
    GameObject* object = FindObject(name);
    if (!object) return nullptr;
    // A label on the object itself wins over one in its children.
    if (auto* label = object->GetComponent<TextLabel>()) return label;
    return object->GetComponentInChildren<TextLabel>();
}
} // namespace

// Values are matched by address, not by content, so a copy of a progress value finds no label and
// gives null. A new value needs a row in this table before it can be shown.
const char* ProgressController::LabelName(const BaseProgress& progress) {
    ProgressSystem& p = ProgressSystem::Instance();
    const struct {
        const BaseProgress* value;
        const char* label;
    } table[] = {{&p.Level, LEVEL_VALUE_NAME},
                 {&p.Health, HEALTH_VALUE_NAME},
                 {&p.SuperWeapon, SUPER_WEAPON_VALUE_NAME},
                 {&p.Score, SCORE_VALUE_NAME},
                 {&p.SoftCurrency, COIN_VALUE_NAME},
                 {&p.HardCurrency, CRYSTAL_VALUE_NAME},
                 {&p.Checkpoint, CHECKPOINT_VALUE_NAME},
                 {&p.Time, TIME_VALUE_NAME},
                 {&p.Energy, ENERGY_VALUE_NAME},
                 {&p.NoAds, NO_ADS_VALUE_NAME}};
    for (const auto& row : table)
        if (row.value == &progress) return row.label;
    return nullptr;
}

int32_t ProgressController::CountedValue(int32_t start, int32_t end, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // From 0 to 5 at t = 0.5 the value is 2.5, which becomes 2. A float holds every whole number
    // only up to 16,777,216, so larger ones may be slightly off while counting; the animation
    // writes the exact number at its end.
    const float value =
        static_cast<float>(start) + (static_cast<float>(end) - static_cast<float>(start)) * clamped;
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int32_t>(std::nearbyintf(value));
}

void ProgressController::OnStart() {
    // Makes the display method animate even a value that has not changed, so each label gets its
    // number at the start. The flag is read during the call and not by the routine, so it can be
    // cleared straight after the loop.
    isForceShow = true;
    for (BaseProgress* value : ShownValues())
        ShowWithAnimationGameResult(0, *value);
    isForceShow = false;
    WireForm();
    InitInputFileds();
    const Ref<ProgressController> self(this);
    for (BaseProgress* value : ShownValues()) {
        const auto id =
            value->OnProgressUpdatedEvent.Subscribe([self](int32_t newValue, BaseProgress& progress) {
                if (self) self->ShowWithAnimationGameResult(newValue, progress);
            });
        // Each id belongs to the event of its own value, so the two are kept together for
        // unsubscribing.
        subscriptions.emplace_back(value, id);
    }
    HideDisabledProgress();
}

void ProgressController::OnDestroyed() {
    for (const auto& [value, id] : subscriptions)
        value->OnProgressUpdatedEvent.Unsubscribe(id);
    subscriptions.clear();
    StopAllAnimations();
}

// The number sent with the event is ignored; the current and the last shown ones are read from the
// progress value itself. A change of one is written at once, a larger one is counted, and no
// change does nothing unless forced: 5 to 6 sets the text, 5 to 9 starts an animation.
void ProgressController::ShowWithAnimationGameResult(int32_t, BaseProgress& progress) {
    const char* labelName = LabelName(progress);
    int32_t current = 0;
    int32_t shown = 0;
    if (!labelName) {
        DebugSystem::Instance().Error(std::string(NOT_FOUND_TYPE_MESSAGE) + std::string(progress.GetKey()));
    } else {
        current = progress.Get();
        shown = progress.GetShownProgress();
    }
    TextLabel* label = labelName ? FindLabel(labelName) : nullptr;
    // Taken in 64 bits, because the difference of two 32-bit numbers may not fit: from
    // -2,000,000,000 to 2,000,000,000 it is 4,000,000,000.
    const int64_t change = std::abs(static_cast<int64_t>(current) - shown);
    if (label && change == 1) label->text = std::to_string(current);
    // Called even when the screen has no label for the value. The old number has to be read before
    // this, as the animation starts from it.
    progress.Shown();
    if (!label) return;
    if (change > 1 || isForceShow)
        StartAnimation(AnimateScoreChange(this, shown, current, Ref<TextLabel>(label)));
}

Routine ProgressController::AnimateScoreChange(ProgressController* self, int32_t currentValue,
                                               int32_t newValue, Ref<TextLabel> textObject) {
    if (!textObject) co_return;
    const int32_t start = currentValue;
    float timer = 0;
    // Zero means no size was configured. The first label animated then gives the base size for all
    // of them, and it has to be read before the swing below changes it.
    if (self->startFontSize == 0) self->startFontSize = textObject->fontSize;
    while (timer < self->animationDuration) {
        // The label can disappear between two frames, so it is checked again after each wait.
        if (!textObject) co_return;
        const float t = timer / self->animationDuration;
        textObject->text = std::to_string(CountedValue(start, newValue, t));
        // The number of changes counts half waves of the sine. With 2 of them, t = 0.25 adds the
        // full delta, t = 0.5 is back at the base size and t = 0.75 takes the full delta off. A
        // whole number of changes ends near the base size, without a jump.
        textObject->fontSize =
            self->startFontSize +
            std::sin(t * std::numbers::pi_v<float> * static_cast<float>(self->numberOfFontSizeChanges)) *
                static_cast<float>(self->animationFontSizeDelta);
        timer += Time::deltaTime();
        co_await NextFrame{};
    }
    if (!textObject) co_return;
    // The loop ends before t = 1 is drawn, so the exact number and the base size are set here. A
    // duration of zero comes straight to this point.
    textObject->text = std::to_string(newValue);
    textObject->fontSize = self->startFontSize;
}

RoutineHandle ProgressController::StartAnimation(Routine routine) {
    const RoutineHandle handle = StartRoutine(std::move(routine));
    // Kept so that the animations can be stopped without touching other routines of the component.
    animations.push_back(handle);
    return handle;
}

void ProgressController::StopAnimation(RoutineHandle handle) {
    const auto it = std::find(animations.begin(), animations.end(), handle);
    // An unknown handle is ignored, so this cannot stop a routine that was not started as an
    // animation, nor the same one twice.
    if (it == animations.end()) return;
    StopRoutine(handle);
    animations.erase(it);
}

void ProgressController::StopAllAnimations() {
    for (const RoutineHandle& handle : animations)
        StopRoutine(handle);
    animations.clear();
}

void ProgressController::HideDisabledProgress() {
    for (BaseProgress* value : LabelledValues()) {
        // Every value in the list has a row in the name table; one without it would pass a null
        // name to the search.
        GameObject* label = FindObject(LabelName(*value));
        if (!label) continue;
        // The label's parent is switched rather than the label, so whatever shares the row goes
        // with it. The flag works both ways and can show a hidden row again.
        if (Transform* row = label->transform.parent()) row->gameObject().SetActive(value->isDisplayOnUI);
    }
}

void ProgressController::WireForm() {
    FieldHitArea::Wire(FindOn<InputField>(Names::NAME_FIELD));
    FieldHitArea::Wire(FindOn<InputField>(Names::EMAIL_FIELD));
    FieldHitArea::Wire(FindOn<Toggle>(Names::IS_AGREE_INPUT_FIELD));
}

void ProgressController::InitInputFileds() {
    auto* name = FindOn<InputField>(Names::NAME_FIELD);
    auto* email = FindOn<InputField>(Names::EMAIL_FIELD);
    // The form counts as present only with both fields and both error labels; if one is missing,
    // nothing is filled in.
    if (!name || !email || !FindLabel(Names::NAME_ERROR_FIELD) || !FindLabel(Names::EMAIL_ERROR_FIELD))
        return;
    SaveSystem& save = SaveSystem::Instance();
    name->SetText(save.LoadData(SaveSystem::PLAYER_NAME_KEY, ""));
    email->SetText(save.LoadData(SaveSystem::PLAYER_EMAIL_KEY, ""));
}

void ProgressController::ClearErrorFields() {
    for (const char* name : {Names::NAME_ERROR_FIELD, Names::EMAIL_ERROR_FIELD})
        if (TextLabel* label = FindLabel(name)) label->text.clear();
}

void ProgressController::GetInputValues(std::string& name, std::string& email, bool& isAgree) const {
    // Starts as not agreed, so a missing check box cannot pass for consent.
    isAgree = false;
    if (auto* toggle = FindOn<Toggle>(Names::IS_AGREE_INPUT_FIELD))
        isAgree = toggle->IsOn();
    else
        DebugSystem::Instance().Error(std::string(Names::IS_AGREE_INPUT_FIELD) + " not found");
    // A screen without the form reports its fields as empty, which the checks then name.
    auto* nameField = FindOn<InputField>(Names::NAME_FIELD);
    auto* emailField = FindOn<InputField>(Names::EMAIL_FIELD);
    name = nameField ? nameField->text : "";
    email = emailField ? emailField->text : "";
}

void ProgressController::ShareToSite() {
    ClearErrorFields();
    std::string name;
    std::string email;
    bool isAgree = false;
    GetInputValues(name, email, isAgree);
    // The checks run in order and the first failure throws, so the player sees one message at a
    // time: name, then email, then consent. The return in the handler keeps rejected input from
    // being saved or sent.
    try {
        ValidationTextSystem(name, "Name")
            .ValidateNotEmpty()
            .ValidateMaxLength(MAX_FIELD_LENGTH)
            .ValidateOnlyLatin();
        ValidationTextSystem(email, "Email")
            .ValidateNotEmpty()
            .ValidateMaxLength(MAX_FIELD_LENGTH)
            .ValidateEmail()
            .ValidateOnlyLatin();
        ValidationTextSystem(isAgree, "I agree").ValidateChecked();
    } catch (const ValidationException& e) {
        Toast::Show(e.what(), ERROR_TOAST_SECONDS, "Error");
        return;
    }
    // Saved before the link opens, so the form is filled with these values the next time it
    // starts.
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, name);
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, email);
    SendData(name, email);
}

void ProgressController::SendData(const std::string& name, const std::string& email) {
    // Without a stats system the id is 0 and the link is still made.
    const int32_t resultId = GameStatsSystem::Instance ? GameStatsSystem::Instance->lastActionId() : 0;
    const ShareDTO dto = ShareSystem::Instance().encryptDataHex(name, email, resultId);
    Application::OpenURL(ShareSystem::ShareLink(dto));
}
