#include "runtime/bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "runtime/runtime.h"

namespace rt {

namespace {

constexpr int kMaxSide = 32767;                       // cairo's limit for image surfaces
constexpr int64_t kMaxPixels = int64_t(4096) * 4096;  // 64 MB: far beyond any screen

// Straight 0xAARRGGBB to Cairo's premultiplied form.
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    // Adding 127 rounds to the nearest step: half-transparent red 0x80FF0000 gives (255 * 128 +
    // 127) / 255 = 128 and is stored as 0x80800000.
    auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    // Undoes premultiply up to rounding: at alpha 1 a channel is stored as 0 or 1 and so reads
    // back as 0 or 255. The cap holds down a channel that exceeds its alpha.
    auto ch = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

int roundPx(double v) {
    if (!std::isfinite(v)) return 0;
    // Halves round upward, so 2.5 gives 3 and -2.5 gives -2. The clamp comes before the cast,
    // which is undefined for values an int can't hold, and leaves room to add two results: 2e9
    // still fits.
    return static_cast<int>(std::clamp(std::floor(v + 0.5), -1e9, 1e9));
}

// Pixel span of a rectangle: its corner and its size, each rounded to whole pixels.
struct Span {
    int x, y, w, h;
};
Span spanOf(const Rect& r) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return {0, 0, 0, 0};
    // The far edge isn't rounded by itself: x 0.4 with width 1.4 gives column 0 and one pixel,
    // though the edge at 1.8 would round to 2.
    return {roundPx(r.x), roundPx(r.y), std::max(0, roundPx(r.width)), std::max(0, roundPx(r.height))};
}

}  // namespace

// Pixel memory of dropped large images, handed to the next image it fits (best fit, at most
// twice the size asked for). Smaller images come from malloc, which reuses small blocks well.
class PixelPool {
public:
    static PixelPool& instance() {
        static PixelPool* pool = new PixelPool;  // never destroyed: surfaces may outlive statics
        return *pool;
    }

    // A new image surface, every pixel 0 (as cairo_image_surface_create gives).
    cairo_surface_t* surface(cairo_format_t format, int width, int height) {
        const size_t n = size_t(width) * height;
        if (n < kMinPixels) return cairo_image_surface_create(format, width, height);
        auto* pixels = take(n);
        // 32-bit formats: rows of 4 bytes a pixel, no padding.
        cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels->data()),
                                                                 format, width, height, width * 4);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_set_user_data(s, &key_, pixels, &PixelPool::giveBack) == CAIRO_STATUS_SUCCESS)
            return s;  // the pixels come back when the surface is destroyed
        // The callback isn't attached on this path, so the pixels are handed back here, after the
        // surface that points at them is gone. Cairo then allocates memory of its own.
        cairo_surface_destroy(s);
        give(pixels);
        return cairo_image_surface_create(format, width, height);
    }

