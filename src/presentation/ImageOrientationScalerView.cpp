/*
 * Sets the horizontal scale of its object to one of two configured values, chosen by orientation.
 * The update by screen asks the application and treats all that is not landscape as portrait, then
 * passes through a shared step that logs the caller's name and sets the scale. Nothing here runs
 * by itself: the scale changes only when one of the operations is called.
 */
#include "presentation/ImageOrientationScalerView.h"

#include "foundation/DebugSystem.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

#include <string>

namespace {
const auto reg = ComponentType<ImageOrientationScalerView>("ImageOrientationScalerView")
                     .Field("landscapeScaleX", &ImageOrientationScalerView::landscapeScaleX)
                     .Field("portraitScaleX", &ImageOrientationScalerView::portraitScaleX);
}

void ImageOrientationScalerView::SetScaleX(float x) {
    // Only x is replaced, so y and z keep their values. It is set, not multiplied, so repeated
    // calls do not add up.
    Vec3 scale = transform().localScale();
    scale.x = x;
    transform().SetLocalScale(scale);
}

void ImageOrientationScalerView::SetLandscapeScale() {
    SetScaleX(landscapeScaleX);
}

void ImageOrientationScalerView::SetPortraitScale() {
    SetScaleX(portraitScaleX);
}

void ImageOrientationScalerView::Apply(Orientation orientation, const char* caller) {
    if (orientation == Orientation::Landscape) {
        DebugSystem::Instance().Log(std::string(caller) + " SetLandscapeScale");
        SetLandscapeScale();
    } else if (orientation == Orientation::Portrait) {
        DebugSystem::Instance().Log(std::string(caller) + " SetPortraitScale");
        SetPortraitScale();
    }
}

void ImageOrientationScalerView::UpdateScaleByScreen() {
    Apply(Application::IsLandscape() ? Orientation::Landscape : Orientation::Portrait, "UpdateScaleByScreen");
}

void ImageOrientationScalerView::UpdateScaleByInput() {
    // Desktop machines report no device orientation; that is the "any other" case and changes nothing.
    Apply(Orientation::Unknown, "UpdateScaleByInput");
}
