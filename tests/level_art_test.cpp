// What the make pages of levels 02 ... 11 draw, checked on rendered pixels: rice keeps its
// colour however it is seasoned, sauce layers and strewn seeds read against what lies under
// them, the pages stand on a wooden worktop, the choices on the strips are named, the cut
// ingredients carry their names outside what is cut, and every OK button is the same one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/language.h"
#include "kit/look_table.h"
#include "levels/common/food_art.h"
#include "levels/common/rice_mixing_page.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/recipes/recipes.h"
#include "page_test_support.h"
#include "runtime/bitmap.h"

namespace level_art_test {

using pages_test::World;

// ---------------------------------------------------------------- colour helpers

struct Rgb {
    double r, g, b;
};
Rgb rgbOf(uint32_t argb) { return {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF)}; }
double luminance(uint32_t argb) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const Rgb c = rgbOf(argb);
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A node's subtree drawn with its origin at the middle of a size x size image.
struct Picture {
    static constexpr int kSize = 800;
    rt::BitmapData img{kSize, kSize, true, 0x00000000};
    explicit Picture(const rt::Node& n) { img.draw(n, rt::Matrix::translation(kSize / 2.0, kSize / 2.0)); }
    explicit Picture(const rt::Graphics& g) {
        auto n = rt::make<rt::Node>();
        n->graphics = g;
        img.draw(*n, rt::Matrix::translation(kSize / 2.0, kSize / 2.0));
    }
    uint32_t at(double x, double y) const {
        return img.getPixel32(static_cast<int>(kSize / 2.0 + x), static_cast<int>(kSize / 2.0 + y));
    }
};

// The texts of every label under a node.
void textsUnder(const rt::Node& n, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<const rt::TextNode*>(&n)) out.push_back(t->text);
    if (auto* c = dynamic_cast<const rt::Container*>(&n))
        for (const auto& ch : c->children()) textsUnder(*ch, out);
}
std::vector<std::string> textsUnder(const rt::Node& n) {
    std::vector<std::string> out;
    textsUnder(n, out);
    return out;
}

// ---------------------------------------------------------------- rice stays rice-coloured

// The mean colour of the bowl's contents over the middle of the rice.
Rgb riceColour(const rt::Node& contents) {
    Picture p(contents);
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = -110; y <= 110; y += 6)
        for (int x = -110; x <= 110; x += 6) {
            if (x * x + y * y > 110 * 110) continue;
            const uint32_t c = p.at(x, y);
            if ((c >> 24) < 250) continue;
            const Rgb v = rgbOf(c);
            sum = {sum.r + v.r, sum.g + v.g, sum.b + v.b};
            ++n;
        }
    EXPECT_GT(n, 200) << "the rice covers the middle of the bowl";
    return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{0, 0, 0};
}

// Cooked rice: light, a warm white: neither bluish nor yellowed, whatever seasons it.
void expectRiceColoured(const rt::Node& contents, const std::string& when) {
    const Rgb c = riceColour(contents);
    EXPECT_GE((c.r + c.g + c.b) / 3, 0xE0) << when << ": rgb " << c.r << " " << c.g << " " << c.b;
    EXPECT_GE(c.r, c.b - 2) << when << ": bluish, rgb " << c.r << " " << c.g << " " << c.b;
    EXPECT_LE(c.r - c.b, 0x18) << when << ": yellowed, rgb " << c.r << " " << c.g << " " << c.b;
}

struct RiceCase {
    const char* module;
    std::vector<std::string> containers;  // in the order they come
    int firstDragFrame, framesPerContainer, stirFrameBefore;
};

void PrintTo(const RiceCase& c, std::ostream* os) { *os << "level " << c.module; }

class RiceColour : public ::testing::TestWithParam<RiceCase> {};

