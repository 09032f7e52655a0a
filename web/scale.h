// The VGA frame scaled to the device pixels of the page's canvas, so that
// every VGA pixel is drawn the same size whatever the scale.
//
// Each device pixel is the average of the VGA pixels it covers, each weighted
// by how much of the device pixel it covers: what a nearest-neighbour upscale
// by a very large whole factor followed by a box downscale would give. Where
// the scale along an axis is whole, every device pixel covers one VGA pixel
// and the picture is exactly a nearest-neighbour one; otherwise at most one
// device pixel at each edge between two VGA pixels blends them, and a stroke
// of one VGA pixel carries the same ink wherever it lies.
//
// An axis is a table: for device pixel d, its taps are taps[start[d]] up to
// taps[start[d + 1]], each a VGA pixel and its weight, the weights of a
// device pixel adding up to kScaleOne.
#pragma once

#include <cstdint>
#include <vector>

#include "web/vga.h"

namespace globika::web {

constexpr int kScaleOne = 256;
// The largest canvas side the scaler draws, in device pixels.
constexpr int kMaxDeviceSide = 16384;

struct ScaleTap {
    uint16_t index;   // VGA pixel
    uint16_t weight;  // out of kScaleOne
};

struct ScaleAxis {
    int device = 0;  // device pixels along the axis
    std::vector<uint32_t> start;
    std::vector<ScaleTap> taps;
};

struct Scaler {
    ScaleAxis x, y;
};

// A rectangle of device pixels; empty when w is 0.
struct DeviceRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The scaler onto a canvas of width x height device pixels; a side outside
// 1 to kMaxDeviceSide is taken as the nearest size within it.
Scaler MakeScaler(int width, int height);

// The device pixels that show any of the VGA pixels in `vga`.
DeviceRect DeviceRectOf(const Scaler& scaler, PixelRect vga);

// Writes rows `firstRow` to `firstRow + rows - 1` of the device rectangle
// `rect` into `out`, `rect.w` pixels a row (bytes R, G, B, A as VgaFrame).
// `lines` holds the VGA rows scaled across on the way; it grows as needed
// and is best kept from one call to the next.
void ScaleRows(const VgaFrame& frame, const Scaler& scaler, DeviceRect rect, int firstRow, int rows,
               uint32_t* out, std::vector<uint32_t>& lines);

}  // namespace globika::web
