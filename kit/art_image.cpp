/*
 * Draws shapes by way of a process-wide cache of rasterised images. A paint takes the linear part
 * of the context's transform, looks up an image under that and the shapes' version, and rasterises
 * one only on a miss. The image is then laid down at a whole device pixel. Shapes that don't
 * qualify for an image are rendered directly and leave the cache untouched.
 */
#include "kit/art_image.h"

#include <cairo.h>

#include <cmath>
#include <list>
#include <map>
#include <tuple>

namespace kit {

namespace {

// The linear part of a transform, rounded so that the same scale finds the same image.
using Key = std::tuple<uint64_t, long long, long long, long long, long long>;

// Steps of one millionth: a scale of 0.5 becomes 500000, and differences below about that size
// share an image.
long long quantised(double v) { return std::llround(v * 1e6); }

// Copies share the surface pointer; the cache destroys it, on eviction or in its destructor.
struct Image {
    cairo_surface_t* surface = nullptr;
    int originX = 0, originY = 0;  // where the shapes' origin falls in the image
    size_t pixels = 0;
};

class Cache {
public:
    ~Cache() {
        for (auto& [key, it] : index_) cairo_surface_destroy(it->second.surface);
    }
    const Image* find(const Key& key) {
        auto at = index_.find(key);
        if (at == index_.end()) return nullptr;
        // Splicing moves the entry to the front without invalidating iterators, so the index needs
        // no update.
        order_.splice(order_.begin(), order_, at->second);
        return &at->second->second;
    }
    // The key must not be in the cache yet, which paint ensures by calling find first. Eviction
    // stops at one entry, so the returned pointer is valid even if the new image alone exceeds the
    // budget; a later add may invalidate it.
    const Image* add(const Key& key, Image image) {
        order_.emplace_front(key, image);
        index_[key] = order_.begin();
        pixels_ += image.pixels;
        while (pixels_ > ArtImage::kMaxCachedPixels && order_.size() > 1) {
            auto& last = order_.back();
            pixels_ -= last.second.pixels;
            cairo_surface_destroy(last.second.surface);
            // The key is read from the list entry, so this erase has to come before pop_back.
            index_.erase(last.first);
            order_.pop_back();
        }
        return &order_.front().second;
    }
    size_t pixels() const { return pixels_; }

private:
    std::list<std::pair<Key, Image>> order_;  // most recently used first
    std::map<Key, std::list<std::pair<Key, Image>>::iterator> index_;
    size_t pixels_ = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void ArtImage::paint(cairo_t* cr, const rt::Graphics& shapes) {
    const std::optional<rt::Rect> bounds = shapes.bounds();
    if (!bounds) return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const rt::Matrix linear{m.xx, m.yx, m.xy, m.yy, 0, 0};
    const rt::Rect d = linear.applyRect(*bounds);
    const bool finite = std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.width) && std::isfinite(d.height) &&
                        std::isfinite(m.x0) && std::isfinite(m.y0);
    // The side limit catches long thin shapes: 5000 x 10 is only 50000 pixels but is still drawn
    // directly. Non-finite bounds must leave here, before the conversions to int below.
    if (!finite || rt::paintAlpha() != 1.0 || d.width * d.height > double(kMaxImagePixels) || d.width > 4096 ||
        d.height > 4096) {
        shapes.render(cr);
        return;
    }
    const Key key{shapes.version(), quantised(m.xx), quantised(m.yx), quantised(m.xy), quantised(m.yy)};
    const Image* image = cache().find(key);
    if (!image) {
        // Two pixels round the shapes for their antialiased edges.
        const int left = int(std::floor(d.x)) - 2, top = int(std::floor(d.y)) - 2;
        const int w = int(std::ceil(d.right())) + 2 - left, h = int(std::ceil(d.bottom())) + 2 - top;
        Image made;
        made.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
        // For bounds from -10.3 to 10.3, left is -13, the width 26 and the origin falls at pixel
        // 13.
        made.originX = -left;
        made.originY = -top;
        made.pixels = size_t(std::max(1, w)) * size_t(std::max(1, h));
        cairo_t* c = cairo_create(made.surface);
        cairo_matrix_t at;
        cairo_matrix_init(&at, m.xx, m.yx, m.xy, m.yy, made.originX, made.originY);
        cairo_set_matrix(c, &at);
        shapes.render(c);
        cairo_destroy(c);
        cairo_surface_flush(made.surface);
        image = cache().add(key, made);
    }
    cairo_save(cr);
    // The source offset is in device pixels, so the caller's transform must not apply. With m.x0
    // at 100.4 and originX 13, the image starts at pixel 87.
    cairo_identity_matrix(cr);
    const double x = std::round(m.x0) - image->originX, y = std::round(m.y0) - image->originY;
    cairo_set_source_surface(cr, image->surface, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

size_t ArtImage::cachedPixels() { return cache().pixels(); }

}  // namespace kit
