#pragma once

// Smooth 2D gradient noise with values near 0 to 1 (0.5 on every whole-number grid point), the
// same for the same input on every machine.
float PerlinNoise(float x, float y);
