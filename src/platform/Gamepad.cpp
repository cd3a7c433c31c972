/*
 * Turns SDL controller events into button states that can be polled and a left stick value, all
 * kept in one State behind S(). HandleEvent sends plug events to Open and Close, button events
 * through FromSdl to SetButton, and axis events through Normalised into the Pad they came from.
 * BeginFrame has to run before a frame's events, since it wipes the down and up edges that
 * SetButton records. Buttons of all pads share one set of flags, while stick values stay per pad
 * and are merged by Strongest when read.
 */
#include "platform/Gamepad.h"

#include "platform/EngineLog.h"

#include <SDL.h>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>

namespace {
constexpr size_t kButtons = static_cast<size_t>(PadButton::Count);

struct Pad {
    SDL_GameController* controller = nullptr;
    float leftX = 0, leftY = 0;
};

// held lasts until a release arrives; down, up and disconnected last only until the next
// BeginFrame. Slot 0 belongs to PadButton::None, which SetButton refuses, so it stays false.
struct State {
    bool started = false;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::map<SDL_JoystickID, Pad> pads;
    bool disconnected = false;
    bool lastUsed = false;
    bool rumble = true;
};
State& S() {
    static State s;
    return s;
}

// Indexed by PadButton, so the order must follow the enum. Some texts differ from the enumerators:
// LeftShoulder is "LB".
constexpr std::array<const char*, kButtons> kNames = {
    "",   "A",         "B",          "X",      "Y",        "Back",     "Start",    "LB",
    "RB", "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

PadButton FromSdl(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DPadRight;
    default:
        return PadButton::None;
    }
}

size_t Index(PadButton b) {
    return static_cast<size_t>(b);
}

// Dividing by 32767 takes -32768 slightly past -1, hence the lower clamp. Values inside the dead
// zone become 0 and the rest are not rescaled: 8000 is about 0.244 and reads as 0, while 16384
// reads as about 0.5.
float Normalised(Sint16 raw) {
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    return std::fabs(v) < Gamepad::DEAD_ZONE ? 0.0f : v;
}

void Open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        EngineLog::Error(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // Pads are keyed by instance id because it stays with the device while it is plugged in,
    // whereas a device index can shift as others come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (S().pads.count(id)) {
        SDL_GameControllerClose(c); // opened once already; SDL counts the references
        return;
    }
    S().pads[id].controller = c;
    const char* name = SDL_GameControllerName(c);
    EngineLog::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void Close(SDL_JoystickID id) {
    auto it = S().pads.find(id);
    if (it == S().pads.end()) return;
    SDL_GameControllerClose(it->second.controller);
    S().pads.erase(it);
    S().disconnected = true;
    // A pad that went away lets go of everything it held.
    for (size_t i = 1; i < kButtons; ++i)
        Gamepad::SetButton(static_cast<PadButton>(i), false);
    EngineLog::Info("Game controller disconnected");
}

// Picks the value furthest from centre with its sign kept, so -0.8 on one pad beats 0.5 on
// another; 0 without pads.
float Strongest(float Pad::*axis) {
    float best = 0;
    for (const auto& [id, pad] : S().pads)
        if (std::fabs(pad.*axis) > std::fabs(best)) best = pad.*axis;
    return best;
}
} // namespace

bool Gamepad::Init(const std::string& mappingsFile) {
    if (S().started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        EngineLog::Error(std::string("Game controllers are unavailable: ") + SDL_GetError());
        return false;
    }
    S().started = true;
    std::error_code ec;
    // The error_code overload reports a failed lookup as absent instead of throwing. A bad mapping
    // file is logged but does not fail Init.
    if (!mappingsFile.empty() && std::filesystem::exists(mappingsFile, ec)) {
        if (SDL_GameControllerAddMappingsFromFile(mappingsFile.c_str()) < 0)
            EngineLog::Error("The controller mappings in " + mappingsFile +
                             " could not be read: " + SDL_GetError());
    }
    // Pads already plugged in announce themselves with an added event at the first poll.
    return true;
}

