#pragma once
#include "platform/SoftwareRasterSpans.h"

#include <cstdint>

// The rows of SoftwareRasterSpans.h eight pixels at a time with 256-bit AVX2 registers. Only these
// functions are compiled for AVX2, so the game still runs on a processor without it; call them only
// when Supported() says so. Each does the whole row, its last few pixels included, with the same
// integer arithmetic as the scalar reference.
namespace SoftwareRaster::Spans::Wide {

// Whether this build has the wide rows and this processor (and its system) runs them.
bool Supported();

void BlendRow(uint32_t* dst, const uint32_t* src, int n, bool reversed);
void TintedRow(uint32_t* dst, const uint32_t* src, int n, bool reversed, Tint tint);
void FlatRow(uint32_t* dst, int n, uint32_t color);
// Only for gradients whose values along the row fit 32-bit lanes.
void ShadedRow(uint32_t* dst, int n, const Gradient& gradient);

} // namespace SoftwareRaster::Spans::Wide
