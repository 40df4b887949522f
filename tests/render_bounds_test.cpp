// Every node's own drawing (its drawSelf, below its children) stays within the bounds the
// renderer takes it to touch (selfBounds, and a label's ink): the frame renderer draws a
// node again only there, so ink outside them stays on the screen after the node has moved
// or changed. Every node of every whole turn, whatever its class (those that land later
// too), is drawn alone, each time its drawing changes, into an image larger than its bounds,
// and no ink may fall outside them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "app/game.h"
#include "runtime/driver.h"
#include "runtime/node.h"
#include "runtime/render_internal.h"
#include "runtime/runtime.h"

namespace {

// The stage path of a node, for the report.
std::string pathOf(const rt::Node& n) {
    std::string p = n.name + ":" + n.className();
    for (const rt::Node* k = n.parent(); k && k->parent(); k = k->parent()) p = k->name + "/" + p;
    return p;
}

class InkCheck {
public:
    // Checks the drawing of every node drawn now (visible, in a visible container) that was
    // not checked before in the same state.
    void checkTree(const rt::Node& n, long frame) {
        if (!n.visible) return;
        check(n, frame);
        if (auto c = dynamic_cast<const rt::Container*>(&n))
            for (const rt::NodePtr& k : c->children()) checkTree(*k, frame);
    }
    const std::string& fault() const { return fault_; }
    size_t drawingsChecked() const { return checked_; }
    size_t ownDrawingsChecked() const { return own_; }

private:
    void check(const rt::Node& n, long frame) {
        if (!fault_.empty()) return;
        const bool own = rt::render_detail::drawsItsOwn(n);
        std::optional<uint64_t> key = rt::render_detail::ownDrawingKey(n);
        if (!own && n.graphics.empty() && !dynamic_cast<const rt::TextNode*>(&n) &&
            !dynamic_cast<const rt::BitmapNode*>(&n))
            return;  // draws nothing of its own
        // A drawing already checked (versions are never reused); without a key, every frame.
        if (key && !seen_.insert({&n, *key}).second) return;
        ++checked_;
        own_ += own;

        // The bounds at whole pixels, one pixel wider for antialiasing, in an image with a
        // wide margin around them.
        std::optional<rt::Rect> b = rt::render_detail::ownPaintBounds(n);
        const bool none = !b || b->isEmpty();
        const double l = none ? 0 : std::floor(b->x) - 1, t = none ? 0 : std::floor(b->y) - 1;
        const int w = none ? 0 : int(std::ceil(b->right()) + 1 - l), h = none ? 0 : int(std::ceil(b->bottom()) + 1 - t);
        const int margin = 64 + std::max(w, h) / 4;
        if (w + 2 * margin > 8192 || h + 2 * margin > 8192) {
            fault_ = pathOf(n) + " at frame " + std::to_string(frame) + ": bounds too large to check";
            return;
        }
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w + 2 * margin, h + 2 * margin);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, margin - l, margin - t);
        n.drawSelf(cr);
        const bool failed = cairo_status(cr) != CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        cairo_surface_flush(s);

        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
        for (int y = 0; y < h + 2 * margin; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            const bool inRows = y >= margin && y < margin + h;
            for (int x = 0; x < w + 2 * margin; ++x) {
                if ((row[x] >> 24) == 0 || (inRows && x >= margin && x < margin + w)) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        cairo_surface_destroy(s);
        if (failed) fault_ = pathOf(n) + " at frame " + std::to_string(frame) + ": its drawing broke the context";
        if (x0 > x1) return;
        std::ostringstream out;
        out << pathOf(n) << " at frame " << frame << " draws outside its bounds ";
        if (none) out << "(none)";
        else out << b->x << "," << b->y << " " << b->width << "x" << b->height;
        out << ": ink from " << (x0 - margin + l) << "," << (y0 - margin + t) << " to " << (x1 + 1 - margin + l) << ","
            << (y1 + 1 - margin + t) << " (own space, outside the bounds only)";
        fault_ = out.str();
    }

    std::set<std::pair<const rt::Node*, uint64_t>> seen_;
    std::string fault_;
    size_t checked_ = 0, own_ = 0;
};

class OwnDrawingBounds : public testing::TestWithParam<const char*> {};

TEST_P(OwnDrawingBounds, EveryNodeOfTheTurnDrawsWithinItsBounds) {
    rt::Runtime rt({540, 960}, rt::Services::inMemory());
    game::bootGame(rt);
    std::ostringstream trace;
    rt::ScriptDriver driver(rt, trace);
    InkCheck ink;
    driver.afterFrame = [&] { ink.checkTree(rt.stage(), long(rt.clock().frame())); };
    std::ifstream script(std::string(SUSHI_TEST_DIR) + "/scripts/" + GetParam() + ".txt");
    ASSERT_TRUE(script.good());
    ASSERT_EQ(driver.run(script), 0) << trace.str();
    EXPECT_EQ(ink.fault(), "");
    EXPECT_GT(ink.drawingsChecked(), 50u);
}

INSTANTIATE_TEST_SUITE_P(Turns, OwnDrawingBounds,
                         testing::Values("level01_turn", "level02_turn", "level03_turn", "level04_turn", "level05_turn",
                                         "level06_turn", "level07_turn", "level08_turn", "level09_turn", "level10_turn",
                                         "level11_turn"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// The check itself: a class whose drawing overhangs the bounds it reports is found.
class Overhang : public rt::Node {
public:
    void drawSelf(cairo_t* cr) const override {
        cairo_set_line_width(cr, 8);
        cairo_move_to(cr, 10, -6);
        cairo_line_to(cr, 10, 46);
        cairo_stroke(cr);
    }
    std::optional<rt::Rect> selfBounds() const override { return rt::Rect{0, 0, 40, 40}; }
};

TEST(OwnDrawingBounds, ADrawingOutsideItsBoundsIsFound) {
    rt::Runtime rt({100, 100});
    auto n = rt::make<Overhang>();
    n->name = "roll";
    rt.stage().addChild(n);
    InkCheck ink;
    ink.checkTree(rt.stage(), 1);
    EXPECT_NE(ink.fault().find("roll:Node at frame 1 draws outside its bounds 0,0 40x40: ink from 6,-6 to 14,46"),
              std::string::npos)
        << ink.fault();
    EXPECT_EQ(ink.ownDrawingsChecked(), 1u);
}

}  // namespace