TEST_P(RiceColour, RiceStaysRiceColouredAfterEveryPourAndWhileStirred) {
    const RiceCase& c = GetParam();
    World w;
    w.start(World::rootWith(c.module, 1, levels::recipePage(c.module, "RiceMixingPage")));
    for (size_t k = 0; k < c.containers.size(); ++k) {
        const int drag = c.firstDragFrame + static_cast<int>(k) * c.framesPerContainer;
        ASSERT_TRUE(w.untilFrame(drag, 400)) << c.containers[k];
        w.drag(w.centre(c.containers[k]), w.centre("wan"));
        ASSERT_TRUE(w.untilFrame(drag + 2, 400)) << "the pour of " << c.containers[k] << " ends";
        expectRiceColoured(*w.child("rice"), std::string(c.module) + " after " + c.containers[k]);
    }
    ASSERT_TRUE(w.untilFrame(c.stirFrameBefore, 400));
    w.tap(w.centre("tool5"));
    for (int i = 0; i < 360; ++i) w.moveTo(w.at(i % 2 ? 60 : -60, -300));
    w.steps(1);
    expectRiceColoured(*w.child("rice"), std::string(c.module) + " stirred");
}

INSTANTIATE_TEST_SUITE_P(Levels, RiceColour,
                         ::testing::Values(RiceCase{"02", {"tool1", "tool2", "tool3", "tool4"}, 2, 4, 18},
                                           RiceCase{"08", {"tool1", "tool2", "tool3", "tool6", "tool4"}, 2, 4, 22}),
                         [](const auto& info) { return std::string("Level") + info.param.module; });

// ---------------------------------------------------------------- what lies on what reads

// Every sauce on every topping: somewhere across the sauce's edge a pixel stands out from the
// topping by 3:1 or more, so a red sauce on a red topping still shows where it lies.
TEST(SauceLayer, ReadsOnEveryTopping) {
    for (int t = 1; t <= kit::kToppingLooks; ++t) {
        for (int s = 1; s <= kit::kSauceLooks; ++s) {
            rt::Graphics g;
            kit::drawTopping(g, t, 200, 80);
            kit::drawSauce(g, s, 80, 24);
            Picture p(g);
            const uint32_t topping = p.at(0, 32);
            double best = 0;
            for (int y = 6; y <= 22; ++y) best = std::max(best, contrast(p.at(0, y), topping));
            EXPECT_GE(best, 3.0) << "sauce " << s << " on topping " << t;
        }
    }
}

// Seeds and flakes strewn over rice show: each leaves pixels that stand out from the rice
// by 3:1 or more.
TEST(StrewnBits, ReadOnRice) {
    const std::vector<std::pair<const char*, std::function<void(rt::Graphics&)>>> bits = {
        {"sesame", [](rt::Graphics& g) { levels::art::sesameSeeds(g, 300, 300, 20); }},
        {"nori flakes", [](rt::Graphics& g) { levels::art::noriFlakes(g, 300, 300, 20); }},
        {"mushroom", [](rt::Graphics& g) { levels::art::mushroomBits(g, 300, 300, 20); }},
    };
    for (const auto& [name, draw] : bits) {
        rt::Graphics g;
        g.beginFill(levels::art::kRiceColour);
        g.drawRect(-200, -200, 400, 400);
        g.endFill();
        draw(g);
        Picture p(g);
        int standing = 0;
        for (int y = -160; y <= 160; y += 2)
            for (int x = -160; x <= 160; x += 2)
                if (contrast(p.at(x, y), 0xFF000000 | levels::art::kRiceColour) >= 3.0) ++standing;
        EXPECT_GE(standing, 20 * 8) << name << ": about eight sampled pixels a bit at least";
    }
}

// ---------------------------------------------------------------- the worktop

// The pages stand on wood: the level root draws planks of several shades under the work
// area, in plain rectangles only (so that a changed area cuts it anywhere, exactly).
TEST(Worktop, TheLevelRootDrawsWoodInPlainRectangles) {
    World w;
    w.start(World::rootWith("02", 1, [] { return rt::make<rt::Clip>(); }));
    const rt::Graphics& g = w.root->graphics;
    EXPECT_TRUE(g.onlyPlainRects());
    auto n = rt::make<rt::Node>();
    n->graphics = g;
    rt::BitmapData img(1080, 1920, true, 0);
    img.draw(*n);
    std::set<uint32_t> shades;
    double lum = 0;
    int samples = 0;
    for (int y = 400; y < 1900; y += 7)
        for (int x = 3; x < 1080; x += 11) {
            const uint32_t c = img.getPixel32(x, y);
            shades.insert(c);
            lum += luminance(c);
            ++samples;
        }
    EXPECT_GE(shades.size(), 5u) << "grain and planks, not a flat field";
    lum /= samples;
    EXPECT_GT(lum, 0.55) << "pale enough for the red of a cue";
    EXPECT_LT(lum, 0.75) << "a wood tone, not white";
}