private:
    using Pixels = std::vector<uint32_t>;
    // An image of 256 x 256 has just enough pixels to use the pool.
    static constexpr size_t kMinPixels = 64 * 1024;
    static constexpr size_t kMaxKeptPixels = 4 * 1024 * 1024;  // 16 MB
    static constexpr size_t kMaxKept = 16;

    Pixels* take(size_t n) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto best = free_.end();
            // Looks for the smallest block that fits: a request for 100000 pixels accepts
            // capacities from 100000 to 200000, so a small image can't tie up a huge block.
            for (auto it = free_.begin(); it != free_.end(); ++it)
                if ((*it)->capacity() >= n && (*it)->capacity() <= 2 * n &&
                    (best == free_.end() || (*it)->capacity() < (*best)->capacity()))
                    best = it;
            if (best != free_.end()) {
                Pixels* p = *best;
                kept_ -= p->capacity();
                free_.erase(best);
                // Reused memory holds old pixels and has to be blanked. The capacity suffices
                // already, so nothing is reallocated and give later counts the same capacity that
                // was subtracted here.
                p->assign(n, 0);
                return p;
            }
        }
        return new Pixels(n, 0);
    }

    // Keeps a dropped block while the pool has room in both blocks and pixels; otherwise the block
    // is freed, outside the lock.
    void give(Pixels* p) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (free_.size() < kMaxKept && kept_ + p->capacity() <= kMaxKeptPixels) {
                kept_ += p->capacity();
                free_.push_back(p);
                return;
            }
        }
        delete p;
    }

    static void giveBack(void* p) { instance().give(static_cast<Pixels*>(p)); }

    // Cairo tells user data apart by the address of this key; its content doesn't matter.
    cairo_user_data_key_t key_{};
    std::mutex mutex_;
    std::vector<Pixels*> free_;
    size_t kept_ = 0;
};

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb)
    : width_(std::clamp(width, 0, kMaxSide)),
      height_(std::clamp(height, 0, kMaxSide)),
      transparent_(transparent),
      version_(nextContentVersion()) {
    // Has to come before the surface is made, as it may set the size to 0 x 0: 20000 x 900 is
    // 18000000 pixels, over the cap of 16777216.
    refuseOverCap(width, height);
    surface_ = PixelPool::instance().surface(transparent_ ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width_, height_);
    // Cairo returns an error surface rather than null, so a failure shows only in the status.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // Out of memory: keep a valid, empty image.
        cairo_surface_destroy(surface_);
        width_ = height_ = 0;
        surface_ = cairo_image_surface_create(transparent_ ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, 0, 0);
    }
    // A new surface starts with every pixel at 0 (transparent black, premultiplied): filling
    // it with that again would only touch every page of a fresh allocation.
    if ((transparent_ ? premultiply(fillArgb) : 0xFF000000u | (fillArgb & 0xFFFFFF)) != 0) fillRect(rect(), fillArgb);
}

void BitmapData::refuseOverCap(int width, int height) {
    if (int64_t(width_) * height_ <= kMaxPixels) return;
    if (Runtime::exists())
        debug("bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " refused: over " +
              std::to_string(kMaxPixels) + " pixels; it stays empty");
    width_ = height_ = 0;
}

// For a pooled surface this leads to giveBack once the last reference is gone.
BitmapData::~BitmapData() { cairo_surface_destroy(surface_); }

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Cairo may hold back drawing, so the memory is sure to be current only after a flush.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    uint32_t p;
    std::memcpy(&p, data + size_t(y) * stride + size_t(x) * 4, 4);
    // The top byte of an RGB24 pixel is unused by Cairo, so an opaque image supplies the full
    // alpha here.
    return transparent_ ? unpremultiply(p) : (0xFF000000u | (p & 0xFFFFFF));
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    uint32_t p = transparent_ ? premultiply(argb) : (0xFF000000u | (argb & 0xFFFFFF));
    std::memcpy(data + size_t(y) * stride + size_t(x) * 4, &p, 4);
    // Tells Cairo that its memory was changed directly; the new version taken next is for the
    // renderer.
    cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
    changed();
}

void BitmapData::fillRect(const Rect& r, uint32_t argb) {
    // The corner and the size are rounded to whole pixels as by spanOf, but cut to the image
    // before they become integers: a rectangle reaching however far beyond the image fills
    // the part of it inside.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
    auto cut = [](double at, double size, int limit, int& from, int& to) {
        const double a = std::floor(at + 0.5), b = a + std::max(0.0, std::floor(size + 0.5));
        from = static_cast<int>(std::clamp(a, 0.0, double(limit)));
        to = static_cast<int>(std::clamp(b, 0.0, double(limit)));
    };
    int x0, x1, y0, y1;
    cut(r.x, r.width, width_, x0, x1);
    cut(r.y, r.height, height_, y0, y1);
    if (x0 >= x1 || y0 >= y1) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    uint32_t p = transparent_ ? premultiply(argb) : (0xFF000000u | (argb & 0xFFFFFF));
    // One row is filled pixel by pixel, the others are copies of it (much faster).
    const size_t bytes = size_t(x1 - x0) * 4;
    auto* first = reinterpret_cast<uint32_t*>(data + size_t(y0) * stride) + x0;
    std::fill(first, first + (x1 - x0), p);
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(data + size_t(y) * stride + size_t(x0) * 4, first, bytes);
    cairo_surface_mark_dirty_rectangle(surface_, x0, y0, x1 - x0, y1 - y0);
    changed();
}

