/*
 * Builds a confirmation dialog in code and hands the answer to the caller's callback. The panel is
 * built once and hidden, at the start step or at the first show if that comes sooner. Showing it
 * fills in the message, stores the callback and focuses Cancel. Both buttons and the back key end
 * in the same response step, which hides the panel and runs the callback. A static frame number
 * tells other screens that the dialog has already used a key press.
 */
#include "presentation/ModalDialogManager.h"

#include "foundation/DebugSystem.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/UIEventSystem.h"
#include "platform/UIImage.h"
#include "presentation/TextFit.h"

namespace {
const auto reg = ComponentType<ModalDialogManager>("ModalDialogManager")
                     .Field("parentCanvas", &ModalDialogManager::parentCanvasName);

constexpr const char* MISSING_CANVAS = "Canvas is not assigned in ModalDialog, please assign";
constexpr Vec2 MESSAGE_BOX{700, 250};
constexpr Vec2 BUTTON_SIZE{200, 80};
constexpr Vec2 WINDOW_SIZE{800, 500};
// The game's neon look: a dimmed screen, an opaque dark panel in a glowing frame, light text.
constexpr Color BACKDROP{0.01f, 0.03f, 0.05f, 0.78f};
constexpr Color PANEL_FILL{0.03f, 0.07f, 0.09f, 1};
constexpr Color MESSAGE_COLOR{0.91f, 0.98f, 1, 1};
// The frame's rounded corners: the opaque fill stays this far inside its edges.
constexpr float FRAME_INSET = 24;

// Every element gets a RectTransform here; callers fetch it later without a null check.
GameObject& Element(const std::string& name, GameObject& parent, Vec2 size, Vec2 position) {
    GameObject* o = SceneManager::Instance().CreateObject(name, &parent.transform);
    auto* layout = o->AddComponent<RectTransform>();
    layout->sizeDelta = size;
    layout->anchoredPosition = position;
    return *o;
}

TextLabel* Label(GameObject& o, const std::string& text, float maxSize) {
    auto* label = o.AddComponent<TextLabel>();
    label->text = text;
    label->alignment = TextAlign::Center;
    // Fitted to the button's box, so this helper suits button captions; the message has a larger
    // box and is fitted when it is shown.
    label->fontSize = FitFontSize(text, BUTTON_SIZE, ModalDialogManager::MESSAGE_FONT_SIZE,
                                  ModalDialogManager::MESSAGE_FONT_MIN, maxSize);
    return label;
}
} // namespace

void ModalDialogManager::OnStart() {
    CreateUI();
}

void ModalDialogManager::ResolveCanvas() {
    // A canvas that is already set wins over the name. An empty name, or an object without a
    // canvas, leaves it null for the callers to report.
    if (parentCanvas || parentCanvasName.empty()) return;
    if (GameObject* o = SceneManager::Instance().Find(parentCanvasName, true))
        parentCanvas = o->GetComponent<Canvas>();
}

void ModalDialogManager::ReportMissingCanvas() const {
    DebugSystem::Instance().Error(MISSING_CANVAS);
}

void ModalDialogManager::CreateUI() {
    ResolveCanvas();
    if (!parentCanvas) {
        ReportMissingCanvas();
        return;
    }
    // Makes a second call harmless: after an early show, the start step does not build another
    // dialog.
    if (modalPanel) return;

    GameObject& panel = Element("ModalPanel", parentCanvas->gameObject(), {0, 0}, {0, 0});
    auto* panelLayout = panel.GetComponent<RectTransform>();
    panelLayout->anchorMin = {0, 0};
    panelLayout->anchorMax = {1, 1};
    panelLayout->SetOffsets({0, 0}, {0, 0});
    panelLayout->sizeDelta = {1920, 1024};
    panel.AddComponent<UIImage>()->color = BACKDROP;
    modalPanel = &panel;

    GameObject& window = Element("DialogWindow", panel, WINDOW_SIZE, {0, 0});
    // The inset is taken off on both sides, so 800 by 500 becomes 752 by 452.
    Element("DialogFill", window, {WINDOW_SIZE.x - 2 * FRAME_INSET, WINDOW_SIZE.y - 2 * FRAME_INSET}, {0, 0})
        .AddComponent<UIImage>()
        ->color = PANEL_FILL;
    Element("DialogFrame", window, WINDOW_SIZE, {0, 0}).AddComponent<UIImage>()->sprite = "panel_bg";

    GameObject& message = Element("MessageText", window, MESSAGE_BOX, {0, 40});
    auto* label = message.AddComponent<TextLabel>();
    label->alignment = TextAlign::Center;
    label->faceColor = MESSAGE_COLOR;
    label->fontSize = MESSAGE_FONT_SIZE;
    messageText = label;

    // Positions count from the anchored corner to the same corner of the button. In the window's
    // 800 units OK spans 150 to 350 and Cancel 450 to 650, which leaves 100 between them.
    okButton = CreateButton("OK", window, {150, 70}, AnchorPreset::BottomLeft);
    okButton->AddListener([this] { Respond(true); });
    cancelButton = CreateButton("Cancel", window, {-150, 70}, AnchorPreset::BottomRight);
    cancelButton->AddListener([this] { Respond(false); });

    panel.SetActive(false);
}