void Gamepad::Shutdown() {
    if (!S().started) return;
    for (auto& [id, pad] : S().pads)
        SDL_GameControllerClose(pad.controller);
    S().pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    S().started = false;
}

bool Gamepad::GetButton(PadButton b) {
    return S().held[Index(b)];
}
bool Gamepad::GetButtonDown(PadButton b) {
    return S().down[Index(b)];
}
bool Gamepad::GetButtonUp(PadButton b) {
    return S().up[Index(b)];
}
void Gamepad::UseButton(PadButton b) {
    if (b == PadButton::None || b == PadButton::Count) return;
    // held is left alone, so the button still reads as pressed and gives no second down edge until
    // it has been released.
    S().down[Index(b)] = S().up[Index(b)] = false;
}

PadButton Gamepad::FirstButtonDown() {
    for (size_t i = 1; i < kButtons; ++i)
        if (S().down[i]) return static_cast<PadButton>(i);
    return PadButton::None;
}

float Gamepad::LeftStickX() {
    return Strongest(&Pad::leftX);
}
float Gamepad::LeftStickY() {
    return Strongest(&Pad::leftY);
}
int Gamepad::connectedCount() {
    return static_cast<int>(S().pads.size());
}
bool Gamepad::disconnectedThisFrame() {
    return S().disconnected;
}
bool Gamepad::lastUsed() {
    return S().lastUsed;
}

void Gamepad::Rumble(float low, float high, int milliseconds) {
    if (!S().rumble || milliseconds <= 0) return;
    // Maps 0..1 to SDL's 16-bit motor range after clamping: 0.5 becomes 32767 and 1.5 becomes
    // 65535.
    auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    for (auto& [id, pad] : S().pads)
        if (SDL_GameControllerHasRumble(pad.controller))
            SDL_GameControllerRumble(pad.controller, strength(low), strength(high),
                                     static_cast<Uint32>(milliseconds));
}
void Gamepad::SetRumbleEnabled(bool enabled) {
    S().rumble = enabled;
}
bool Gamepad::rumbleEnabled() {
    return S().rumble;
}

const char* Gamepad::ButtonName(PadButton b) {
    return b == PadButton::Count ? "" : kNames[Index(b)];
}

PadButton Gamepad::ButtonFromName(const std::string& name) {
    for (size_t i = 1; i < kButtons; ++i)
        if (name == kNames[i]) return static_cast<PadButton>(i);
    return PadButton::None;
}

void Gamepad::BeginFrame() {
    S().down.fill(false);
    S().up.fill(false);
    S().disconnected = false;
}

void Gamepad::SetButton(PadButton b, bool isDown) {
    if (b == PadButton::None || b == PadButton::Count) return;
    State& s = S();
    const size_t i = Index(b);
    // Edges come only from a change, so a repeated press adds none. A press and release within one
    // frame leave down and up both set and held false.
    if (isDown && !s.held[i]) s.down[i] = true;
    if (!isDown && s.held[i]) s.up[i] = true;
    s.held[i] = isDown;
    if (isDown) s.lastUsed = true;
}

void Gamepad::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    State& s = S();
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added event, which is a device index; for a removed one it is the instance id
        // that keys pads.
        Open(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (s.pads.count(e.cbutton.which))
            SetButton(FromSdl(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        auto it = s.pads.find(e.caxis.which);
        if (it == s.pads.end()) break;
        const float v = Normalised(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.leftX = v;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.leftY = v;
        // Other axes count here too, triggers and right stick included, but drift inside the dead
        // zone does not.
        if (v != 0) s.lastUsed = true;
        break;
    }
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
        s.lastUsed = false;
        break;
    default:
        break;
    }
}

// Open pads and the started flag survive, because SDL would not announce those pads again and
// Shutdown still has to close them. Rumble returns to enabled, and held buttons are released
// without an up edge.
void Gamepad::Reset() {
    const bool started = S().started;
    auto pads = std::move(S().pads);
    S() = State{};
    S().started = started;
    S().pads = std::move(pads);
}
