#include "platform/Input.h"
#include "platform/InputTimeline.h"
#include "platform/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A timeline file is outside input (--input FILE): any bytes are refused with a reason or played,
// never a crash. A played timeline is fed for its first frames, as a replay would be.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputTimeline timeline;
    std::string error;
    if (!timeline.Parse(text, error)) return 0;
    for (int64_t frame = 0; frame < 240 && !timeline.finished(frame); ++frame) {
        Input::BeginFrame();
        timeline.Apply(frame);
    }
    Input::Reset();
    return 0;
}
