#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

class LineRenderer;

// Still wind hairs around a fan or an engine: short noisy strands that leave the centre in
// random directions, drawn once when the level starts.
class TurbulentWindView : public Component {
  public:
    static constexpr float START_WIDTH = 0.05f;
    static constexpr float END_WIDTH = 0.02f;

    int32_t sortingOrder = 0;
    int32_t lineCount = 10;
    int32_t segmentCount = 50;
    float lineLength = 2;
    float turbulenceIntensity = 0.5f;
    Color lineColor{1, 1, 1, 1};
    std::vector<Ref<LineRenderer>> lineRenderers;

    void OnStart() override;
    void CreateHairLine(int32_t index);
};
