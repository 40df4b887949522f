// The painted rice on screen, on level 01's spread rice page (the shared rice spread clip with
// level 01's sheet): it shows only on the nori, under the salmon, and only where the measured
// line lies; it looks like rice (grains on a warm off-white), and once the sheet is covered the
// page shows it spread with the salmon on it and no cue.
#include <gtest/gtest.h>

#include <set>

#include "kit/gesture_cue.h"
#include "level01_test_support.h"
#include "levels/assembly/rice_spread_clip.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"

namespace level01_test {
namespace {

constexpr int kW = 1080, kH = 1920;

std::shared_ptr<rt::BitmapData> render(World& w) { return rt::renderStage(w.rt.stage(), kW, kH); }

// Paints rows from y0 to y1 (stage), each from far left to far right of the box, with time
// between the moves so that scans come as they do for a player; until the page leaves the
// painting.
void paintRows(World& w, const rt::Rect& box, double y0, double y1) {
    for (double y = y0; y <= y1 && w.frame() == 15; y += 40) {
        w.move({box.left() - 150, y});
        if (w.frame() == 15) w.rt.run(3);
        if (w.frame() != 15) return;
        w.move({box.right() + 150, y});
        if (w.frame() == 15) w.rt.run(3);
    }
}

bool shownOnStage(const rt::Node& n) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (!p->visible) return false;
    return n.onStage();
}

int visibleCues(rt::Node& n) {
    int count = 0;
    if (auto* cue = dynamic_cast<kit::GestureCue*>(&n); cue && shownOnStage(*cue)) ++count;
    if (auto* c = dynamic_cast<rt::Container*>(&n))
        for (const rt::NodePtr& child : c->children()) count += visibleCues(*child);
    return count;
}

uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

TEST(RicePaint, OnTheSheetUnderTheFillingWithinTheMeasuredLineAndLooksLikeRice) {
    World w;
    w.start();
    w.root->gameMc()->gotoAndStop(6);
    w.rt.step();
    w.page()->gotoAndStop(15);
    w.rt.step();
    auto* clip = w.child<levels::RiceSpreadClip>("p");
    ASSERT_TRUE(clip);
    const rt::NodePtr keep = clip->ptr();
    auto* holder = clip->child<rt::Container>("mo2_mc");
    rt::Node* layer = holder->getChildByName("draw_mc");
    rt::Node* filling = clip->getChildByName("filling");
    ASSERT_TRUE(layer && filling);
    const rt::Rect sheet = holder->getChildByName("match_mc")->getBounds(nullptr);
    const rt::Rect salmon = filling->getBounds(nullptr);
    // The first press hides the hint hand. Looked at: the mat and round it (elsewhere the
    // level's own decorations move), but not the page's twinkling decoration.
    const rt::Rect mat = w.child("mat")->getBounds(nullptr);
    w.tap(sheet.center());
    w.rt.step();
    ASSERT_FALSE(clip->getChildByName("hand")->visible);
    const rt::Rect twinkle = w.child("deco")->getBounds(nullptr);
    const auto before = render(w);

    // The upper half of the sheet, and far past its sides and top onto the mat; then once along
    // the salmon.
    paintRows(w, sheet, sheet.top() - 100, sheet.center().y);
    w.move({sheet.left() - 150, salmon.center().y});
    w.rt.run(3);
    w.move({sheet.right() + 150, salmon.center().y});
    w.rt.run(3);
    ASSERT_EQ(w.frame(), 15);
    ASSERT_GT(clip->lastCoverage(), 0.3);
    const auto after = render(w);
    rt::BitmapData measured(kW, kH, true, 0x00FFFFFF);
    measured.draw(*layer, layer->concatenatedMatrix());

    long changed = 0, white = 0, warm = 0;
    std::set<uint32_t> colours;
    const rt::Rect onSalmon{salmon.x + 24, salmon.y + 6, salmon.width - 48, salmon.height - 12};
    for (int y = static_cast<int>(mat.top()) - 40; y < mat.bottom() + 40; y += 2)
        for (int x = static_cast<int>(mat.left()) - 40; x < mat.right() + 40; x += 2) {
            const uint32_t a = before->getPixel32(x, y), b = after->getPixel32(x, y);
            if (a == b) continue;
            const rt::Point p{x + 0.5, y + 0.5};
            if (twinkle.contains(p)) continue;
            ++changed;
            const std::string at = std::to_string(x) + "," + std::to_string(y);
            ASSERT_TRUE(sheet.contains(p)) << "rice off the sheet at " << at;
            ASSERT_FALSE(onSalmon.contains(p)) << "rice over the salmon at " << at;
            ASSERT_GT(measured.getPixel32(x, y) >> 24, 0u) << "rice shown where the measured line is not, at " << at;
            const uint32_t c = rgb(b);
            colours.insert(c);
            if (c == 0xFFFFFF) ++white;
            if (static_cast<int>((c >> 16) & 0xFF) - static_cast<int>(c & 0xFF) >= 12) ++warm;
        }
    ASSERT_GT(changed, 5000);
    EXPECT_GT(colours.size(), 20u) << "grains, not a flat fill";
    EXPECT_LT(white, changed / 4) << "a warm off-white, not pure white";
    EXPECT_GT(warm, changed / 2);

    // The rest of the sheet: the step ends, and the page shows the spread sheet with the
    // salmon on it and no cue.
    paintRows(w, sheet, sheet.center().y - 20, sheet.bottom() + 40);
    if (w.frame() == 15) {
        w.rt.run(25);
        w.move(sheet.center());
    }
    ASSERT_EQ(w.frame(), 16);
    EXPECT_EQ(visibleCues(*w.page()), 0);
    const auto done = render(w);
    const uint32_t rice = rgb(done->getPixel32(static_cast<int>(sheet.center().x), static_cast<int>(sheet.top() + 40)));
    EXPECT_GT((rice >> 8) & 0xFF, 0xD0u) << std::hex << rice << ": rice, not the bare nori";
    const int sx = static_cast<int>(salmon.center().x), sy = static_cast<int>(salmon.center().y);
    EXPECT_EQ(rgb(done->getPixel32(sx, sy)), rgb(before->getPixel32(sx, sy))) << "the salmon lies on the rice";
}

}  // namespace
}  // namespace level01_test
