// Text is rasterised once per look and device scale and copied from then on: the copy matches
// a direct draw to one unit per channel, is reused while the label and its placement on the
// pixel grid stay the same (whatever its colour and alpha), is made again when either changes,
// and the cache stays bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "runtime/bitmap.h"
#include "runtime/render_internal.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"

namespace {

// Renders small stages with text images switched on and off, compares the pixels, and reads the
// cache's counters to tell a copied label from one rasterised again. The switch and the counters
// are reached through free functions, not through a Runtime, so they carry over from one test to
// the next. For that reason the miss counts are compared with a snapshot taken earlier in the same
// test, and the fixture puts the switch back.
constexpr int kW = 360, kH = 420;

// Largest difference of any channel of any pixel.
int worstDifference(const rt::BitmapData& a, const rt::BitmapData& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int k = 0; k < 32; k += 8)
                worst = std::max(worst, std::abs(int((p >> k) & 255) - int((q >> k) & 255)));
        }
    return worst;
}

std::shared_ptr<rt::TextNode> label(rt::Container& parent, const std::string& text, double x, double y,
                                    double size = 28) {
    auto t = rt::make<rt::TextNode>(text, size, 0x3A2A1A);
    t->x = x, t->y = y;
    parent.addChild(t);
    return t;
}

// The labels differ in what a copied image could get wrong: fractional positions, wrapping,
// letters pulled together until they overlap, rotation, uneven scale, and alpha on the label
// itself or on its parent. Only plain is kept as a member, for tests that change one label and
// leave the others alone.
struct Scene {
    rt::Runtime rt{{kW, kH, 1}};
    std::shared_ptr<rt::TextNode> plain;

    Scene() {
        rt::Stage& s = rt.stage();
        auto bg = rt::make<rt::Node>();
        bg->graphics.beginFill(0xF6EBD9);
        bg->graphics.drawRect(0, 0, kW, kH);
        s.addChild(bg);
        plain = label(s, "Salmon nigiri", 10, 10);
        label(s, "Tuna roll", 10.4, 50.7)->bold = true;
        label(s, "\u5bff\u53f8 \u5377", 180.25, 50.5);
        auto wrapped = label(s, "Rice, nori, cucumber and a little wasabi", 10, 100, 22);
        wrapped->wrapWidth = 200, wrapped->align = rt::TextNode::Align::Center, wrapped->leading = 4;
        auto tight = label(s, "Overlapping letters", 10, 190, 30);
        tight->letterSpacing = -6, tight->color = 0xE2574C;
        auto faded = label(s, "Half seen", 200, 190, 34);
        faded->alpha = 0.5;
        auto turned = label(s, "Turned", 120, 300, 30);
        turned->rotation = 25;
        auto big = label(s, "Big", 220, 330, 30);
        big->scaleX = 1.7, big->scaleY = 1.3;
        auto group = rt::make<rt::Container>();
        group->alpha = 0.6, group->x = 20.5, group->y = 360.25;
        label(*group, "In a faded group", 0, 0, 26);
        label(*group, "Two", 40, 10, 26)->color = 0x2050C0;
        s.addChild(group);
    }
    std::shared_ptr<rt::BitmapData> shot() { return rt::renderStage(rt.stage(), kW, kH); }
};

class TextImagesTest : public ::testing::Test {
protected:
    // Some tests end with the switch off, which would otherwise leave the next one drawing without
    // the cache.
    void TearDown() override { rt::render_detail::setTextImagesEnabled(true); }
};

TEST_F(TextImagesTest, CopyMatchesDirectDrawToOneUnit) {
    Scene scene;
    rt::render_detail::setTextImagesEnabled(false);
    auto direct = scene.shot();
    rt::render_detail::setTextImagesEnabled(true);
    auto first = scene.shot();
    auto again = scene.shot();
    EXPECT_LE(worstDifference(*direct, *first), 1);
    // Both shots come from the same stored images, so they must be identical; the tolerance of one
    // unit is only for copy against direct draw.
    EXPECT_EQ(worstDifference(*first, *again), 0);
    EXPECT_GT(rt::render_detail::textImageStats().images, 0);
}

TEST_F(TextImagesTest, ReusedUntilTheLabelOrItsSubpixelPlaceChanges) {
    Scene scene;
    // This shot fills the cache, so the counts read after it are the baseline for a scene that is
    // already stored.
    scene.shot();
    const auto made = rt::render_detail::textImageStats();
    scene.shot();
    auto now = rt::render_detail::textImageStats();
    EXPECT_EQ(now.misses, made.misses) << "nothing changed, nothing rasterised again";
    EXPECT_GT(now.hits, made.hits);

    scene.plain->x += 7, scene.plain->y -= 3;  // whole pixels: the same image, moved
    scene.shot();
    EXPECT_EQ(rt::render_detail::textImageStats().misses, made.misses);

    struct Change {
        const char* what;
        void (*apply)(rt::TextNode&);
    } changes[] = {
        {"half a pixel over", [](rt::TextNode& t) { t.x += 0.5; }},
        {"text", [](rt::TextNode& t) { t.text += "!"; }},
        {"size", [](rt::TextNode& t) { t.fontSize += 1; }},
        {"weight", [](rt::TextNode& t) { t.bold = !t.bold; }},
        {"scale", [](rt::TextNode& t) { t.scaleX = 1.25; }},
    };
    // The changes pile up on the same label, so the text change is made on a label already moved
    // by half a pixel. The snapshot is taken anew in each round, and exactly one more miss means
    // that the other labels were still copied.
    for (const Change& c : changes) {
        const auto before = rt::render_detail::textImageStats().misses;
        c.apply(*scene.plain);
        auto cached = scene.shot();
        EXPECT_EQ(rt::render_detail::textImageStats().misses, before + 1) << c.what;
        rt::render_detail::setTextImagesEnabled(false);
        auto direct = scene.shot();
        rt::render_detail::setTextImagesEnabled(true);
        EXPECT_LE(worstDifference(*direct, *cached), 1) << c.what;
    }

    // The image is the glyphs' coverage: a new colour or a fade is painted from it.
    const auto before = rt::render_detail::textImageStats().misses;
    scene.plain->color = 0x00A000;
    scene.plain->alpha = 0.3;
    auto cached = scene.shot();
    EXPECT_EQ(rt::render_detail::textImageStats().misses, before);
    rt::render_detail::setTextImagesEnabled(false);
    EXPECT_LE(worstDifference(*scene.shot(), *cached), 1);
}

