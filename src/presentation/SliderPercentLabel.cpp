/*
 * Polls a slider found by name and writes its position as text, leaving the label as it is when
 * either one is missing.
 */
#include "presentation/SliderPercentLabel.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace {
const auto reg =
    ComponentType<SliderPercentLabel>("SliderPercentLabel").Field("slider", &SliderPercentLabel::slider);
}

std::string SliderPercentLabel::Percent(float normalized) {
    // Clamping comes first, so 1.2 reads "100%". Halves round up here: 0.125 becomes 12.5 and
    // reads "13%".
    return std::to_string(static_cast<int>(std::lround(std::clamp(normalized, 0.0f, 1.0f) * 100.0f))) + "%";
}

void SliderPercentLabel::OnFrame() {
    // Looked up each frame rather than held: the slider may be replaced when the scene is read again.
    GameObject* o = SceneManager::Instance().Find(slider);
    const Slider* s = o ? o->GetComponent<Slider>() : nullptr;
    auto* label = gameObject().GetComponent<TextLabel>();
    if (!s || !label) return;
    // The label is assigned only when the text differs, not on every frame.
    if (std::string text = Percent(s->normalizedValue()); label->text != text) label->text = std::move(text);
}
