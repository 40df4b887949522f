#pragma once
// Comparing the frame renderer's image with a whole redraw of the same frame.
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/renderer.h"

namespace render_test {

// Where an image differs from a whole redraw of the stage: "" when nowhere (no tolerance),
// else the first pixels, the count, the worst channel difference and the rectangles given.
inline std::string difference(const rt::BitmapData& got, const rt::Node& stage,
                              const std::vector<rt::PixelRect>& rects = {}) {
    auto want = rt::renderStage(stage, got.width(), got.height());
    cairo_surface_t* a = got.surface();
    cairo_surface_t* b = want->surface();
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    std::ostringstream s;
    int count = 0, worst = 0;
    for (int y = 0; y < got.height(); ++y) {
        if (std::memcmp(pa + size_t(y) * stride, pb + size_t(y) * stride, size_t(got.width()) * 4) == 0) continue;
        for (int x = 0; x < got.width(); ++x) {
            uint32_t g = got.getPixel32(x, y), w = want->getPixel32(x, y);
            if (g == w) continue;
            int d = 0;
            for (int k = 0; k < 32; k += 8) d = std::max(d, std::abs(int((g >> k) & 255) - int((w >> k) & 255)));
            worst = std::max(worst, d);
            if (count++ < 6)
                s << "pixel " << x << "," << y << " is " << std::hex << g << " whole " << w << std::dec << "; ";
        }
    }
    if (!count) return "";
    s << count << " pixels, worst " << worst << " rects:";
    for (auto& r : rects) s << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return s.str();
}

inline long changedArea(const std::vector<rt::PixelRect>& rects) {
    long a = 0;
    for (const auto& r : rects) a += r.area();
    return a;
}

}  // namespace render_test
