// The frame renderer draws only what changed since its last frame: its image must be the
// image of a whole redraw of the same frame, pixel for pixel, after any change to the tree
// and through whole turns of the game.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/game.h"
#include "runtime/bitmap.h"
#include "runtime/driver.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"
#include "tests/render_test_support.h"

namespace {

using render_test::changedArea;
using render_test::difference;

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
        {"redraw the shapes",
         [](Scene& s) {
             s.box->graphics.clear();
             s.box->graphics.beginFill(0x8E24AA);
             s.box->graphics.drawEllipse(0, 0, 50, 20);
         }},
        {"new text", [](Scene& s) { s.label->text = "Rice!"; }},
        {"text colour", [](Scene& s) { s.label->color = 0xFF0000; }},
        {"bitmap pixels",
         [](Scene& s) {
             s.pixels->fillRect({5, 5, 10, 10}, 0xFFFFEB3B);
         }},
        {"another bitmap",
         [](Scene& s) { s.bitmap->data = std::make_shared<rt::BitmapData>(20, 20, true, 0x8000FF00); }},
        {"reorder", [](Scene& s) { s.group->setChildIndex(s.groupB.get(), 0); }},
        {"mask moves", [](Scene& s) { s.mask->x = 12; }},
        {"clip rectangle",
         [](Scene& s) {
             s.group->clipRect = rt::Rect{-10, -30, 25, 60};
         }},
        {"remove", [](Scene& s) { s.rt.stage().removeChild(s.box.get()); }},
        {"add over",
         [](Scene& s) {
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

// A node taken out of one container and put into another between two frames, at the same
// place on the screen: it now stands elsewhere in the drawing order (here below the node it
// covered), and what its move uncovers or covers is drawn again.
TEST(RenderDamage, ANodeMovedToAnotherContainerIsDrawnInItsNewPlaceInTheOrder) {
    rt::Runtime rt({120, 80});
    auto low = rt::make<rt::Container>(), high = rt::make<rt::Container>();
    auto under = rt::make<rt::Node>(), over = rt::make<rt::Node>();
    under->graphics.beginFill(0x1E88E5);
    under->graphics.drawRect(10, 10, 60, 40);
    over->graphics.beginFill(0xE53935);
    over->graphics.drawCircle(50, 40, 25);
    rt.stage().addChild(low);
    rt.stage().addChild(high);
    high->addChild(under);
    high->addChild(over);
    auto group = rt::make<rt::Container>();  // a container moved with its children
    auto inGroup = rt::make<rt::Node>();
    inGroup->graphics.beginFill(0x43A047);
    inGroup->graphics.drawRect(60, 20, 40, 40);
    group->addChild(inGroup);
    high->addChild(group);
    rt::FrameRenderer renderer(120, 80);
    renderer.render(rt.stage());

    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"a shape into the container below", [&] { low->addChild(over); }},
        {"and back above", [&] { high->addChild(over); }},
        {"a container with its children below", [&] { low->addChildAt(group, 0); }},
        {"removed, then added under another container in the same frame",
         [&] {
             high->removeChild(under.get());
             low->addChild(under);
         }},
    };
    for (const auto& [what, move] : moves) {
        move();
        renderer.render(rt.stage());
        EXPECT_EQ(difference(renderer.image(), rt.stage(), renderer.changed()), "") << what;
    }
}

// An image under a transform other than a move by whole pixels is resampled by Cairo from
// where the drawn area starts; a small change over a part of it must not leave that part
// different from the whole image.
TEST(RenderDamage, AScaledOrTurnedImageUnderASmallChangeIsDrawnAsAWholeRedrawDrawsIt) {
    struct Case {
        const char* what;
        double scale, rotation, x;
        bool smooth, faded;  // faded: in a container at half alpha (drawn in a layer)
    };
    const Case cases[] = {
        {"scaled as on a 777 x 1333 screen, smoothed", 0.694, 0, 20.3, true, false},
        {"scaled, not smoothed", 0.694, 0, 20.3, false, false},
        {"turned, not smoothed", 1, 17, 30, false, false},
        {"turned and scaled, smoothed", 1.3, -40, 60, true, false},
        {"moved by a part of a pixel", 1, 0, 20.5, true, false},
        {"turned and scaled, in a faded container", 0.694, 17, 40.3, true, true},
        {"turned the other way and scaled up, in a faded container", 1.37, -63, 40.3, true, true},
    };
    for (const Case& c : cases) {
        rt::Runtime rt({200, 160});
        rt::Container* holder = &rt.stage();
        if (c.faded) {
            auto layer = rt::make<rt::Container>();
            layer->alpha = 0.5;
            auto backdrop = rt::make<rt::Node>();  // the layer reaches beyond the image
            backdrop->graphics.beginFill(0x8D6E63);
            backdrop->graphics.drawRect(0, 0, 190, 150);
            layer->addChild(backdrop);
            holder = static_cast<rt::Container*>(rt.stage().addChild(layer));
        }
        auto pixels = std::make_shared<rt::BitmapData>(90, 70, true, 0xFFFFFFFF);
        for (int i = 0; i < 90; i += 3)
            pixels->fillRect({double(i), double(i % 70), 3, 70 - double(i % 70)}, 0xFF000000u | uint32_t(i * 0x030507));
        auto image = rt::make<rt::BitmapNode>(pixels, c.smooth);
        image->x = c.x, image->y = 25.7;
        image->scaleX = image->scaleY = c.scale;
        image->rotation = c.rotation;
        holder->addChild(image);
        auto dot = rt::make<rt::Node>();
        dot->graphics.beginFill(0xFFEB3B, 0.6);
        dot->graphics.drawRect(0, 0, 7, 5);
        rt.stage().addChild(dot);
        rt::FrameRenderer renderer(200, 160);
        for (int step = 0; step < 24; ++step) {  // the dot passes over the image
            dot->x = 10 + step * 6.5, dot->y = 30 + step * 3;
            renderer.render(rt.stage());
            std::string d = difference(renderer.image(), rt.stage(), renderer.changed());
            ASSERT_EQ(d, "") << c.what << ", step " << step;
        }
    }
}

// Cairo strokes an outline differently wherever a clip cuts it, up to a hundred rows away
// for thin lines: a change over a part of an outlined shape leaves the shape as it is.
TEST(RenderDamage, AThinOutlineUnderASmallChangeIsDrawnAsAWholeRedrawDrawsIt) {
    rt::Runtime rt({300, 300});
    auto plate = rt::make<rt::Node>();
    plate->graphics.lineStyle(2.3, 0x5D4037);
    plate->graphics.drawRoundRect(0, 0, 200, 250, 8);
    plate->x = 60.3, plate->y = 20.7, plate->rotation = 43;
    plate->scaleX = plate->scaleY = 0.9;
    rt.stage().addChild(plate);
    auto dot = rt::make<rt::Node>();
    dot->graphics.beginFill(0x000000, 0.3);
    dot->graphics.drawRect(0, 0, 300, 4);
    rt.stage().addChild(dot);
    rt::FrameRenderer renderer(300, 300);
    for (int y = 0; y < 300; y += 7) {  // a thin band sweeps down over the outline
        dot->y = y;
        renderer.render(rt.stage());
        ASSERT_EQ(difference(renderer.image(), rt.stage(), renderer.changed()), "") << "band at " << y;
    }
}

// A drawing query (selfBounds, drawVersion, drawSelf) that changes the tree would have the
// renderer's walk read children that have moved or been freed: such a change is refused
// with a debug line, and the frame is drawn as the tree stands.
class Meddler : public rt::Node {
public:
    rt::Container* target = nullptr;
    std::optional<rt::Rect> selfBounds() const override {
        if (target) {
            target->removeChildren();
            target->addChild(rt::make<rt::Node>());
            target->setChildIndex(target->getChildAt(0), 3);
        }
        return rt::Rect{0, 0, 10, 10};
    }
    std::optional<uint64_t> drawVersion() const override {
        if (target && target->numChildren()) target->getChildAt(0)->destroy();
        return 1;
    }
    void drawSelf(cairo_t*) const override {
        if (target) const_cast<Meddler*>(this)->setMask(rt::make<rt::Node>());
    }
};

TEST(RenderDamage, ADrawingQueryThatChangesTheTreeIsRefused) {
    rt::Runtime rt({100, 100});
    auto box = rt::make<rt::Container>();
    for (int i = 0; i < 40; ++i) box->addChild(rt::make<rt::Node>());
    auto meddler = rt::make<Meddler>();
    meddler->target = box.get();
    box->addChildAt(meddler, 0);
    rt.stage().addChild(box);
    rt::FrameRenderer renderer(100, 100);
    renderer.render(rt.stage());
    renderer.render(rt.stage());
    rt::renderStage(rt.stage(), 100, 100);
    EXPECT_EQ(box->numChildren(), 41u);
    EXPECT_EQ(meddler->mask(), nullptr);
    for (const char* change : {"removeChildren", "addChild", "setChildIndex", "destroy", "setMask"})
        EXPECT_TRUE(rt.log().contains(std::string(change) + " on ")) << change;
    EXPECT_TRUE(rt.log().contains("refused: the tree is being drawn"));
    meddler->target = nullptr;
    box->removeChildAt(1);  // outside drawing, changes go through
    EXPECT_EQ(box->numChildren(), 40u);
}

// A placement that is singular only up to rounding (a mask reached through a container
// scaled to nothing and turned) or whose product underflows (nested tiny scales) is not
// drawn; Cairo would refuse it and draw nothing more in that context. What comes after it
// in the frame is drawn, whole and in parts, and a press reaches it.
TEST(RenderDamage, ANearlySingularPlacementDrawsNothingAndLosesNothingAfterIt) {
    struct Case {
        const char* what;
        std::function<void(rt::Container& stage)> add;
    };
    const Case cases[] = {
        {"a mask through a container scaled to nothing",
         [](rt::Container& stage) {
             auto squashed = rt::make<rt::Container>();
             squashed->scaleX = 0, squashed->scaleY = 0.5;
             squashed->rotation = 45;
             squashed->x = 20, squashed->y = 63;
             auto shape = rt::make<rt::Node>();
             shape->graphics.beginFill(0);
             shape->graphics.drawRect(0, 0, 50, 50);
             shape->rotation = -64;
             shape->scaleX = 0.6, shape->scaleY = 1.6;
             shape->x = 10;
             squashed->addChild(shape);
             stage.addChild(squashed);
             auto masked = rt::make<rt::Node>();
             masked->graphics.beginFill(0x00FF00);
             masked->graphics.drawRect(0, 0, 50, 50);
             masked->rotation = -34;
             masked->scaleX = 1.6, masked->scaleY = 1.4;
             masked->x = 48;
             masked->setMask(shape);
             stage.addChild(masked);
         }},
        {"tiny scales that multiply to nothing",
         [](rt::Container& stage) {
             auto tiny = rt::make<rt::Container>();
             tiny->scaleX = tiny->scaleY = 1e-160;
             auto inner = rt::make<rt::Node>();
             inner->scaleX = inner->scaleY = 1e-160;
             inner->graphics.beginFill(0x00FF00);
             inner->graphics.drawRect(0, 0, 1e6, 1e6);
             tiny->addChild(inner);
             stage.addChild(tiny);
         }},
    };
    for (const Case& c : cases) {
        rt::Runtime rt({100, 100});
        c.add(rt.stage());
        auto after = rt::make<rt::Node>();
        after->graphics.beginFill(0xFF0000);
        after->graphics.drawRect(60, 60, 30, 30);
        rt.stage().addChild(after);
        EXPECT_EQ(rt::renderStage(rt.stage(), 100, 100)->getPixel32(75, 75), 0xFFFF0000u) << c.what;
        rt::FrameRenderer renderer(100, 100);
        renderer.render(rt.stage());
        EXPECT_EQ(renderer.image().getPixel32(75, 75), 0xFFFF0000u) << c.what;
        EXPECT_EQ(rt.pointer().targetAt({75, 75}), after.get()) << c.what;
    }
}

// Whole turns through the driver: the renderer draws every frame, and its image is compared
// with a whole redraw of the same frame, every frame. The sanitizers slow drawing down
// several times: there only every few frames are compared (a wrong part stays wrong until
// something is drawn there again, so it is still seen).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCompareEvery = 7;
#else
constexpr int kCompareEvery = 1;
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

// Every whole turn at the design's shape (drawn at half size, whole, and scaled by 0.694 as
// on a 777 x 1333 screen); and a square pad, a taller phone and another shape, where the
// module's canvas stands at fractional pixels with bands beside it. The sanitizer build,
// which looks for memory faults rather than pixels, plays every turn on the first screen only.
std::vector<TurnCase> turnCases() {
    std::vector<TurnCase> out;
#if defined(__SANITIZE_ADDRESS__)
    const std::pair<int, int> screens[] = {{540, 960}};
#else
    const std::pair<int, int> screens[] = {{540, 960}, {1080, 1920}, {777, 1333}};
#endif
    for (auto [w, h] : screens)
        for (const char* turn :
             {"level01_turn", "level02_turn", "level03_turn", "level04_turn", "level05_turn", "level06_turn",
              "level07_turn", "level08_turn", "level09_turn", "level10_turn", "level11_turn"})
            out.push_back({turn, w, h});
    out.push_back({"level01_turn", 960, 960});
    out.push_back({"level09_turn", 540, 1200});
    out.push_back({"level06_turn", 700, 1000});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, RenderDamageTurn, testing::ValuesIn(turnCases()),
                         [](const testing::TestParamInfo<TurnCase>& i) {
                             return std::string(i.param.script) + "_" + std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
