#pragma once
#include "platform/Math.h"

#include <string>

// A window-system event built by hand, for scripted input and replays to pass through the same
// path as real ones (Input::HandleEvent). `fromOtherDevice` marks the copy the system makes of a
// touch as a mouse event, or of a mouse event as a touch.
class PlatformEvent {
  public:
    static PlatformEvent MouseButton(int button, bool down, Vec2 pixel, bool fromOtherDevice = false);
    static PlatformEvent MouseMotion(Vec2 pixel, bool fromOtherDevice = false);
    static PlatformEvent MouseWheel(float y);
    // `normalized` is the finger's position as fractions of the window (0 to 1).
    enum class Finger { Down, Motion, Up };
    static PlatformEvent FingerEvent(Finger kind, long long fingerId, Vec2 normalized,
                                     bool fromOtherDevice = false);
    static PlatformEvent Text(const std::string& utf8);
    static PlatformEvent Backspace(bool repeat = false);
    // A key going down or up, named as the window system names its keys ("Tab", "Return",
    // "Left Shift"); an unknown name gives a key the game does not read.
    static PlatformEvent Key(const std::string& keyName, bool down);
    // The same with the left Alt key held (Alt+Enter).
    static PlatformEvent KeyWithAlt(const std::string& keyName, bool down);

    const void* data() const { return storage; }

  private:
    alignas(8) unsigned char storage[64]{};
};
