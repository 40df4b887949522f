// The slicing, sauce and garnish pages of levels 02 to 05, played through the pointer on a
// level root of their level (the other frames hold empty clips).
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/common/garnish_page.h"
#include "levels/common/plate_parts.h"
#include "levels/common/sauce_page.h"
#include "levels/common/three_zone_place_and_slice_page.h"
#include "levels/common/wrapper_slicing_page.h"
#include "page_test_support.h"

namespace pages_test {
namespace {

using levels::SaucePage;
using levels::first::GarnishPage;
using levels::first::ThreeZonePlaceAndSlicePage;
using levels::first::WrapperSlicingPage;

// Starts a level on frame 1, lets the test set the root's data, then shows `frame`.
void startOn(World& w, const std::string& module, int frame, levels::PageFactory f,
             const std::function<void(levels::LevelRoot&)>& data = {}) {
    w.start(World::rootWith(module, frame, std::move(f)));
    if (data) data(*w.root);
    w.root->gotoAndStop(frame);
    w.rt.step();
}

rt::Point zoneCentre(World& w, const std::string& zone) {
    auto* holder = w.child<rt::Container>("hit_mc1");
    EXPECT_TRUE(holder);
    rt::Node* z = holder ? holder->getChildByName(zone) : nullptr;
    EXPECT_TRUE(z) << zone;
    return z ? World::centre(*z) : rt::Point{};
}

// A stroke from one zone through the others to the last.
void strokeThrough(World& w, const std::vector<std::string>& zones) {
    rt::Point a = zoneCentre(w, zones.front());
    w.press(a);
    w.rt.step();
    for (const auto& z : zones) {
        w.moveTo(zoneCentre(w, z));
        w.rt.step();
    }
    w.release(zoneCentre(w, zones.back()));
    w.rt.step();
}

int knifeCuts(World& w) { return w.traced("CutSound2 "); }

// ---------------------------------------------------------------- level 04 slicing

TEST(WrapperSlicing, Level04CutsTheChosenWrapperIntoSevenSlices) {
    World w;
    startOn(w, "04", 4, levels::first::makeWrapperSlicingPage, [](levels::LevelRoot& r) { r.piNum = 3; });
    auto* page = w.page<WrapperSlicingPage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(w.child<rt::Clip>("sushi")->currentFrame(), 3);
    EXPECT_EQ(w.child<rt::Clip>("ss5")->currentFrame(), 3);
    EXPECT_TRUE(w.child<rt::Container>("ss1")->getChildByName("jiang")->visible);
    EXPECT_FALSE(w.child("hit_mc1")->visible);

    // A stroke while the roll slides in counts; its zones may be touched in two strokes.
    strokeThrough(w, {"hit1"});
    EXPECT_EQ(w.frame(), 1);
    w.moveTo(zoneCentre(w, "hit2"));  // a press and release without a move touches nothing
    w.rt.pointer().down();
    w.rt.pointer().up();
    w.rt.step();
    EXPECT_EQ(w.frame(), 1);
    strokeThrough(w, {"hit2"});
    EXPECT_EQ(w.frame(), 2);
    EXPECT_FALSE(w.child<rt::Container>("ss1")->getChildByName("jiang")->visible);
    EXPECT_TRUE(w.child<rt::Container>("ss2")->getChildByName("jiang")->visible);
    for (int j = 2; j <= 6; ++j) {
        strokeThrough(w, {"hit1", "hit2", "hit1", "hit2"});
        EXPECT_EQ(w.frame(), j + 1);
    }
    EXPECT_EQ(knifeCuts(w), 6);
    for (int k = 1; k <= 7; ++k)
        EXPECT_FALSE(w.child<rt::Container>("ss" + std::to_string(k))->getChildByName("jiang")->visible) << k;
    EXPECT_FALSE(page->strokeArmed());
    // The small sparkle brings frame 8, which moves the root on.
    ASSERT_TRUE(w.untilRootFrame(5, 60));
    EXPECT_EQ(knifeCuts(w), 6);
}

// ---------------------------------------------------------------- level 05 place and slice

TEST(ThreeZonePlaceAndSlice, Level05LiftsAboveFourHundredTwentyThenCutsThreeZonesThreeTimes) {
    World w;
    startOn(w, "05", 2, levels::recipePage("05", "PlaceAndSlicePage"));
    auto* page = w.page<ThreeZonePlaceAndSlicePage>();
    ASSERT_TRUE(page);
    rt::Node* tool = w.child("tool1");
    // A press while it slides in does nothing.
    w.steps(5);
    w.drag(World::centre(*tool), w.at(0, -300));
    EXPECT_EQ(w.frame(), 1);
    ASSERT_TRUE(w.untilFrame(2, 60));
    EXPECT_DOUBLE_EQ(page->tool1_x, ThreeZonePlaceAndSlicePage::kPlacedX);
    EXPECT_TRUE(w.child("tip_drag")->visible);
    EXPECT_EQ(w.child<rt::Clip>("tip_drag")->currentFrame(), 2);
    // Strokes before the item is placed cut nothing.
    // Released with its y exactly 420: back home, the hint stays hidden.
    rt::Point grab = World::centre(*tool);
    double dy = 420 - tool->y;
    w.drag(grab, {grab.x, grab.y + dy});
    EXPECT_EQ(w.frame(), 2);
    EXPECT_DOUBLE_EQ(tool->x, page->tool1_x);
    EXPECT_DOUBLE_EQ(tool->y, page->tool1_y);
    EXPECT_FALSE(w.child("tip_drag")->visible);
    w.drag(grab, {grab.x, grab.y + dy - 1});
    ASSERT_EQ(w.frame(), 3);
    EXPECT_TRUE(page->strokeArmed());

    // Two of three zones do not cut; the third in a later stroke does.
    strokeThrough(w, {"hit1", "hit2"});
    EXPECT_EQ(w.frame(), 3);
    strokeThrough(w, {"hit3"});
    EXPECT_EQ(w.frame(), 4);
    EXPECT_FALSE(page->hbFlag1_1 || page->hbFlag1_2 || page->hbFlag1_3);
    strokeThrough(w, {"hit1", "hit2", "hit3"});
    strokeThrough(w, {"hit1", "hit2", "hit3"});
    EXPECT_EQ(w.frame(), 6);
    EXPECT_EQ(knifeCuts(w), 3);
    EXPECT_FALSE(page->strokeArmed());
    EXPECT_TRUE(w.child<rt::Clip>("shan")->isPlaying());
    ASSERT_TRUE(w.untilRootFrame(3, 60));
}

// ---------------------------------------------------------------- sauce pages

struct SauceCase {
    const char* module;
    const levels::SaucePageSettings* settings;
    int frame;  // the page's frame on its level root
    int pieces;
    double park, back;
    bool sends;  // hands the sushi over (04, 05), or moves the root on (03)
};

void PrintTo(const SauceCase& c, std::ostream* os) { *os << "level " << c.module; }

class ChosenLookSauce : public ::testing::TestWithParam<SauceCase> {};

TEST_P(ChosenLookSauce, EveryPieceSaucedBeforeOkThenTheLastSauceCounts) {
    const SauceCase c = GetParam();
    World w;
    const int frame = c.frame;
    const levels::SaucePageSettings* settings = c.settings;
    startOn(
        w, c.module, frame, [settings] { return levels::makeSaucePage(*settings); },
        [](levels::LevelRoot& r) {
            r.piArr = game::makeList({4, 2, 6});
            r.piNum = 5;
        });
    auto* page = w.page<SaucePage>();
    ASSERT_TRUE(page);
    EXPECT_STREQ(page->className(), "SaucePage");
    rt::Node* ok = w.child("okBtn");
    EXPECT_DOUBLE_EQ(ok->y, c.park);
    auto* group = w.child<rt::Container>("sushi");
    auto piece = [&](int k) { return dynamic_cast<rt::Clip*>(group->getChildByName("ss" + std::to_string(k))); };
    // Looks: level 03 the piece's own frame, level 05 its topping layer, level 04 the wrapper.
    if (c.settings == &levels::kSaucePage03) { EXPECT_EQ(piece(1)->currentFrame(), 4); }
    if (c.settings == &levels::kSaucePage05) { EXPECT_EQ(piece(3)->child<rt::Clip>("cai")->currentFrame(), 6); }
    if (c.settings == &levels::kSaucePage04) { EXPECT_EQ(piece(7)->currentFrame(), 5); }
    w.steps(35);  // the plate has slid in

    // A tap on a piece before a bottle is picked does nothing and is silent.
    w.tap(World::centre(*piece(1)));
    EXPECT_EQ(w.traced("ClickSound "), 0);
    EXPECT_FALSE(piece(1)->getChildByName("jiang")->visible);

    auto* ping = w.child<rt::Container>("ping");
    w.tap(World::centre(*ping->getChildByName("p1")));
    EXPECT_EQ(page->num, 1u);
    EXPECT_FALSE(ping->getChildByName("p1")->visible);
    const int rootClicks = w.traced("ClickSound ");  // the bottles stand below the click line
    double below = -1e9;                             // the plate below the pieces: nothing, no sound
    for (int k = 1; k <= c.pieces; ++k) below = std::max(below, piece(k)->getBounds(page).bottom());
    w.tap(w.at(0, below + 12));
    EXPECT_EQ(w.traced("ClickSound "), rootClicks);
    for (int k = 1; k < c.pieces; ++k) w.tap(World::centre(*piece(k)));
    w.tap(World::centre(*piece(1)));  // sauced again: OK still parked
    w.steps(40);
    EXPECT_DOUBLE_EQ(ok->y, c.park);
    w.tap(World::centre(*ping->getChildByName("p3")));
    EXPECT_TRUE(ping->getChildByName("p1")->visible);
    EXPECT_FALSE(ping->getChildByName("p3")->visible);
    EXPECT_EQ(w.child<rt::Clip>("jiang")->currentFrame(), 3);
    w.tap(World::centre(*piece(c.pieces)));
    w.tap(World::centre(*piece(1)));
    EXPECT_EQ(w.traced("ClickSound ") - rootClicks, c.pieces + 2 + 1);  // page taps, plus the p3 press's root click
    w.steps(40);
    EXPECT_DOUBLE_EQ(ok->y, levels::kOkShowY);
    EXPECT_EQ((*w.root->jiangNumArray)[0], 3);
    EXPECT_EQ((*w.root->jiangNumArray)[1 % c.pieces], c.pieces > 2 ? 1 : 3);
    EXPECT_EQ((*w.root->jiangNumArray)[static_cast<size_t>(c.pieces - 1)], 3);

    // OK: a click, the button back at -1350; bottles and pieces no longer answer.
    int before = w.traced("ClickSound ");
    w.tap(World::centre(*ok));
    EXPECT_EQ(w.traced("ClickSound "), before + 1);
    w.tap(World::centre(*ping->getChildByName("p2")));
    EXPECT_EQ(page->num, 3u);
    w.tap(World::centre(*piece(2)));
    if (c.settings == &levels::kSaucePage05) {
        w.tap(World::centre(*ok));  // still listening: a second click, the sparkle restarted
        EXPECT_EQ(w.traced("ClickSound "), before + 2 + 1);
    }
    // Back at its parking height before the page goes (level 03's moves the root on).
    ASSERT_TRUE(w.until([&] { return !rt::tweens().isTweening(*ok); }, 40));
    EXPECT_DOUBLE_EQ(ok->y, c.back);
    w.steps(15);
    if (c.sends) {
        EXPECT_EQ(w.host->received, 1);
        EXPECT_EQ(w.host->jiang->size(), static_cast<size_t>(c.pieces));
        for (int v : *w.host->jiang) EXPECT_GE(v, 1);
    } else {
        EXPECT_EQ(w.host->received, 0);
        EXPECT_EQ(w.root->currentFrame(), frame + 1);
    }
    w.steps(60);
    EXPECT_LE(w.host->received, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChosenLookSauce,
                         ::testing::Values(SauceCase{"03", &levels::kSaucePage03, 4, 3, -1350, -1350, false},
                                           SauceCase{"04", &levels::kSaucePage04, 5, 7, -1400, -1350, true},
                                           SauceCase{"05", &levels::kSaucePage05, 4, 3, -1350, -1350, true}),
                         [](const auto& info) { return std::string("L") + info.param.module; });

// ---------------------------------------------------------------- level 02 single sauce

TEST(SingleSauce, TheRollTakesTheLastSauceAndTheLevelSendsOneEntry) {
    World w;
    startOn(w, "02", 4, [] { return levels::makeSaucePage(levels::kSaucePage02); });
    auto* page = w.page<SaucePage>();
    ASSERT_TRUE(page);
    EXPECT_STREQ(page->className(), "SingleSaucePage");  // the page's name on the level table
    rt::Node* roll = w.child("sushi");
    rt::Node* ok = w.child("okBtn");
    EXPECT_TRUE(w.child("hand1")->visible);
    EXPECT_FALSE(w.child("hand2")->visible);
    w.steps(35);
    w.tap(World::centre(*roll));
    EXPECT_EQ(w.traced("ClickSound "), 0);
    auto* ping = w.child<rt::Container>("ping");
    w.tap(World::centre(*ping->getChildByName("p2")));
    EXPECT_FALSE(w.child("hand1")->visible);
    EXPECT_TRUE(w.child("hand2")->visible);
    w.tap(World::centre(*roll));
    EXPECT_FALSE(w.child("hand2")->visible);
    auto* layer = dynamic_cast<rt::Container*>(roll)->child<rt::Clip>("jiang");
    EXPECT_EQ(layer->currentFrame(), 3);
    EXPECT_EQ(w.root->jiangNum, 2u);
    // Another bottle shows hand2 again; a tap on the sauce already drawn counts.
    w.tap(World::centre(*ping->getChildByName("p3")));
    EXPECT_TRUE(w.child("hand2")->visible);
    w.tap(World::centre(*layer));
    EXPECT_EQ(layer->currentFrame(), 4);
    EXPECT_EQ(w.root->jiangNum, 3u);
    w.steps(40);
    EXPECT_DOUBLE_EQ(ok->y, levels::kOkShowY);
    // The OK tap is silent; a second press restarts the sparkle; one hand-over.
    int clicks = w.traced("ClickSound ");
    w.tap(World::centre(*ok));
    EXPECT_EQ(w.traced("ClickSound "), clicks);
    w.steps(10);
    w.tap(World::centre(*ok));
    w.tap(World::centre(*roll));
    EXPECT_EQ(layer->currentFrame(), 4);
    EXPECT_TRUE(w.child("jiang")->visible);
    w.steps(30);
    EXPECT_EQ(w.host->received, 0);  // the restarted sparkle has not reached its frame 35 yet
    w.steps(10);
    ASSERT_EQ(w.host->received, 1);
    EXPECT_EQ(*w.host->jiang, std::vector<int>{3});
    EXPECT_EQ(*w.host->pi, std::vector<int>{1});
    EXPECT_EQ(w.host->leavesType, 1u);
    w.steps(60);
    EXPECT_EQ(w.host->received, 1);
}

// ---------------------------------------------------------------- level 03 garnish

TEST(Garnish, TapsStepThroughTheLooksAndOkWritesTheOneShown) {
    World w;
    startOn(w, "03", 5, levels::first::makeGarnishPage, [](levels::LevelRoot& r) {
        r.piArr = game::makeList({7, 1, 3});
        r.jiangNumArray = game::makeList({2, 3, 1});
    });
    ASSERT_TRUE(w.page<GarnishPage>());
    auto* group = w.child<rt::Container>("sushi");
    auto* p1 = group->child<rt::Clip>("ss1");
    EXPECT_EQ(p1->currentFrame(), 7);
    EXPECT_EQ(p1->child<rt::Clip>("jiang")->currentFrame(), 2);
    EXPECT_TRUE(p1->getChildByName("jiang")->visible);
    auto* leaves = w.child<rt::Clip>("leaves");
    rt::Node* ok = w.child("okBtn");
    EXPECT_DOUBLE_EQ(leaves->alpha, 0);
    EXPECT_FALSE(w.child("handView")->visible);
    // A tap while the garnish still fades in already changes its look and brings OK in.
    w.steps(40);
    w.tap(World::centre(*leaves));
    EXPECT_EQ(leaves->currentFrame(), 2);
    ASSERT_TRUE(w.until([&] { return leaves->alpha == 1 && !rt::tweens().isTweening(*leaves); }, 60));
    w.steps(1);
    EXPECT_TRUE(w.child("handView")->visible);
    // F taps from there wrap to frame 2 again: 2 -> 3 -> 4 -> 1 -> 2; OK writes the look shown.
    for (int i = 0; i < levels::first::kGarnishLooks - 1; ++i) w.tap(World::centre(*leaves));
    EXPECT_EQ(leaves->currentFrame(), 1);
    EXPECT_TRUE(w.child("handView")->visible) << "the garnish still answers: its hand stays";
    w.steps(35);
    EXPECT_DOUBLE_EQ(ok->y, levels::kOkShowY);
    w.tap(World::centre(*ok));
    EXPECT_EQ(w.root->leavesType, 1u);
    EXPECT_FALSE(w.child("handView")->visible);
    w.tap(World::centre(*leaves));
    EXPECT_EQ(leaves->currentFrame(), 1);
    w.steps(40);
    ASSERT_EQ(w.host->received, 1);
    EXPECT_EQ(*w.host->jiang, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(*w.host->pi, (std::vector<int>{7, 1, 3}));
    EXPECT_EQ(w.host->leavesType, 1u);
}

}  // namespace
}  // namespace pages_test
