#pragma once

// A colour as four floats from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Color&) const = default;
    // Equal within the engine's colour tolerance (squared distance below 1e-10).
    constexpr bool ApproximatelyEquals(const Color& o) const {
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }
};
