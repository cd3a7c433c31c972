#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <functional>
#include <string>

class Button;
class Canvas;
class GameObject;
class RectTransform;
class TextLabel;

// A yes/no confirmation dialog that builds its own UI on the given canvas, so a screen needs no
// prepared dialog layout. One dialog at a time: a new Show replaces the message and the callback.
class ModalDialogManager : public Component {
  public:
    enum class AnchorPreset {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
        StretchStretch = 9
    };

    static constexpr float MESSAGE_FONT_SIZE = 18;
    static constexpr float MESSAGE_FONT_MIN = 16;
    static constexpr float MESSAGE_FONT_MAX = 50;
    static constexpr float BUTTON_FONT_MAX = 40;

    // editor: the name of the scene object whose canvas carries the dialog
    std::string parentCanvasName;
    Ref<Canvas> parentCanvas;
    Ref<GameObject> modalPanel;
    Ref<TextLabel> messageText;
    Ref<Button> okButton;
    Ref<Button> cancelButton;
    std::function<void(bool)> responseCallback;

    void OnStart() override;
    void OnDestroyed() override;
    // Escape on the keyboard or B on a game controller answers an open dialog as its Cancel does.
    void OnFrame() override;
    // Whether a dialog is open, or was closed by that key in this frame: the key is the dialog's then,
    // not the screen's way back.
    static bool HoldsTheBackKey();

    void Show(const std::string& message, std::function<void(bool)> callback);
    void CreateUI();
    Button* CreateButton(const std::string& text, GameObject& parent, Vec2 position,
                         AnchorPreset anchorPreset);
    static void SetAnchorPreset(RectTransform& layout, AnchorPreset preset);
    void Respond(bool result);
    bool IsShown() const;

  private:
    static inline int64_t cancelledByKeyInFrame = -1;
    void ResolveCanvas();
    void ReportMissingCanvas() const;
};
