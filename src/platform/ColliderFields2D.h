/*
 * Adds the common collider fields to a component's registration; values go through the setters, so
 * their checks and ShapeChanged also apply to scene data.
 */
#pragma once
#include "platform/ComponentRegistry.h"

// The scene-file fields every collision shape shares.
template <class T>
ComponentType<T> WithColliderFields(ComponentType<T> type) {
    type.template Setter<Vec2>("offset", [](T& c, const Vec2& v) { c.SetOffset(v); });
    type.template Setter<bool>("isTrigger", [](T& c, const bool& v) { c.SetTrigger(v); });
    type.template Setter<float>("friction", [](T& c, const float& v) { c.SetFriction(v); });
    type.template Setter<float>("bounciness", [](T& c, const float& v) { c.SetBounciness(v); });
    type.template Setter<float>("density", [](T& c, const float& v) { c.SetDensity(v); });
    // The returned copy refers to the same registry entry, so the fields stay registered.
    return type;
}
