/*
 * Shows a marker object under the first touch and hides it when that touch ends or is cancelled.
 * Both start hooks look the object up by name and hide it; after that each frame reads touch 0 and
 * acts on its phase.
 */
#include "gameplay/TouchCursorController.h"

#include "platform/Application.h"
#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"

namespace {
const auto reg = ComponentType<TouchCursorController>("TouchCursorController")
                     .Field("touchCursor", &TouchCursorController::touchCursorName);
}

void TouchCursorController::Resolve() {
    // A marker already linked is kept, and an empty name leaves it null, so callers test it before
    // use.
    if (touchCursor || touchCursorName.empty()) return;
    touchCursor = SceneManager::Instance().Find(touchCursorName, true);
}

void TouchCursorController::OnCreated() {
    Resolve();
    if (touchCursor) touchCursor->SetActive(false);
}

void TouchCursorController::OnStart() {
    // Scene fields are filled after creation, so the marker may only be known now.
    Resolve();
    if (touchCursor) touchCursor->SetActive(false);
}

void TouchCursorController::OnFrame() {
    if (!touchCursor || Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
    case TouchPhase::Began:
        touchCursor->SetActive(true);
        MoveTo(touch.position);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        MoveTo(touch.position);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        touchCursor->SetActive(false);
        break;
    }
}

void TouchCursorController::MoveTo(Vec2 screen) {
    Camera2D* camera = Camera2D::main();
    // Without a main camera the marker stays where it was.
    if (!camera) return;
    const Vec2 world = camera->ScreenToWorld(screen, Application::screenWidth(), Application::screenHeight());
    // The screen position gives only x and y, so depth is set to 0.
    touchCursor->transform.SetPosition({world.x, world.y, 0});
}
