// Scaling the VGA frame to device pixels: a whole scale is nearest-neighbour,
// every one-pixel stroke carries the same ink at any scale, a flat colour
// stays flat, and repainting a changed rectangle gives what scaling the whole
// frame afresh gives.
#include "web/scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace globika::console;
using namespace globika::web;

namespace {

struct Size {
    int width, height;
};

// Canvases of the screen on common windows, a whole scale and a small one.
constexpr Size kSizes[] = {
    {873, 655},  {1216, 912}, {1377, 1033}, {1249, 937},  {1466, 1100},
    {1170, 877}, {1440, 800}, {533, 400},   {1920, 1440}, {301, 226},
};

std::string Name(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::unique_ptr<VgaFrame> FlatFrame(uint8_t colour) {
    auto frame = std::make_unique<VgaFrame>();
    for (auto& row : frame->pixels)
        std::fill(std::begin(row), std::end(row), VgaPixel(colour));
    return frame;
}

// The whole canvas.
std::vector<uint32_t> ScaleAll(const VgaFrame& frame, const Scaler& scaler) {
    const DeviceRect rect = DeviceRectOf(scaler, PixelRect{0, 0, kVgaWidth, kVgaHeight});
    std::vector<uint32_t> out(std::size_t(rect.w) * rect.h), lines;
    ScaleRows(frame, scaler, rect, 0, rect.h, out.data(), lines);
    return out;
}

// White is 1, blue 0: the red byte.
double Ink(uint32_t pixel) {
    return (pixel & 0xFF) / 255.0;
}

TEST(Scale, AWholeScaleIsNearestNeighbour) {
    auto frame = std::make_unique<VgaFrame>();
    for (int y = 0; y < kVgaHeight; ++y)
        for (int x = 0; x < kVgaWidth; ++x)
            frame->pixels[y][x] = 0xFF000000u | static_cast<uint32_t>(y * kVgaWidth + x);
    for (const Size size : {Size{720, 400}, Size{1440, 800}, Size{2160, 1200}, Size{1440, 1200}}) {
        SCOPED_TRACE(Name(size));
        const Scaler scaler = MakeScaler(size.width, size.height);
        const std::vector<uint32_t> out = ScaleAll(*frame, scaler);
        const int kx = size.width / kVgaWidth, ky = size.height / kVgaHeight;
        int wrong = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                wrong += out[std::size_t(y) * size.width + x] != frame->pixels[y / ky][x / kx];
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Scale, EveryOnePixelStrokeCarriesTheSameInk) {
    // White strokes on blue, one pixel wide, with a pixel of blue between
    // neighbours: rows across, columns down.
    auto across = FlatFrame(kBlue), down = FlatFrame(kBlue);
    for (int y = 1; y < kVgaHeight; y += 2)
        std::fill(std::begin(across->pixels[y]), std::end(across->pixels[y]), VgaPixel(kWhite));
    for (auto& row : down->pixels)
        for (int x = 1; x < kVgaWidth; x += 2)
            row[x] = VgaPixel(kWhite);
    for (const Size size : kSizes) {
        SCOPED_TRACE(Name(size));
        if (size.width < kVgaWidth || size.height < kVgaHeight) continue;  // strokes merge
        const Scaler scaler = MakeScaler(size.width, size.height);
        const std::vector<uint32_t> rows = ScaleAll(*across, scaler);
        const std::vector<uint32_t> columns = ScaleAll(*down, scaler);
        // Each stroke's ink, summed down the middle column or across the
        // middle row, over the device pixels that cover any of it.
        const double sy = double(size.height) / kVgaHeight, sx = double(size.width) / kVgaWidth;
        for (int y = 1; y < kVgaHeight; y += 2) {
            double ink = 0;
            for (int d = int(y * sy); d < std::min(size.height, int((y + 1) * sy) + 1); ++d)
                ink += Ink(rows[std::size_t(d) * size.width + size.width / 2]);
            ASSERT_NEAR(ink, sy, 0.02) << "the stroke on row " << y;
        }
        const uint32_t* middle = &columns[std::size_t(size.height / 2) * size.width];
        for (int x = 1; x < kVgaWidth; x += 2) {
            double ink = 0;
            for (int d = int(x * sx); d < std::min(size.width, int((x + 1) * sx) + 1); ++d)
                ink += Ink(middle[d]);
            ASSERT_NEAR(ink, sx, 0.02) << "the stroke in column " << x;
        }
    }
}

TEST(Scale, AFlatColourStaysFlatAtAnySize) {
    const auto frame = FlatFrame(kBrown);
    for (const Size size : kSizes) {
        SCOPED_TRACE(Name(size));
        const std::vector<uint32_t> out = ScaleAll(*frame, MakeScaler(size.width, size.height));
        ASSERT_EQ(out.size(), std::size_t(size.width) * size.height);
        EXPECT_EQ(std::count(out.begin(), out.end(), VgaPixel(kBrown)), std::ptrdiff_t(out.size()));
    }
}

TEST(Scale, AChangedRectangleRepaintsWhatTheWholeFrameWould) {
    // A frame of stripes; then a block of it changes and only the device
    // rectangle of that block is scaled again, in bands of a few rows.
    auto frame = std::make_unique<VgaFrame>();
    for (int y = 0; y < kVgaHeight; ++y)
        for (int x = 0; x < kVgaWidth; ++x)
            frame->pixels[y][x] = VgaPixel(static_cast<uint8_t>((x / 3 + y / 2) % 16));
    const PixelRect blocks[] = {{9, 16, 9, 16}, {0, 0, 27, 48}, {711, 384, 9, 16}, {360, 5, 1, 1}};
    for (const Size size : kSizes) {
        SCOPED_TRACE(Name(size));
        const Scaler scaler = MakeScaler(size.width, size.height);
        std::vector<uint32_t> canvas = ScaleAll(*frame, scaler);
        auto changed = std::make_unique<VgaFrame>(*frame);
        for (const PixelRect block : blocks)
            for (int y = block.y; y < block.y + block.h; ++y)
                for (int x = block.x; x < block.x + block.w; ++x)
                    changed->pixels[y][x] = VgaPixel(kYellow) ^ (x & 1);
        for (const PixelRect block : blocks) {
            const DeviceRect rect = DeviceRectOf(scaler, block);
            ASSERT_GT(rect.w, 0);
            std::vector<uint32_t> band(std::size_t(rect.w) * 3), lines;
            for (int y = 0; y < rect.h; y += 3) {
                const int rows = std::min(3, rect.h - y);
                ScaleRows(*changed, scaler, rect, y, rows, band.data(), lines);
                for (int r = 0; r < rows; ++r)
                    std::copy_n(&band[std::size_t(r) * rect.w], rect.w,
                                &canvas[std::size_t(rect.y + y + r) * size.width + rect.x]);
            }
        }
        EXPECT_TRUE(canvas == ScaleAll(*changed, scaler));
    }
}

TEST(Scale, SizesBeyondTheLimitsAreBroughtWithinThem) {
    const Scaler scaler = MakeScaler(0, kMaxDeviceSide + 1);
    EXPECT_EQ(scaler.x.device, 1);
    EXPECT_EQ(scaler.y.device, kMaxDeviceSide);
}

}  // namespace
