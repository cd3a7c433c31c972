/*
 * Passes clicks on a widget's hit-area child button on to the widget itself.
 */
#include "presentation/FieldHitArea.h"

#include "foundation/SceneObjectNamesEnum.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Ref.h"
#include "platform/Toggle.h"

// Accepts null, so callers can pass a widget they failed to find.
Button* FieldHitArea::Of(const Component* widget) {
    Transform* area = widget ? widget->gameObject().transform.Find(AuthNamesEnum::FIELD_HIT_AREA) : nullptr;
    return area ? area->gameObject().GetComponent<Button>() : nullptr;
}

void FieldHitArea::Wire(InputField* field) {
    Button* hit = Of(field);
    if (!hit) return;
    const Ref<InputField> target(field);
    hit->AddListener([target] {
        if (target) target->ActivateInputField();
    });
}

// Call it once per toggle, since a second listener would flip it straight back. SetIsOn is used
// rather than the variant without notification, so the toggle's listeners hear of the click.
void FieldHitArea::Wire(Toggle* toggle) {
    Button* hit = Of(toggle);
    if (!hit) return;
    const Ref<Toggle> target(toggle);
    hit->AddListener([target] {
        if (target) target->SetIsOn(!target->IsOn());
    });
}