// ---------------------------------------------------------------- named choices

struct StripCase {
    const char* module;
    const char* page;
    int rootFrame, pageFrame;
    std::vector<const char*> path;  // from the page to the icons' container
    const char* prefix;
    int count;
    bool wrappers;
};

void PrintTo(const StripCase& c, std::ostream* os) { *os << "level " << c.module << " " << c.page; }

class NamedChoices : public ::testing::TestWithParam<StripCase> {};

TEST_P(NamedChoices, EveryToppingAndWrapperOnAStripIsNamed) {
    const StripCase& c = GetParam();
    World w;
    w.start(World::rootWith(c.module, c.rootFrame, levels::recipePage(c.module, c.page)), false, c.rootFrame);
    ASSERT_TRUE(w.page());
    if (c.pageFrame > 1) {
        w.page()->gotoAndStop(c.pageFrame);
        w.steps(1);
    }
    rt::Node* holder = w.page();
    for (const char* name : c.path) {
        auto* box = dynamic_cast<rt::Container*>(holder);
        holder = box ? box->getChildByName(name) : nullptr;
        ASSERT_TRUE(holder) << name;
    }
    auto* icons = dynamic_cast<rt::Container*>(holder);
    ASSERT_TRUE(icons);
    for (int k = 1; k <= c.count; ++k) {
        rt::Node* icon = icons->getChildByName(c.prefix + std::to_string(k));
        ASSERT_TRUE(icon) << c.prefix << k;
        const std::string name = kit::Language::name(c.wrappers ? kit::wrapperLook(k) : kit::toppingLook(k));
        const auto texts = textsUnder(*icon);
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end())
            << c.module << " " << c.prefix << k << " " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strips, NamedChoices,
    ::testing::Values(StripCase{"03", "ToppingPage", 3, 1, {"tool2", "icons"}, "c", 4, false},
                      StripCase{"05", "ToppingPage", 3, 1, {"tool3", "icons"}, "c", 4, false},
                      StripCase{"04", "WrapperRollPage", 3, 1, {"tool1", "icons"}, "t", kit::kWrapperLooks, true},
                      StripCase{"06", "InsideOutRollPage", 2, 8, {"tool3"}, "z", 3, true},
                      StripCase{"11", "PieceToppingPage", 3, 1, {"tool1", "icons"}, "c", kit::kToppingLooks, false}),
    [](const auto& info) { return std::string("Level") + info.param.module; });

// The ingredients being cut carry their names, and the names are not part of what is cut.
TEST(CutIngredients, AreNamedOutsideThePictureThatIsCut) {
    World w;
    for (int look = 1; look <= levels::art::kIngredientKinds; ++look) {
        auto clip = levels::makeSwipeCutClip(look);
        const std::string name = kit::tr(levels::ingredientLook(look).label);
        const auto all = textsUnder(*clip);
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << "look " << look;
        rt::Node* picture = clip->getChildByName("cai");
        ASSERT_TRUE(picture);
        EXPECT_TRUE(textsUnder(*picture).empty()) << "look " << look << ": the cut picture holds no label";
    }
}

// ---------------------------------------------------------------- one OK button

// Level 06's OK button (shown on its wrapper step) is drawn as every other page's.
TEST(OkButton, LevelSixShowsTheCommonOne) {
    // The pixels of a page's OK button around its origin.
    auto okPixels = [](const char* module, const char* page, int rootFrame, int pageFrame) {
        World w;
        w.start(World::rootWith(module, rootFrame, levels::recipePage(module, page)), false, rootFrame);
        std::vector<uint32_t> px;
        if (!w.page()) return px;
        w.page()->gotoAndStop(pageFrame);
        w.steps(1);
        rt::Node* ok = w.child("okBtn");
        if (!ok) return px;
        Picture p(*ok);
        for (int y = -100; y <= 100; y += 2)
            for (int x = -200; x <= 200; x += 2) px.push_back(p.at(x, y));
        return px;
    };
    const auto six = okPixels("06", "InsideOutRollPage", 2, 9);
    const auto four = okPixels("04", "WrapperRollPage", 3, 2);
    ASSERT_FALSE(six.empty());
    ASSERT_EQ(six.size(), four.size());
    EXPECT_TRUE(six == four);
}

}  // namespace level_art_test
