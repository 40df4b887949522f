// The frame renderer draws only what changed since its last frame: its image must be the
// image of a whole redraw of the same frame, pixel for pixel, after any change to the tree
// and through whole turns of the game.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/game.h"
#include "runtime/bitmap.h"
#include "runtime/driver.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

// Where the renderer's image differs from a whole redraw: "" when nowhere.
std::string difference(const rt::BitmapData& got, const rt::Node& stage, const std::vector<rt::PixelRect>& rects = {}) {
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
            if (g != w) {
                int d = 0;
                for (int k = 0; k < 32; k += 8) d = std::max(d, std::abs(int((g >> k) & 255) - int((w >> k) & 255)));
                worst = std::max(worst, d);
                if (count++ < 6) {
                    s << "pixel " << x << "," << y << " is " << std::hex << g << " whole " << w << std::dec << "; ";
                }
            }
        }
    }
    if (!count) return "";
    s << count << " pixels, worst " << worst << " rects:";
    for (auto& r : rects) s << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return s.str();
}

long changedArea(const std::vector<rt::PixelRect>& rects) {
    long a = 0;
    for (const auto& r : rects) a += r.area();
    return a;
}

// A small scene with one of each kind of drawing: shapes, a label, a bitmap, a masked
// group at half alpha.
struct Scene {
    rt::Runtime rt{{200, 160}};
    std::shared_ptr<rt::Node> box = rt::make<rt::Node>();
    std::shared_ptr<rt::TextNode> label = rt::make<rt::TextNode>("Sushi", 20, 0x202020);
    std::shared_ptr<rt::BitmapData> pixels = std::make_shared<rt::BitmapData>(30, 20, true, 0xFF3366CC);
    std::shared_ptr<rt::BitmapNode> bitmap = rt::make<rt::BitmapNode>(pixels);
    std::shared_ptr<rt::Container> group = rt::make<rt::Container>();
    std::shared_ptr<rt::Node> groupA = rt::make<rt::Node>(), groupB = rt::make<rt::Node>();
    std::shared_ptr<rt::Node> mask = rt::make<rt::Node>();
    rt::FrameRenderer renderer{200, 160};

    Scene() {
        box->graphics.beginFill(0xE53935);
        box->graphics.drawRect(0, 0, 40, 30);
        box->x = 10, box->y = 10;
        label->x = 60, label->y = 10;
        bitmap->x = 140, bitmap->y = 10;
        groupA->graphics.beginFill(0x43A047);
        groupA->graphics.drawCircle(0, 0, 20);
        groupB->graphics.beginFill(0x1E88E5);
        groupB->graphics.drawCircle(15, 0, 20);
        group->addChild(groupA);
        group->addChild(groupB);
        group->x = 60, group->y = 100;
        group->alpha = 0.5;
        mask->graphics.beginFill(0);
        mask->graphics.drawRect(-30, -25, 50, 50);
        group->addChild(mask);
        group->setMask(mask);
        for (auto n : std::vector<rt::NodePtr>{box, label, bitmap, group}) rt.stage().addChild(n);
    }
};

TEST(RenderDamage, EveryKindOfChangeDrawsWhatAWholeRedrawDraws) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const std::vector<Case> cases = {
        {"move", [](Scene& s) { s.box->x += 7.5; }},
        {"scale and rotate", [](Scene& s) { s.box->scaleX = 1.3, s.box->rotation = 12; }},
        {"hide", [](Scene& s) { s.label->visible = false; }},
        {"alpha of a shape", [](Scene& s) { s.box->alpha = 0.4; }},
        {"alpha of a group", [](Scene& s) { s.group->alpha = 0.8; }},
        {"redraw the shapes", [](Scene& s) {
             s.box->graphics.clear();
             s.box->graphics.beginFill(0x8E24AA);
             s.box->graphics.drawEllipse(0, 0, 50, 20);
         }},
        {"new text", [](Scene& s) { s.label->text = "Rice!"; }},
        {"text colour", [](Scene& s) { s.label->color = 0xFF0000; }},
        {"bitmap pixels", [](Scene& s) { s.pixels->fillRect({5, 5, 10, 10}, 0xFFFFEB3B); }},
        {"another bitmap", [](Scene& s) { s.bitmap->data = std::make_shared<rt::BitmapData>(20, 20, true, 0x8000FF00); }},
        {"reorder", [](Scene& s) { s.group->setChildIndex(s.groupB.get(), 0); }},
        {"mask moves", [](Scene& s) { s.mask->x = 12; }},
        {"clip rectangle", [](Scene& s) { s.group->clipRect = rt::Rect{-10, -30, 25, 60}; }},
        {"remove", [](Scene& s) { s.rt.stage().removeChild(s.box.get()); }},
        {"add over", [](Scene& s) {
             auto n = rt::make<rt::Node>();
             n->graphics.beginFill(0x000000, 0.3);
             n->graphics.drawRect(0, 0, 120, 60);
             n->x = 30, n->y = 40;
             s.rt.stage().addChild(n);
         }},
        {"parent moves", [](Scene& s) { s.group->y -= 30; }},
    };
    for (const Case& c : cases) {
        Scene s;
        s.renderer.render(s.rt.stage());
        c.change(s);
        s.renderer.render(s.rt.stage());
        EXPECT_EQ(difference(s.renderer.image(), s.rt.stage()), "") << c.what;
        EXPECT_LT(changedArea(s.renderer.changed()), 200L * 160) << c.what << ": only a part changed";
    }
}

