#pragma once
#include "platform/Component.h"

#include <string>

// Shows a slider's value as a percentage ("75%") in the text label on the same object.
class SliderPercentLabel : public Component {
  public:
    std::string slider; // the slider's object name

    void OnFrame() override;
    // 0.746 of the way from the slider's minimum to its maximum reads "75%".
    static std::string Percent(float normalized);
};
