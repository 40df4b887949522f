// A seeded fuzzer of tree edits against the frame renderer: between frames, nodes of every
// kind are added, removed, moved to other containers, added again, reordered, moved,
// scaled, turned, faded, hidden, redrawn, clipped and masked, on a design canvas scaled onto
// the screen as the host scales it. Every frame drawn in parts must equal the same frame
// drawn whole, pixel for pixel.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <random>

#include "runtime/bitmap.h"
#include "runtime/runtime.h"
#include "tests/render_test_support.h"

namespace {

// Draws a row of bars and a ring from its own state. Versioned, it reports each change of
// that state; otherwise it is drawn afresh every frame.
class Gauge : public rt::Node {
public:
    explicit Gauge(bool versioned) : versioned_(versioned) {}
    const char* className() const override { return "Gauge"; }
    void set(int level) {
        level_ = level;
        version_ = rt::nextContentVersion();
    }
    // Without a version the change is seen only because the gauge is drawn afresh; a
    // versioned gauge changes only through set().
    void setQuietly(int level) {
        if (!versioned_) level_ = level;
    }
    void drawSelf(cairo_t* cr) const override {
        cairo_save(cr);
        cairo_set_source_rgba(cr, 0.2, 0.5, 0.3, rt::paintAlpha());
        for (int i = 0; i < level_; ++i) cairo_rectangle(cr, i * 9.5, 30 - i * 3, 7, 20 + i * 3);
        cairo_fill(cr);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, 40, 25, 6 + level_ * 2, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.8, 0.2, 0.1, 0.7 * rt::paintAlpha());
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    std::optional<rt::Rect> selfBounds() const override { return rt::Rect{-2, -2, 96, 80}; }
    std::optional<uint64_t> drawVersion() const override {
        return versioned_ ? std::optional<uint64_t>(version_) : std::nullopt;
    }

private:
    bool versioned_;
    int level_ = 3;
    uint64_t version_ = rt::nextContentVersion();
};

class TreeEdits {
public:
    TreeEdits(rt::Runtime& rt, uint64_t seed) : rt_(rt), rng_(seed) {
        // The design canvas, scaled and centred on the screen as the host puts a module.
        const double w = rt.stage().stageWidth, h = rt.stage().stageHeight;
        const double s = std::min(w / 1080, h / 1920);
        canvas_ = rt::make<rt::Container>();
        canvas_->scaleX = canvas_->scaleY = s;
        canvas_->x = (w - 1080 * s) / 2;
        canvas_->y = (h - 1920 * s) / 2;
        rt.stage().addChild(canvas_);
        for (int i = 0; i < 40; ++i) container()->addChild(fresh());
    }

    // One to three edits.
    void edit() {
        for (int n = 1 + pick(3); n > 0; --n) editOnce();
    }

private:
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    uint32_t colour() { return uint32_t(rng_() & 0xFFFFFF); }

    void drawShape(rt::Graphics& g) {
        g.clear();
        if (pick(3) == 0) g.lineStyle(real(0.5, 12), colour(), real(0.3, 1));
        g.beginFill(colour(), pick(3) ? 1.0 : real(0.2, 0.9));
        const double w = real(20, 300), h = real(20, 300);
        switch (pick(5)) {
            case 0: g.drawRect(real(-20, 20), real(-20, 20), w, h); break;
            case 1: g.drawRoundRect(0, 0, w, h, real(4, 40)); break;
            case 2: g.drawEllipse(0, 0, w, h); break;
            case 3: g.drawCircle(0, 0, w / 2); break;
            default: g.drawPolygon({{0, 0}, {w, real(0, h)}, {real(0, w), h}}); break;
        }
        g.endFill();
        g.noLine();
    }

    std::shared_ptr<rt::BitmapData> pixels() {
        auto data =
            std::make_shared<rt::BitmapData>(10 + pick(120), 10 + pick(120), pick(2) != 0, 0xFF000000u | colour());
        for (int k = pick(4); k > 0; --k)
            data->fillRect({real(0, 80), real(0, 80), real(4, 40), real(4, 40)},
                           (pick(2) ? 0xFF000000u : 0x80000000u) | colour());
        return data;
    }

    rt::NodePtr fresh() {
        rt::NodePtr n;
        switch (pick(8)) {
            case 0:
            case 1: n = rt::make<rt::Container>(); break;
            case 2: {
                auto t = rt::make<rt::TextNode>(pick(2) ? "Sushi" : "\u5bff\u53f8 rice", real(16, 60), colour());
                t->bold = pick(2) != 0;
                n = t;
                break;
            }
            case 3: n = rt::make<rt::BitmapNode>(pixels(), pick(2) != 0); break;
            case 4: n = rt::make<Gauge>(pick(2) != 0); break;
            default:
                n = rt::make<rt::Node>();
                drawShape(n->graphics);
                break;
        }
        n->x = real(-100, 900);
        n->y = real(-100, 1700);
        if (pick(4) == 0) n->rotation = real(-180, 180);
        if (pick(4) == 0) n->scaleX = real(0.3, 2), n->scaleY = real(0.3, 2);
        if (pick(5) == 0) n->alpha = real(0.2, 0.95);
        nodes_.push_back(n);
        return n;
    }