TEST(RenderDamage, AnUnchangedFrameChangesNothingAndAMoveOnlyItsArea) {
    Scene s;
    EXPECT_EQ(changedArea(s.renderer.render(s.rt.stage())), 200L * 160) << "the first frame is drawn whole";
    EXPECT_EQ(changedArea(s.renderer.render(s.rt.stage())), 0);
    s.box->x += 1;  // 40 x 30 at 10,10: only its box (and a margin) is drawn again
    long moved = changedArea(s.renderer.render(s.rt.stage()));
    EXPECT_GE(moved, 41L * 30);
    EXPECT_LE(moved, 50L * 40);

    // A change over an ellipse: the ellipse is drawn whole in width (a clip's side would
    // change how it is rasterised), yet only the change's box is reported and uploaded.
    auto plate = rt::make<rt::Node>();
    plate->graphics.beginFill(0x795548);
    plate->graphics.drawEllipse(10.3, 50.6, 100, 30);
    s.rt.stage().addChild(plate);
    s.renderer.render(s.rt.stage());
    auto dot = rt::make<rt::Node>();
    dot->graphics.beginFill(0xFFFFFF, 0.5);
    dot->graphics.drawRect(0, 0, 6, 6);
    dot->x = 40, dot->y = 60;
    s.rt.stage().addChild(dot);
    EXPECT_LE(changedArea(s.renderer.render(s.rt.stage())), 12L * 12);
    EXPECT_EQ(difference(s.renderer.image(), s.rt.stage()), "");
    s.renderer.setFullRedraw(true);
    EXPECT_EQ(changedArea(s.renderer.render(s.rt.stage())), 200L * 160);
}

// A node class of the game with its own drawing, from state the renderer cannot see.
class Dial : public rt::Node {
public:
    int turn = 0;
    void drawSelf(cairo_t* cr) const override {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, turn * 4, 0, 4, 10);
        cairo_fill(cr);
    }
    std::optional<rt::Rect> selfBounds() const override { return rt::Rect{0, 0, 40, 10}; }
};

// The same dial, telling the renderer when its drawing changes.
class VersionedDial : public Dial {
public:
    void turnTo(int t) {
        turn = t;
        version_ = rt::nextContentVersion();
    }
    std::optional<uint64_t> drawVersion() const override { return version_; }

private:
    uint64_t version_ = rt::nextContentVersion();
};

TEST(RenderDamage, ANodeWithItsOwnDrawingIsDrawnAfreshEachFrameUnlessItReportsAVersion) {
    Scene s;
    auto dial = rt::make<Dial>();
    dial->y = 60;
    auto versioned = rt::make<VersionedDial>();
    versioned->y = 120;
    s.rt.stage().addChild(dial);
    s.rt.stage().addChild(versioned);
    auto reachesVersioned = [&] {
        for (const rt::PixelRect& r : s.renderer.changed())
            if (r.y + r.h > 100) return true;
        return false;
    };
    s.renderer.render(s.rt.stage());
    EXPECT_GT(changedArea(s.renderer.render(s.rt.stage())), 0) << "without a version: drawn every frame";
    EXPECT_FALSE(reachesVersioned()) << "with an unchanged version: left alone";
    dial->turn = 5;
    versioned->turnTo(5);
    s.renderer.render(s.rt.stage());
    EXPECT_TRUE(reachesVersioned());
    EXPECT_EQ(difference(s.renderer.image(), s.rt.stage()), "");
    s.renderer.render(s.rt.stage());
    EXPECT_FALSE(reachesVersioned());
}

// Whole turns through the driver: the renderer draws every frame, and its image is compared
// with a whole redraw of the same frame every few frames (a wrong part stays wrong until
// something is drawn there again, so it is still seen). The sanitizers slow drawing down
// several times: they compare fewer frames.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCompareEvery = 7;
#else
constexpr int kCompareEvery = 2;
#endif

struct TurnCase {
    const char* script;
    int width, height;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.script << " at " << c.width << "x" << c.height; }

class RenderDamageTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(RenderDamageTurn, EveryFrameMatchesAWholeRedraw) {
    const TurnCase& c = GetParam();
    rt::Runtime rt({c.width, c.height}, rt::Services::inMemory());
    game::bootGame(rt);
    rt::FrameRenderer renderer(c.width, c.height);
    std::ostringstream trace;
    rt::ScriptDriver driver(rt, trace);
    int frames = 0;
    std::string first;
    driver.afterFrame = [&] {
        renderer.render(rt.stage());
        if (++frames % kCompareEvery != 0 || !first.empty()) return;
        std::string d = difference(renderer.image(), rt.stage(), renderer.changed());
        if (!d.empty()) first = "frame " + std::to_string(rt.clock().frame()) + ": " + d;
    };
    std::ifstream script(std::string(SUSHI_TEST_DIR) + "/scripts/" + c.script + ".txt");
    ASSERT_TRUE(script.good());
    ASSERT_EQ(driver.run(script), 0) << trace.str();
    EXPECT_GT(frames, 100);
    EXPECT_EQ(first, "");
}

// Portrait at the design's shape, a taller phone and a square pad: the module's canvas then
// stands at fractional device pixels, scaled, with bands beside it.
INSTANTIATE_TEST_SUITE_P(Levels, RenderDamageTurn,
                         testing::Values(TurnCase{"level07_turn", 540, 960}, TurnCase{"level02_turn", 540, 960},
                                         TurnCase{"level01_turn", 540, 960}, TurnCase{"level10_turn", 540, 960},
                                         TurnCase{"level01_turn", 960, 960}, TurnCase{"level09_turn", 540, 1200},
                                         TurnCase{"level06_turn", 700, 1000}),
                         [](const testing::TestParamInfo<TurnCase>& i) {
                             return std::string(i.param.script) + "_" + std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