void BitmapData::copyPixels(const BitmapData& src, const Rect& srcRect, Point dest) {
    Span s = spanOf(srcRect);
    // A cut at the left or top moves both corners by the same amount, so pixels keep their
    // pairing: source x -3, width 10 and target x 5 become 0, 7 and 8.
    int sx = s.x, sy = s.y, w = s.w, h = s.h;
    int dx = roundPx(dest.x), dy = roundPx(dest.y);
    // Clip to the source, then to this image.
    if (sx < 0) dx -= sx, w += sx, sx = 0;
    if (sy < 0) dy -= sy, h += sy, sy = 0;
    w = std::min(w, src.width_ - sx);
    h = std::min(h, src.height_ - sy);
    // A negative target skips source pixels: target x -4 starts reading 4 columns further right
    // and copies 4 fewer.
    if (dx < 0) sx -= dx, w += dx, dx = 0;
    if (dy < 0) sy -= dy, h += dy, dy = 0;
    w = std::min(w, width_ - dx);
    h = std::min(h, height_ - dy);
    if (w <= 0 || h <= 0) return;

    cairo_surface_flush(src.surface_);
    cairo_surface_flush(surface_);
    const unsigned char* sdata = cairo_image_surface_get_data(src.surface_);
    int sstride = cairo_image_surface_get_stride(src.surface_);
    unsigned char* ddata = cairo_image_surface_get_data(surface_);
    int dstride = cairo_image_surface_get_stride(surface_);

    // Rows in an order that is safe when an image copies onto itself.
    bool up = &src == this && dy > sy;
    // An image copied further down onto itself starts with the last row; going from the top would
    // overwrite rows that are still to be read.
    for (int i = 0; i < h; ++i) {
        int row = up ? h - 1 - i : i;
        const auto* from = reinterpret_cast<const uint32_t*>(sdata + size_t(sy + row) * sstride) + sx;
        auto* to = reinterpret_cast<uint32_t*>(ddata + size_t(dy + row) * dstride) + dx;
        if (src.transparent_ == transparent_) {
            // Both images store pixels in the same form, so none are converted. memmove allows for
            // overlap within a row, as when an image shifts sideways onto itself.
            std::memmove(to, from, size_t(w) * 4);
            if (!transparent_)
                for (int k = 0; k < w; ++k) to[k] |= 0xFF000000u;
        } else if (transparent_) {  // opaque source: every pixel is fully opaque
            for (int k = 0; k < w; ++k) to[k] = 0xFF000000u | (from[k] & 0xFFFFFF);
        } else {  // into an opaque image: the colour is kept, the alpha dropped
            // Half-transparent red, stored as 0x80800000, arrives as 0xFFFF0000.
            for (int k = 0; k < w; ++k) to[k] = 0xFF000000u | (unpremultiply(from[k]) & 0xFFFFFF);
        }
    }
    cairo_surface_mark_dirty_rectangle(surface_, dx, dy, w, h);
    changed();
}

bool BitmapData::writePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0) return false;
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The count is relative to the top left pixel: if that one alone differs from the rest of a 10 x
// 10 image, the result is 0.99. A uniform or empty image gives 0.
double BitmapData::nonUniformFraction() const {
    if (width_ == 0 || height_ == 0) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // Leaves out the top byte of an opaque image, which carries no meaning.
    uint32_t mask = transparent_ ? 0xFFFFFFFFu : 0x00FFFFFFu;
    uint32_t first = *reinterpret_cast<const uint32_t*>(data) & mask;
    size_t differ = 0;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width_; ++x) differ += (row[x] & mask) != first;
    }
    return double(differ) / (double(width_) * height_);
}

}  // namespace rt