    rt::NodePtr any() { return nodes_.empty() ? nullptr : nodes_[size_t(pick(int(nodes_.size())))]; }
    // A container on the stage (the canvas most often).
    rt::Container* container() {
        for (int tries = 0; tries < 6; ++tries)
            if (auto c = std::dynamic_pointer_cast<rt::Container>(any()); c && c->onStage()) return c.get();
        return pick(10) ? canvas_.get() : &rt_.stage();
    }

    void editOnce() {
        rt::NodePtr n = any();
        if (!n) return;
        switch (pick(22)) {
            case 0:
            case 1: container()->addChildAt(fresh(), size_t(pick(8))); break;
            case 2:
            case 3:
                if (n->parent()) n->parent()->removeChild(n.get());
                break;
            case 4:
            case 5:
            case 6: container()->addChildAt(n, size_t(pick(8))); break;  // reparent or re-add
            case 7:
                if (auto p = n->parent()) p->setChildIndex(n.get(), size_t(pick(int(p->numChildren()) + 1)));
                break;
            case 8:
            case 9: n->x += real(-40, 40), n->y += real(-40, 40); break;
            case 10:
                n->rotation = pick(2) ? 0 : real(-180, 180);
                n->scaleX = real(0.3, 2), n->scaleY = real(0.3, 2);
                break;
            case 11: n->alpha = pick(3) ? 1.0 : real(0, 1); break;
            case 12: n->visible = !n->visible; break;
            case 13: drawShape(n->graphics); break;
            case 14:
                if (auto t = std::dynamic_pointer_cast<rt::TextNode>(n))
                    t->text = pick(2) ? "Wasabi" : "\u918b\u996d " + std::to_string(pick(100));
                if (auto b = std::dynamic_pointer_cast<rt::BitmapNode>(n))
                    pick(2) ? b->data->fillRect({real(0, 40), real(0, 40), 12, 9}, 0xFF000000u | colour())
                            : void(b->data = pixels());
                if (auto g = std::dynamic_pointer_cast<Gauge>(n)) pick(2) ? g->set(pick(9)) : g->setQuietly(pick(9));
                break;
            case 15:
            case 16:
                if (pick(3) == 0) n->clipRect.reset();
                else n->clipRect = rt::Rect{real(-50, 100), real(-50, 100), real(10, 250), real(10, 250)};
                break;
            case 17:
                if (pick(2) || n->mask()) {
                    n->setMask(nullptr);
                } else {
                    auto m = rt::make<rt::Node>();
                    drawShape(m->graphics);
                    m->x = real(-60, 60), m->y = real(-60, 60), m->rotation = real(-30, 30);
                    n->setMask(m);
                }
                break;
            case 18:  // a whole-pixel move of the whole canvas, as when a module is shown again
                canvas_->x = std::round(canvas_->x + real(-30, 30));
                break;
            case 19: {  // a node out of the tree is dropped (freed at the end of the step)
                auto it = std::find_if(nodes_.begin(), nodes_.end(), [](const rt::NodePtr& k) { return !k->parent(); });
                if (it != nodes_.end()) nodes_.erase(it);
                break;
            }
            default:  // moved into a container drawn below it, at the same place on the screen
                if (auto low = rt::make<rt::Container>(); n->parent() && n->parent() != &rt_.stage()) {
                    rt::Container* p = n->parent();
                    low->x = 0, low->y = 0;
                    p->addChildAt(low, 0);
                    low->addChild(n);
                    nodes_.push_back(low);
                }
                break;
        }
    }

    rt::Runtime& rt_;
    std::mt19937_64 rng_;
    std::shared_ptr<rt::Container> canvas_;
    std::vector<rt::NodePtr> nodes_;
};

struct FuzzCase {
    uint64_t seed;
    int width, height;
};

void PrintTo(const FuzzCase& c, std::ostream* os) { *os << "seed " << c.seed << " at " << c.width << "x" << c.height; }

class RenderFuzz : public testing::TestWithParam<FuzzCase> {};

#if defined(__SANITIZE_ADDRESS__)
constexpr int kFrames = 150;
#else
constexpr int kFrames = 1000;
#endif

TEST_P(RenderFuzz, EveryFrameOfRandomTreeEditsMatchesAWholeRedraw) {
    const FuzzCase& c = GetParam();
    rt::Runtime rt(rt::RuntimeConfig{c.width, c.height, c.seed});
    {
        TreeEdits edits(rt, c.seed);
        rt::FrameRenderer renderer(c.width, c.height);
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame > 0) edits.edit();
            rt.step();  // releases what was removed and dropped
            renderer.render(rt.stage());
            std::string d = render_test::difference(renderer.image(), rt.stage(), renderer.changed());
            ASSERT_EQ(d, "") << "frame " << frame;
        }
    }
    rt.stage().removeChildren();
}

std::vector<FuzzCase> fuzzCases() {
    std::vector<FuzzCase> out;
    // Seeds 17, 25, 38 and 39 reach, within their first few hundred frames, faults found
    // once: a scaled image in a faded container, a faded container whose box grew.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{777, 1333}})
        for (uint64_t seed : {1, 17, 25, 38, 39}) out.push_back({seed, w, h});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, RenderFuzz, testing::ValuesIn(fuzzCases()),
                         [](const testing::TestParamInfo<FuzzCase>& i) {
                             return "seed" + std::to_string(i.param.seed) + "_" + std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