// Unchanged image and miss counts show that neither label entered the cache. One is oversized
// through its scale, 20 units times 200 giving letters about 4000 pixels high, the other through
// its own font size and length. The final comparison allows no difference, since both shots are
// drawn directly.
TEST_F(TextImagesTest, HugeScalesAndImagesAreDrawnDirectly) {
    const auto before = rt::render_detail::textImageStats();
    rt::Runtime rt{{200, 200, 1}};
    auto zoomed = label(rt.stage(), "Zoom", 0, 0, 20);
    zoomed->scaleX = zoomed->scaleY = 200;
    label(rt.stage(), std::string(400, 'W'), 0, 0, 400);
    auto shot = rt::renderStage(rt.stage(), 200, 200);
    const auto stats = rt::render_detail::textImageStats();
    EXPECT_EQ(stats.images, before.images);
    EXPECT_EQ(stats.misses, before.misses);
    rt::render_detail::setTextImagesEnabled(false);
    EXPECT_EQ(worstDifference(*shot, *rt::renderStage(rt.stage(), 200, 200)), 0);
}

TEST_F(TextImagesTest, TotalPixelsStayBoundedDroppingTheOldestFirst) {
    const auto start = rt::render_detail::textImageStats();
    rt::Runtime rt{{64, 64, 1}};
    auto t = label(rt.stage(), "", 0, 0, 120);
    long most = 0;
    for (int i = 0; i < 400; ++i) {
        t->text = "Order number " + std::to_string(i);
        rt::renderStage(rt.stage(), 64, 64);
        // Sampled after every render, so going over the limit midway fails the test even if the
        // total has shrunk again by the end.
        most = std::max(most, rt::render_detail::textImageStats().pixels);
    }
    const auto full = rt::render_detail::textImageStats();
    // Each number makes a different text, so all 400 renders miss.
    EXPECT_EQ(full.misses, start.misses + 400);
    EXPECT_LT(full.images, 400) << "old images were dropped";
    EXPECT_LE(most, rt::render_detail::kMaxCachedTextPixels);
    // The newest is still there, the oldest is not.
    rt::renderStage(rt.stage(), 64, 64);
    // The label still reads "Order number 399", so drawing it again must hit. This comes before
    // number 0 is drawn, because that adds a miss and a new image.
    EXPECT_EQ(rt::render_detail::textImageStats().misses, full.misses);
    t->text = "Order number 0";
    rt::renderStage(rt.stage(), 64, 64);
    EXPECT_EQ(rt::render_detail::textImageStats().misses, full.misses + 1);
}

// Labels without ink keep no image but their key: each entry is charged for its key, so long
// blank labels cannot grow the cache past its cap.
TEST_F(TextImagesTest, BlankLabelsAreChargedForTheirKeys) {
    rt::Runtime rt{{64, 64, 1}};
    auto t = label(rt.stage(), "", 0, 0, 20);
    constexpr long kBlanks = 3000, kShortest = 3000;
    for (long i = 0; i < kBlanks; ++i) {
        t->text.assign(kShortest + i, ' ');
        rt::renderStage(rt.stage(), 64, 64);
    }
    const auto stats = rt::render_detail::textImageStats();
    EXPECT_LE(stats.pixels, rt::render_detail::kMaxCachedTextPixels);
    // Every key holds at least kShortest bytes, twice (the entry's and the index's).
    EXPECT_LE(stats.images * 2 * kShortest, rt::render_detail::kMaxCachedTextPixels) << stats.images << " entries";
}

// Sizes closer than an eighth of a pixel are one size: one layout, one image, the same pixels.
TEST_F(TextImagesTest, FontSizesAreRoundedToAnEighthOfAPixel) {
    rt::Runtime rt{{200, 60, 1}};
    auto t = label(rt.stage(), "Salmon 28", 5, 5, 20);
    auto first = rt::renderStage(rt.stage(), 200, 60);
    const auto made = rt::render_detail::textImageStats();
    const auto bounds = t->getBounds(nullptr);
    for (double size : {20.01, 19.97, 20.0624}) {
        t->fontSize = size;
        auto shot = rt::renderStage(rt.stage(), 200, 60);
        EXPECT_EQ(rt::render_detail::textImageStats().misses, made.misses) << size;
        EXPECT_EQ(worstDifference(*shot, *first), 0) << size;
        EXPECT_EQ(t->getBounds(nullptr), bounds) << size;
    }
    t->fontSize = 20.0626;  // the next eighth
    rt::renderStage(rt.stage(), 200, 60);
    EXPECT_EQ(rt::render_detail::textImageStats().misses, made.misses + 1);
    EXPECT_GT(t->getBounds(nullptr).width, bounds.width);
}

}  // namespace