Button* ModalDialogManager::CreateButton(const std::string& text, GameObject& parent, Vec2 position,
                                         AnchorPreset anchorPreset) {
    GameObject& o = Element(text + "Button", parent, BUTTON_SIZE, position);
    o.AddComponent<UIImage>()->sprite = "button_bg";
    auto* button = o.AddComponent<Button>();
    button->highlightedColor = {0.72f, 0.98f, 1, 1};
    button->pressedColor = {0.37f, 0.72f, 0.78f, 1};
    TextLabel* label = Label(Element("Text", o, BUTTON_SIZE, {0, 0}), text, BUTTON_FONT_MAX);
    label->bold = true;
    label->faceColor = MESSAGE_COLOR;
    SetAnchorPreset(*o.GetComponent<RectTransform>(), anchorPreset);
    return button;
}

void ModalDialogManager::SetAnchorPreset(RectTransform& layout, AnchorPreset preset) {
    const int n = static_cast<int>(preset);
    // A number outside the enum leaves the layout as it was.
    if (n < 0 || n > 9) return;
    if (preset == AnchorPreset::StretchStretch) {
        layout.anchorMin = {0, 0};
        layout.anchorMax = {1, 1};
        layout.pivot = {0.5f, 0.5f};
        return;
    }
    // Presets 0..8 run left to right, then top to bottom.
    const Vec2 point{static_cast<float>(n % 3) * 0.5f, 1.0f - static_cast<float>(n / 3) * 0.5f};
    // For BottomRight, 8 % 3 = 2 and 8 / 3 = 2 give the point (1, 0); TopLeft gives (0, 1). The
    // anchors and the pivot share the point, so the element's own corner is held to the same
    // corner of its parent.
    layout.anchorMin = point;
    layout.anchorMax = point;
    layout.pivot = point;
}

// If a dialog is already open, the earlier callback is replaced without being called. Without a
// canvas the error is logged and the new callback is not called either, so a caller must not count
// on an answer.
void ModalDialogManager::Show(const std::string& message, std::function<void(bool)> callback) {
    ResolveCanvas();
    if (!parentCanvas) {
        ReportMissingCanvas();
        return;
    }
    // A click can come before this component's start step; build now rather than show nothing.
    if (!modalPanel) CreateUI();
    if (!modalPanel || !messageText) return;
    messageText->text = message;
    messageText->fontSize =
        FitFontSize(message, MESSAGE_BOX, MESSAGE_FONT_SIZE, MESSAGE_FONT_MIN, MESSAGE_FONT_MAX);
    responseCallback = std::move(callback);
    modalPanel->SetActive(true);
    // A keyboard player's Enter takes the safe answer unless they move to the other.
    if (cancelButton) UIEventSystem::SetFocused(&cancelButton->gameObject());
}

void ModalDialogManager::Respond(bool result) {
    // Hidden before the callback runs: a callback that shows the dialog again leaves it open,
    // while the other order would close the new one.
    if (modalPanel) modalPanel->SetActive(false);
    // A copy, so a callback that shows the dialog again cannot pull itself from under its own feet.
    if (auto callback = responseCallback) callback(result);
}

void ModalDialogManager::OnFrame() {
    if (!IsShown() || (!Input::GetKeyDown(KeyCode::Escape) && !Gamepad::GetButtonDown(PadButton::B))) return;
    // Noted before the answer, so a screen whose frame step runs later in this frame still sees
    // the key as taken although the panel is already hidden.
    cancelledByKeyInFrame = Time::frameCount();
    Respond(false);
}

bool ModalDialogManager::HoldsTheBackKey() {
    // Covers both orders of the frame steps: a screen that runs after the dialog matches the frame
    // number here, and one that runs before it finds the dialog still open below.
    if (cancelledByKeyInFrame == Time::frameCount()) return true;
    const auto* dialog = SceneManager::Instance().FindComponent<ModalDialogManager>();
    return dialog && dialog->IsShown();
}

bool ModalDialogManager::IsShown() const {
    return modalPanel && modalPanel->activeSelf();
}

void ModalDialogManager::OnDestroyed() {
    // The listeners hold a bare pointer to this component, so they must go with it; the buttons
    // belong to the canvas and may outlast it.
    if (okButton) okButton->RemoveAllListeners();
    if (cancelButton) cancelButton->RemoveAllListeners();
}
