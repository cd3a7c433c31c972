#include "platform/Input.h"

#include <SDL.h>
#include <array>

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 mouse{};
};
State& S() {
    static State s;
    return s;
}

KeyCode FromSdl(SDL_Keycode k) {
    switch (k) {
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_d:
        return KeyCode::D;
    case SDLK_s:
        return KeyCode::S;
    case SDLK_w:
        return KeyCode::W;
    case SDLK_p:
        return KeyCode::P;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    default:
        break;
    }
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    return KeyCode::None;
}

size_t Index(KeyCode k) {
    return static_cast<size_t>(k);
}
} // namespace

bool Input::GetKey(KeyCode key) {
    return S().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[Index(key)];
}

float Input::GetAxisRaw(const std::string& axis) {
    if (axis != "Horizontal") return 0;
    float v = 0;
    if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) v -= 1;
    if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) v += 1;
    return v;
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().mouseHeld[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().mouseDown[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().mouseUp[static_cast<size_t>(b)];
}
Vec2 Input::mousePosition() {
    return S().mouse;
}

void Input::BeginFrame() {
    S().down.fill(false);
    S().up.fill(false);
    S().mouseDown.fill(false);
    S().mouseUp.fill(false);
}

void Input::SetKey(KeyCode key, bool isDown) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    State& s = S();
    const size_t i = Index(key);
    if (isDown && !s.held[i]) s.down[i] = true;
    if (!isDown && s.held[i]) s.up[i] = true;
    s.held[i] = isDown;
}

void Input::SetMouseButton(int button, bool isDown, Vec2 position) {
    if (button < 0 || button >= 3) return;
    State& s = S();
    const size_t i = static_cast<size_t>(button);
    s.mouse = position;
    if (isDown && !s.mouseHeld[i]) s.mouseDown[i] = true;
    if (!isDown && s.mouseHeld[i]) s.mouseUp[i] = true;
    s.mouseHeld[i] = isDown;
}

void Input::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!e.key.repeat) SetKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            S().mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // touches arrive as finger events
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                       {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    }
    default:
        break;
    }
}

void Input::Reset() {
    S() = State{};
}
