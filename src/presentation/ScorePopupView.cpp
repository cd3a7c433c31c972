/*
 * Builds a small world-space canvas with a text label for a score change and animates it until it
 * is destroyed. ShowScorePopup creates the objects and hands them to AnimateScoreText, a routine
 * that runs once per popup, so several can be in the air at once. The routine shares the camera
 * found in OnStart and the tuning constants, and it destroys the canvas when its time is up.
 */
#include "presentation/ScorePopupView.h"

#include "foundation/DebugSystem.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
const auto reg = ComponentType<ScorePopupView>("ScorePopupView");

constexpr Color POSITIVE_COLOR{1, 0.92156863f, 0.015686275f, 1};
constexpr Color NEGATIVE_COLOR{1, 0, 0, 1};
} // namespace

void ScorePopupView::OnCreated() {
    // A second instance destroys its own object and returns, which leaves Instance pointing at the
    // first.
    if (Instance && Instance.get() != this) {
        SceneManager::Instance().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ScorePopupView::OnStart() {
    mainCamera = Camera2D::main();
}

void ScorePopupView::ShowScorePopup(Vec3 position, int scoreValue, float fontSize) {
    if (scoreValue == 0) {
        DebugSystem::Instance().Warning("Score value is zero or position is null. Popup will not be shown.");
        return;
    }
    auto& scenes = SceneManager::Instance();
    GameObject* scoreCanvas = scenes.CreateObject("ScoreCanvas");
    scoreCanvas->AddComponent<Canvas>()->SetWorldSpace(1.0f);
    scoreCanvas->AddComponent<RectTransform>()->sizeDelta = {3, 1};
    scoreCanvas->transform.SetPosition(position + offsetPosition);

    GameObject* scoreText = scenes.CreateObject("ScoreText", &scoreCanvas->transform);
    scoreText->AddComponent<RectTransform>()->sizeDelta = {15, 5};
    auto* label = scoreText->AddComponent<TextLabel>();
    // to_string already writes the minus sign, so a prefix is needed for gains alone: 5 becomes
    // "+5", -5 stays "-5".
    label->text = (scoreValue > 0 ? "+" : "") + std::to_string(scoreValue);
    label->fontSize = fontSize;
    label->alignment = TextAlign::Center;
    label->verticalAlignment = TextVerticalAlign::Middle;
    label->color = label->faceColor = scoreValue > 0 ? POSITIVE_COLOR : NEGATIVE_COLOR;
    StartRoutine(AnimateScoreText(this, label, scoreCanvas));
}

Routine ScorePopupView::AnimateScoreText(ScorePopupView* self, Ref<TextLabel> tmp,
                                         Ref<GameObject> scoreCanvas) {
    if (!scoreCanvas) {
        DebugSystem::Instance().Warning("ScoreCanvas is null. Animation will not be started.");
        co_return;
    }
    const Vec3 start = scoreCanvas->transform.position();
    const Color color = tmp ? tmp->color : Color{};
    // The canvas reference is tested again after each wait, so the loop also ends if the canvas is
    // gone before its time.
    for (float elapsed = 0; elapsed < self->floatDuration && scoreCanvas; elapsed += Time::deltaTime()) {
        const float t = elapsed / self->floatDuration;
        // The sine makes waveFrequency full swings over the whole flight. With 3 swings, t = 1/12
        // gives sin(pi/2) = 1, the full 0.5 sideways.
        const float sway =
            self->waveAmplitude * std::sin(t * self->waveFrequency * 2 * std::numbers::pi_v<float>);
        scoreCanvas->transform.SetPosition(
            {start.x + sway, start.y + std::clamp(t, 0.0f, 1.0f) * self->floatHeight, start.z});
        if (tmp) {
            // Alpha falls linearly: after 1 of 2 seconds it is 0.5, and the popup has risen 1.5 of
            // its 3 units.
            tmp->color = {color.r, color.g, color.b, 1 - t};
            tmp->faceColor = tmp->color;
        }
        if (self->mainCamera)
            scoreCanvas->transform.SetEulerAngles(self->mainCamera->transform().eulerAngles());
        co_await NextFrame{};
    }
    if (scoreCanvas) SceneManager::Instance().Destroy(*scoreCanvas);
}
