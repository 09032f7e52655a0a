#include "web/scale.h"

#include <algorithm>
#include <cstddef>

namespace globika::web {

namespace {

// Along an axis of `vga` pixels shown on `device` pixels, VGA pixel i spans
// [i * device, (i + 1) * device) and device pixel d spans [d * vga,
// (d + 1) * vga), in units of the axis divided by vga * device; so each
// overlap is a whole number. The weights of a device pixel are rounded from
// their running sum, which keeps their total exactly kScaleOne.
ScaleAxis MakeAxis(int vga, int device) {
    ScaleAxis axis;
    axis.device = std::clamp(device, 1, kMaxDeviceSide);
    axis.start.reserve(axis.device + 1);
    for (int d = 0; d < axis.device; ++d) {
        axis.start.push_back(static_cast<uint32_t>(axis.taps.size()));
        const int from = d * vga, to = from + vga;
        int covered = 0, given = 0;
        for (int i = from / axis.device; i * axis.device < to; ++i) {
            covered += std::min(to, (i + 1) * axis.device) - std::max(from, i * axis.device);
            const int weight = (covered * kScaleOne + vga / 2) / vga - given;
            given += weight;
            if (weight > 0)
                axis.taps.push_back(
                    ScaleTap{static_cast<uint16_t>(i), static_cast<uint16_t>(weight)});
        }
    }
    axis.start.push_back(static_cast<uint32_t>(axis.taps.size()));
    return axis;
}

// The device pixels [first, end) that show any of VGA pixels [from, to).
void DeviceSpan(const ScaleAxis& axis, int vga, int from, int to, int& first, int& end) {
    first = from * axis.device / vga;
    end = (to * axis.device + vga - 1) / vga;
}

// Blend and Mix divide by kScaleOne as a shift by 8.
static_assert(kScaleOne == 256);

// Two pixels, the second weighing `weight` out of kScaleOne: each byte of
// red and blue, and of green, is scaled in one multiplication.
uint32_t Blend(uint32_t first, uint32_t second, uint32_t weight) {
    if (first == second) return first;
    const uint32_t rest = kScaleOne - weight;
    const uint32_t redBlue =
        ((first & 0xFF00FF) * rest + (second & 0xFF00FF) * weight + 0x800080) >> 8 & 0xFF00FF;
    const uint32_t green = ((first & 0xFF00) * rest + (second & 0xFF00) * weight + 0x8000) >> 8;
    return redBlue | (green & 0xFF00) | 0xFF000000u;
}

// The pixels of `count` taps, `pixel(tap)` giving each, weighed together.
template <typename PixelOf>
uint32_t Mix(const ScaleTap* taps, int count, PixelOf pixel) {
    uint32_t red = kScaleOne / 2, green = kScaleOne / 2, blue = kScaleOne / 2;
    for (int i = 0; i < count; ++i) {
        const uint32_t value = pixel(taps[i]);
        red += (value & 0xFF) * taps[i].weight;
        green += (value >> 8 & 0xFF) * taps[i].weight;
        blue += (value >> 16 & 0xFF) * taps[i].weight;
    }
    return red >> 8 | (green >> 8) << 8 | (blue >> 8) << 16 | 0xFF000000u;
}

// One VGA row scaled across the device columns of `rect`.
void ScaleLine(const uint32_t* source, const ScaleAxis& xs, DeviceRect rect, uint32_t* out) {
    for (int c = 0; c < rect.w; ++c) {
        const ScaleTap* taps = &xs.taps[xs.start[rect.x + c]];
        const int count = static_cast<int>(xs.start[rect.x + c + 1] - xs.start[rect.x + c]);
        if (count == 1)
            out[c] = source[taps[0].index];
        else if (count == 2)
            out[c] = Blend(source[taps[0].index], source[taps[1].index], taps[1].weight);
        else
            out[c] = Mix(taps, count, [&](const ScaleTap& tap) { return source[tap.index]; });
    }
}

}  // namespace

Scaler MakeScaler(int width, int height) {
    return Scaler{MakeAxis(kVgaWidth, width), MakeAxis(kVgaHeight, height)};
}

DeviceRect DeviceRectOf(const Scaler& scaler, PixelRect vga) {
    if (vga.w <= 0 || vga.h <= 0) return DeviceRect{};
    int x, xEnd, y, yEnd;
    DeviceSpan(scaler.x, kVgaWidth, vga.x, vga.x + vga.w, x, xEnd);
    DeviceSpan(scaler.y, kVgaHeight, vga.y, vga.y + vga.h, y, yEnd);
    return DeviceRect{x, y, xEnd - x, yEnd - y};
}

void ScaleRows(const VgaFrame& frame, const Scaler& scaler, DeviceRect rect, int firstRow, int rows,
               uint32_t* out, std::vector<uint32_t>& lines) {
    if (rows <= 0 || rect.w <= 0) return;
    const ScaleAxis& ys = scaler.y;
    // The VGA rows that these device rows show, first scaled across.
    const int top = rect.y + firstRow;
    const int firstLine = ys.taps[ys.start[top]].index;
    const int lineCount = ys.taps[ys.start[top + rows] - 1].index + 1 - firstLine;
    if (lines.size() < std::size_t(lineCount) * rect.w)
        lines.resize(std::size_t(lineCount) * rect.w);
    for (int i = 0; i < lineCount; ++i)
        ScaleLine(frame.pixels[firstLine + i], scaler.x, rect, &lines[std::size_t(i) * rect.w]);
    const auto line = [&](const ScaleTap& tap) {
        return &lines[std::size_t(tap.index - firstLine) * rect.w];
    };
    for (int r = 0; r < rows; ++r) {
        const ScaleTap* taps = &ys.taps[ys.start[top + r]];
        const int count = static_cast<int>(ys.start[top + r + 1] - ys.start[top + r]);
        uint32_t* to = out + std::size_t(r) * rect.w;
        if (count == 1) {
            std::copy_n(line(taps[0]), rect.w, to);
        } else if (count == 2) {
            const uint32_t *upper = line(taps[0]), *lower = line(taps[1]);
            for (int c = 0; c < rect.w; ++c)
                to[c] = Blend(upper[c], lower[c], taps[1].weight);
        } else {
            for (int c = 0; c < rect.w; ++c)
                to[c] = Mix(taps, count, [&](const ScaleTap& tap) { return line(tap)[c]; });
        }
    }
}

}  // namespace globika::web
