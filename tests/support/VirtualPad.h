#pragma once
#include "platform/Gamepad.h"
#include "platform/Input.h"

#include <SDL.h>
#include <string>

// A game controller made of SDL's virtual joystick, mapped as a common pad, that the game opens
// through its real hot-plug path. Buttons and the stick are set on it; the next Pump delivers them.
class VirtualPad {
  public:
    // Joystick button n is SDL's controller button n; axes 0/1 are the left stick.
    static constexpr const char* MAPPING =
        ",Zorvantis test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
        "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,"
        "rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";

    bool Plug() {
        if (!Gamepad::Init("")) return false;
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.name = "Zorvantis test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* pad = static_cast<VirtualPad*>(self);
            if (low || high) ++pad->rumbles;
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return false;
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        if (SDL_GameControllerAddMapping((std::string(guid) + MAPPING).c_str()) < 0) return false;
        joystick = SDL_JoystickOpen(index);
        return joystick != nullptr;
    }
    void Unplug() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    ~VirtualPad() {
        Unplug();
        Gamepad::Shutdown();
    }
    void Button(PadButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, SdlButton(b), down ? 1 : 0);
    }
    // -1..1 on the left stick's horizontal axis.
    void StickX(float v) { SDL_JoystickSetVirtualAxis(joystick, 0, static_cast<Sint16>(v * 32767)); }
    // The frame's system events into the game's input, as the game loop feeds them.
    static void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Input::HandleEvent(&e);
    }

    int rumbles = 0;

  private:
    static int SdlButton(PadButton b) {
        switch (b) {
        case PadButton::A:
            return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B:
            return SDL_CONTROLLER_BUTTON_B;
        case PadButton::X:
            return SDL_CONTROLLER_BUTTON_X;
        case PadButton::Y:
            return SDL_CONTROLLER_BUTTON_Y;
        case PadButton::Back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case PadButton::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case PadButton::LeftShoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case PadButton::RightShoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case PadButton::LeftStick:
            return SDL_CONTROLLER_BUTTON_LEFTSTICK;
        case PadButton::RightStick:
            return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
        case PadButton::DPadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::DPadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::DPadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        default:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        }
    }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};
