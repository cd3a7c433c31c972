/*
 * Builds SDL input events from plain values. Each factory makes a PlatformEvent, fills its buffer
 * through Ev as an SDL_Event and returns it by value; nothing is pushed to SDL's queue here.
 * Fields a factory does not set keep what the constructor left in them.
 */
#include "platform/PlatformEvent.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

static_assert(sizeof(SDL_Event) <= 64, "PlatformEvent must hold an SDL event");

namespace {
// The reference points into e's own buffer and is valid only as long as e.
SDL_Event& Ev(PlatformEvent& e) {
    return *reinterpret_cast<SDL_Event*>(const_cast<void*>(e.data()));
}
} // namespace

PlatformEvent PlatformEvent::MouseButton(int button, bool down, Vec2 pixel, bool fromOtherDevice) {
    PlatformEvent out;
    SDL_Event& e = Ev(out);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SDL marks mouse events it makes from touches with this id; fromOtherDevice imitates that.
    e.button.which = fromOtherDevice ? SDL_TOUCH_MOUSEID : 0;
    // 0 is left, 1 is right and any other number is middle, unlike SDL's own order of left,
    // middle, right.
    e.button.button = static_cast<Uint8>(button == 0   ? SDL_BUTTON_LEFT
                                         : button == 1 ? SDL_BUTTON_RIGHT
                                                       : SDL_BUTTON_MIDDLE);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(pixel.x);
    e.button.y = static_cast<Sint32>(pixel.y);
    return out;
}

PlatformEvent PlatformEvent::MouseMotion(Vec2 pixel, bool fromOtherDevice) {
    PlatformEvent out;
    SDL_Event& e = Ev(out);
    e.type = SDL_MOUSEMOTION;
    e.motion.which = fromOtherDevice ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = static_cast<Sint32>(pixel.x);
    e.motion.y = static_cast<Sint32>(pixel.y);
    return out;
}

PlatformEvent PlatformEvent::MouseWheel(float y) {
    PlatformEvent out;
    SDL_Event& e = Ev(out);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    // Whole notches only: 0.5 becomes 0 and -1.5 becomes -1, while preciseY keeps the fraction.
    e.wheel.y = static_cast<Sint32>(y);
    return out;
}

PlatformEvent PlatformEvent::FingerEvent(Finger kind, long long fingerId, Vec2 normalized,
                                         bool fromOtherDevice) {
    PlatformEvent out;
    SDL_Event& e = Ev(out);
    e.type = kind == Finger::Down ? SDL_FINGERDOWN : kind == Finger::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    // The reverse case of the mouse: SDL's id for touches made from a mouse.
    e.tfinger.touchId = fromOtherDevice ? SDL_MOUSE_TOUCHID : 1;
    e.tfinger.fingerId = fingerId;
    // SDL gives finger positions as fractions of the window, not pixels.
    e.tfinger.x = normalized.x;
    e.tfinger.y = normalized.y;
    e.tfinger.pressure = 1;
    return out;
}

PlatformEvent PlatformEvent::Text(const std::string& utf8) {
    PlatformEvent out;
    SDL_Event& e = Ev(out);
    e.type = SDL_TEXTINPUT;
    // Longer text is cut to the event's fixed array, less one byte for the ending zero.
    const size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
    std::memcpy(e.text.text, utf8.data(), n);
    return out;
}

PlatformEvent PlatformEvent::Backspace(bool repeat) {
    PlatformEvent out;
    SDL_Event& e = Ev(out);
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = SDLK_BACKSPACE;
    e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    return out;
}

PlatformEvent PlatformEvent::Key(const std::string& keyName, bool down) {
    PlatformEvent out;
    SDL_Event& e = Ev(out);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A name SDL does not know gives SDLK_UNKNOWN; the event is still made.
    e.key.keysym.sym = SDL_GetKeyFromName(keyName.c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    return out;
}

PlatformEvent PlatformEvent::KeyWithAlt(const std::string& keyName, bool down) {
    PlatformEvent out = Key(keyName, down);
    // Set afterwards because Key leaves the modifiers alone.
    Ev(out).key.keysym.mod = KMOD_LALT;
    return out;
}
