// Where aligned text is drawn: a centred line without a wrap width is centred on its origin,
// a right-aligned one ends there, a left-aligned one starts there; the bounds and the hit area
// follow the drawn ink; with a wrap width the lines align in the box from the origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/bitmap.h"
#include "runtime/node.h"
#include "runtime/runtime.h"

namespace text_align_test {

using Align = rt::TextNode::Align;

constexpr int kW = 600, kH = 80;
constexpr double kOriginX = 300;

struct Ink {
    int left = -1, right = -1;
};

// The columns that hold ink when the text is drawn with its origin at (kOriginX, 10).
Ink inkOf(const rt::TextNode& t) {
    rt::BitmapData img(kW, kH, true, 0x00FFFFFF);
    img.draw(t, rt::Matrix::translation(kOriginX, 10));
    Ink ink;
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y)
            if ((img.getPixel32(x, y) >> 24) > 128) {
                if (ink.left < 0) ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

struct Case {
    const char* text;
    Align align;
    const char* name;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TextAlign : public ::testing::TestWithParam<Case> {
protected:
    rt::Runtime rt_;
};

TEST_P(TextAlign, OneLineStandsOnItsOriginAsAligned) {
    const Case c = GetParam();
    rt::TextNode t(c.text, 40, 0x000000);
    t.align = c.align;
    Ink ink = inkOf(t);
    ASSERT_GE(ink.left, 0) << "nothing drawn";
    const double width = ink.right - ink.left;
    ASSERT_GT(width, 40);
    switch (c.align) {
        case Align::Left: EXPECT_NEAR(ink.left, kOriginX, 6); break;
        case Align::Center: EXPECT_NEAR((ink.left + ink.right) / 2.0, kOriginX, 3); break;
        case Align::Right: EXPECT_NEAR(ink.right, kOriginX, 6); break;
    }
    // Bounds and hit area are where the text is drawn.
    auto b = t.selfBounds();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->x + kOriginX, ink.left, 6);
    EXPECT_NEAR(b->right() + kOriginX, ink.right, 6);
    rt::Point mid{(ink.left + ink.right) / 2.0 - kOriginX, b->y + b->height / 2};
    EXPECT_TRUE(t.hitSelf(mid));
    EXPECT_FALSE(t.hitSelf({b->right() + 4, mid.y}));
    EXPECT_FALSE(t.hitSelf({b->x - 4, mid.y}));
}

INSTANTIATE_TEST_SUITE_P(Lines, TextAlign,
                         ::testing::Values(Case{"Catch 1", Align::Center, "CentredLabel"},
                                           Case{"OK", Align::Center, "CentredShortLabel"},
                                           Case{"选择酱汁", Align::Center, "CentredChineseLabel"},
                                           Case{"Catch 1", Align::Right, "RightAligned"},
                                           Case{"Catch 1", Align::Left, "LeftAligned"}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(TextAlignLines, SeveralLinesWithoutAWrapWidthCentreOnTheOrigin) {
    rt::Runtime rt;
    rt::TextNode t("a long first line\nshort", 30, 0x000000);
    t.align = Align::Center;
    Ink ink = inkOf(t);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, kOriginX, 3);
}

TEST(TextAlignLines, AWrapWidthAlignsLinesInTheBoxFromTheOrigin) {
    rt::Runtime rt;
    rt::TextNode t("Sushi", 40, 0x000000);
    t.align = Align::Center;
    t.wrapWidth = 400;
    Ink ink = inkOf(t);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, kOriginX + 200, 3);
}

}  // namespace text_align_test
