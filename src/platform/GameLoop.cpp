#include "platform/GameLoop.h"

#include "platform/Display.h"
#include "platform/EngineLog.h"
#include "platform/FrameTimeOverlay.h"
#include "platform/FrameTimes.h"
#include "platform/Input.h"
#include "platform/RenderPass.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/SoundDevice.h"
#include "platform/UIEventSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>

namespace {
bool IsDisplayKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (key != SDLK_F11 && key != SDLK_F3 && !(enter && alt)) return false;
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
        if (key == SDLK_F3)
            Display::ToggleFrameTimes();
        else
            Display::ToggleFullscreen();
    }
    return true;
}

// Mouse positions come in window points; the UI is laid out in drawn pixels, more of them on a
// high-density screen.
void MouseToPixels(SDL_Event& e, float pixelsPerPoint) {
    if (pixelsPerPoint == 1.0f) return;
    const auto scale = [pixelsPerPoint](Sint32& v) {
        v = static_cast<Sint32>(static_cast<float>(v) * pixelsPerPoint);
    };
    if (e.type == SDL_MOUSEMOTION) {
        scale(e.motion.x);
        scale(e.motion.y);
        scale(e.motion.xrel);
        scale(e.motion.yrel);
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        scale(e.button.x);
        scale(e.button.y);
    }
}

void PollEvents(const GameLoop::Options& options, Renderer* renderer) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer) renderer->RefreshSize();
            if ((e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED) &&
                renderer)
                Display::NoteWindowPlacement(renderer->windowPlacement());
            // Fingers on a window that lost focus will never report lifting.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::CancelTouches();
            if (options.onFocusChanged && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                options.onFocusChanged(false);
            if (options.onFocusChanged && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                options.onFocusChanged(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Input::CancelTouches();
            if (options.onFocusChanged) options.onFocusChanged(false);
            break;
        default:
            if (GameLoop::HandleDisplayKey(&e)) break;
            if (renderer) MouseToPixels(e, renderer->pixelsPerPoint());
            Input::HandleEvent(&e);
            break;
        }
    }
}
} // namespace

bool GameLoop::HandleDisplayKey(const void* sdlEvent) {
    return IsDisplayKey(*static_cast<const SDL_Event*>(sdlEvent));
}

int GameLoop::Run(const Options& options) {
#if defined(__GLIBC__)
    // Pictures (sprite rasters, scaled copies, the frame) are mapped on their own and go back to the
    // system when freed. Left to itself the allocator raises this bound each time a big block is
    // freed, after which pictures of a scene left behind stay in the heap and the process never
    // shrinks. The heap of small objects is not handed back as it empties, or a new scene's objects
    // would fault in fresh pages right after the old scene's were given up.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
    Application::SetMode(options.mode);
    if (options.mode != Application::Mode::Windowed) {
        // Offscreen and batch runs never touch a display or a sound card.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const Uint32 subsystems =
        SDL_INIT_EVENTS | SDL_INIT_TIMER | (options.mode == Application::Mode::Windowed ? SDL_INIT_VIDEO : 0);
    if (SDL_Init(subsystems) != 0) {
        EngineLog::Error(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    Renderer renderer;
    Renderer* active = nullptr;
    if (options.mode != Application::Mode::Batch) {
        if (!renderer.Init(options.mode, options.width, options.height, options.title)) {
            SDL_Quit();
            return 1;
        }
        active = &renderer;
    }

    if (options.beforeFirstFrame) options.beforeFirstFrame();
    SceneManager& scenes = SceneManager::Instance();
    scenes.ProcessPendingLoad();
    if (active) RenderPass::Prepare(*active);

    FrameTimes& times = FrameTimes::Instance();
    if (!options.frameTimesPath.empty() && !times.WriteTo(options.frameTimesPath))
        EngineLog::Error("The frame times file '" + options.frameTimesPath + "' could not be written");

    int exitCode = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        FrameTime time{frame, scenes.activeSceneName()};
        const double began = SteadyMicros();
        Input::BeginFrame();
        PollEvents(options, active);
        // Scripted input joins the frame's real events before the UI reads them, or its clicks are lost.
        if (options.beforeFrame) options.beforeFrame(frame);
        UIEventSystem::Process();
        if (Application::quitRequested()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        // A long stall (a debugger, a dragged window) must not turn into a jump through walls.
        dt = options.fixedDeltaTime ? 1.0 / 60.0 : std::min(dt, 0.25);
        scenes.Step(dt);
        const double stepped = SteadyMicros();
        time.physicsUs = scenes.lastPhysicsMicros();
        time.logicUs = stepped - began - time.physicsUs;

        if (active) {
            // The game's frames do not wait for a sprite's new scaled copy; a frame saved as a picture
            // does, so that it shows every pixel as it will stay.
            const bool saved = std::any_of(options.screenshots.begin(), options.screenshots.end(),
                                           [frame](const auto& s) { return s.first == frame; });
            active->sprites().SetCopiesInBackground(!saved);
            RenderPass::Draw(*active);
            if (Display::IsFrameTimesShown()) {
                FrameTimeOverlay::Draw(*active, FrameTimeOverlay::Measure(times.Recent()));
                active->Finish();
            }
            const double drawn = SteadyMicros();
            time.drawUs = drawn - stepped;
            for (const auto& [shotFrame, path] : options.screenshots)
                if (shotFrame == frame && !active->SaveScreenshot(path)) exitCode = 1;
            const double shot = SteadyMicros();
            active->Present();
            time.presentUs = SteadyMicros() - shot;
        }
        times.Add(time);
        if (Application::quitRequested()) break;
        if (options.mode == Application::Mode::Windowed && !options.fixedDeltaTime) {
            // Vsync paces most displays; this keeps a renderer without it from spinning.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double budget = 1.0 / std::max(30.0f, Application::targetFrameRate());
            if (spent < budget * 0.5) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0 * 0.9));
        }
    }

    if (!options.frameTimesPath.empty()) std::cout << FrameTimes::Describe(times.Summary()) << "\n";
    // The window's last place is saved once, at the end, rather than at every step of a drag.
    if (options.mode == Application::Mode::Windowed) {
        Display::NoteWindowPlacement(renderer.windowPlacement());
        Display::FlushPlacement();
    }
    scenes.Reset();
    SoundDevice::Instance().Shutdown();
    renderer.Shutdown();
    IMG_Quit();
    SDL_Quit();
    return exitCode;
}
