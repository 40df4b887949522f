/*
 * Turns the sushi drawing code into shared timelines and single art nodes. The timeline methods
 * build a key from their arguments, look in a static cache of their own and, on a miss, record
 * each frame's drawing and place a factory for it on a new ClipDef. A piece's timeline nests the
 * topping and sauce timelines, taken from their own caches, as still clips over the body. The
 * drawing code runs while a timeline is being built; after that the recorded shapes are reused.
 */
#include "kit/sushi_clips.h"

#include <map>
#include <tuple>

#include "kit/art_image.h"
#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_drawing.h"
#include "kit/sushi_form.h"

namespace kit {

namespace {

using Draw = std::function<void(ArtPen&)>;

// A factory of art nodes that copy one drawing, made here once.
std::function<rt::NodePtr()> artFactory(const Draw& draw) {
    // The drawing is recorded now, while whatever draw captured is still alive. The factory keeps
    // just the finished shapes, which is why callers may capture locals by reference.
    auto shapes = std::make_shared<rt::Graphics>();
    ArtPen pen(*shapes);
    draw(pen);
    return [shapes]() -> rt::NodePtr { return rt::make<ArtImage>(*shapes); };
}

// A timeline of `frames` looks, frame f drawn by draw(pen, f).
std::shared_ptr<const rt::ClipDef> looksDef(int frames, const std::function<void(ArtPen&, int)>& draw,
                                            const char* name) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    // Frame f's art spans f to f, so one look gives way to the next. The reference to draw is used
    // before artFactory returns and is not kept.
    for (int f = 1; f <= frames; ++f) d->place(name, artFactory([&draw, f](ArtPen& p) { draw(p, f); }), f, f);
    return d;
}

// A still clip of a shared timeline, taking no pointer input of its own.
std::function<rt::NodePtr()> layerFactory(std::shared_ptr<const rt::ClipDef> def) {
    return [def] {
        // Each call makes a fresh clip, so two pieces that share def can rest on different frames.
        auto c = rt::make<StillClip>(def);
        c->mouseEnabled = false;
        c->mouseChildren = false;
        return c;
    };
}

// The value cached for `key`, made by make() the first time it is asked for.
template <class Key, class Value, class Make>
const Value& cached(std::map<Key, Value>& cache, const Key& key, Make make) {
    // Scales in the keys are doubles compared exactly, so two that differ by a rounding error get
    // separate entries. References into a std::map survive later inserts, so the returned one
    // stays valid as the cache grows.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache.emplace(key, make()).first->second;
}

}  // namespace

std::shared_ptr<const rt::ClipDef> SushiClips::pieceDef(const PieceTimeline& s) {
    using Key = std::tuple<unsigned, double, int, int, bool, int, bool>;
    static std::map<Key, std::shared_ptr<const rt::ClipDef>> cache;
    // Every field that changes the timeline has to be in the key, or two different pieces would
    // share the first one's art.
    const Key key{s.type, s.scale, s.index, s.frames, s.toppingLayer, s.toppingFrames, s.sauceNoneFirst};
    return cached(cache, key, [&s]() -> std::shared_ptr<const rt::ClipDef> {
        const SushiForm& form = sushiForm(s.type);
        // A layer of its own needs both the caller's request and a form that has one; for other
        // types the request is dropped.
        const bool layer = s.toppingLayer && form.toppingLayer;
        const int frames = std::max(1, s.frames);
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(frames);
        const unsigned type = s.type;
        const double scale = s.scale;
        const int index = s.index;
        for (int f = 1; f <= frames; ++f) {
            d->place("instanceLook", artFactory([type, scale, index, f, layer, &form](ArtPen& p) {
                         ArtPen at = p.at(0, 0, scale);
                         SushiDrawing::piece(at, type, f, index);
                         // The form has a topping layer but it is not wanted apart, so topping f
                         // is drawn into body frame f.
                         if (form.toppingLayer && !layer) {
                             const rt::Point t = SushiDrawing::frame(type).toppingAt;
                             ArtPen top = at.at(t.x, t.y);
                             SushiDrawing::toppingLayer(top, type, f);
                         }
                     }),
                     f, f);
        }
        if (layer) {
            const rt::Point at = toppingPlace(type, scale);
            d->place("cai", layerFactory(toppingLayerDef(type, scale, s.toppingFrames)), 1, frames,
                     {1, at.x, at.y, 1, 1, 0, 1});
        }
        d->place("jiang", layerFactory(sauceLayerDef(type, scale, s.sauceNoneFirst)), 1, frames);
        return d;
    });
}

std::shared_ptr<const rt::ClipDef> SushiClips::sauceLayerDef(unsigned type, double scale, bool noneFirst) {
    using Key = std::tuple<unsigned, double, bool>;
    static std::map<Key, std::shared_ptr<const rt::ClipDef>> cache;
    const Key key{type, scale, noneFirst};
    return cached(cache, key, [=] {
        // With noneFirst there are four frames: frame 1 asks for sauce 0, which draws nothing, and
        // frame 3 asks for sauce 2.
        const int offset = noneFirst ? 1 : 0;
        return looksDef(
            kSauceLooks + offset,
            [type, scale, offset](ArtPen& p, int f) {
                ArtPen at = p.at(0, 0, scale);
                SushiDrawing::sauce(at, type, f - offset);
            },
            "instanceSauce");
    });
}

std::shared_ptr<const rt::ClipDef> SushiClips::toppingLayerDef(unsigned type, double scale, int frames) {
    using Key = std::tuple<unsigned, double, int>;
    static std::map<Key, std::shared_ptr<const rt::ClipDef>> cache;
    const Key key{type, scale, frames};
    return cached(cache, key, [=] {
        return looksDef(
            std::max(1, frames),
            [type, scale](ArtPen& p, int f) {
                ArtPen at = p.at(0, 0, scale);
                SushiDrawing::toppingLayer(at, type, f);
            },
            "instanceTopping");
    });
}

std::shared_ptr<const rt::ClipDef> SushiClips::garnishDef(unsigned type, double w, double h, int frames) {
    using Key = std::tuple<unsigned, double, double, int>;
    static std::map<Key, std::shared_ptr<const rt::ClipDef>> cache;
    const Key key{type, w, h, frames};
    return cached(cache, key, [=] {
        return looksDef(
            std::max(1, frames), [type, w, h](ArtPen& p, int f) { SushiDrawing::garnish(p, type, f, w, h); },
            "instanceGarnish");
    });
}

// Nothing is cached here: the drawing runs again on each call.
rt::NodePtr SushiClips::art(const Draw& draw) { return artFactory(draw)(); }

rt::NodePtr SushiClips::picture(unsigned type, double scale) {
    using Key = std::tuple<unsigned, double>;
    static std::map<Key, std::function<rt::NodePtr()>> cache;
    const Key key{type, scale};
    // The cache holds the factory; the trailing call makes a new node from the one recorded
    // drawing.
    return cached(cache, key, [=] {
        return artFactory([type, scale](ArtPen& p) {
            ArtPen at = p.at(0, 0, scale);
            SushiDrawing::picture(at, type);
        });
    })();
}

rt::Point SushiClips::toppingPlace(unsigned type, double scale) {
    const rt::Point t = SushiDrawing::frame(type).toppingAt;
    return {t.x * scale, t.y * scale};
}

}  // namespace kit
