#pragma once
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlatformEvent.h"
#include "platform/RectTransform.h"
#include "platform/UIEventSystem.h"
#include "platform/UIImage.h"
#include "support/EngineFixture.h"

// A 1280x720 screen with one canvas at scale 1, and pointer input fed through the real event path.
class UIFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        UIEventSystem::Reset();
        Application::SetScreenSize(1280, 720);
        canvas = SceneManager::Instance().CreateObject("Canvas");
        auto* c = canvas->AddComponent<Canvas>();
        c->referenceResolution = {1280, 720};
    }
    void TearDown() override {
        Input::Reset();
        UIEventSystem::Reset();
        EngineFixture::TearDown();
    }
    // An element centred at screen pixel `centre` (y down) of `size` canvas units, with an image.
    GameObject* Element(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        auto* o = SceneManager::Instance().CreateObject(name, &(parent ? parent : canvas)->transform);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        if (parent) {
            const ScreenRect p = parent->GetComponent<RectTransform>()->ScreenRectangle();
            rt->anchoredPosition = {centre.x - p.x, (p.y + p.h) - centre.y};
        } else {
            rt->anchoredPosition = {centre.x, 720 - centre.y};
        }
        rt->sizeDelta = size;
        o->AddComponent<UIImage>();
        return o;
    }
    // One frame: the events, then the UI dispatch, then the frame's game logic.
    void Frame(std::initializer_list<PlatformEvent> events = {}) {
        Input::BeginFrame();
        for (const PlatformEvent& e : events)
            Input::HandleEvent(e.data());
        UIEventSystem::Process();
        StepFrames(1);
    }
    static PlatformEvent MouseDown(Vec2 p) { return PlatformEvent::MouseButton(0, true, p); }
    static PlatformEvent MouseUp(Vec2 p) { return PlatformEvent::MouseButton(0, false, p); }
    static PlatformEvent FingerDown(long long id, Vec2 p, bool copy = false) {
        return PlatformEvent::FingerEvent(PlatformEvent::Finger::Down, id, {p.x / 1280, p.y / 720}, copy);
    }
    static PlatformEvent FingerMove(long long id, Vec2 p) {
        return PlatformEvent::FingerEvent(PlatformEvent::Finger::Motion, id, {p.x / 1280, p.y / 720});
    }
    static PlatformEvent FingerUp(long long id, Vec2 p, bool copy = false) {
        return PlatformEvent::FingerEvent(PlatformEvent::Finger::Up, id, {p.x / 1280, p.y / 720}, copy);
    }
    // A tap: the finger events with the mouse copies the system adds.
    void Tap(Vec2 p, long long finger = 7) {
        Frame({FingerDown(finger, p), PlatformEvent::MouseButton(0, true, p, true)});
        Frame({FingerUp(finger, p), PlatformEvent::MouseButton(0, false, p, true)});
    }
    // A mouse click with the touch copies the system adds on some devices.
    void Click(Vec2 p) {
        Frame({MouseDown(p), FingerDown(99, p, true)});
        Frame({MouseUp(p), FingerUp(99, p, true)});
    }
    GameObject* canvas = nullptr;
};
