// The read-only text area of the privacy panel: plain text, wrapping, clipping, scrolling.
#include <gtest/gtest.h>

#include "platform/text_area.h"
#include "runtime/runtime.h"

namespace {

TEST(TextAreaTest, TextIsKeptAsPlainTextAndBadBytesAreReplaced) {
    // CR LF and a lone CR each become one LF, a leading byte order mark is dropped, and control
    // bytes 1 and 7 vanish while the tab stays. Each bad byte gives its own U+FFFD: FF and C3 give
    // two, and the bracket after C3 survives because it is not a continuation byte.
    const std::pair<std::string, std::string> cases[] = {
        {"<b>bold</b> &lt; <font size='99'>x</font>", "<b>bold</b> &lt; <font size='99'>x</font>"},
        {"a\r\nb\rc\n", "a\nb\nc\n"},
        {"\xEF\xBB\xBFstart", "start"},
        {"ok\xFF\xC3(end", "ok\xEF\xBF\xBD\xEF\xBF\xBD(end"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not UTF-8
        {"tab\there\x01\x07", "tab\there"},
        {"隐私政策", "隐私政策"},
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(platform::TextArea::plainText(raw), shown) << raw;
}

TEST(TextAreaTest, WrapsToItsWidthClipsToItsBoxAndTakesTheFormat) {
    rt::Runtime rt({540, 960});
    auto area = rt::make<platform::TextArea>(400, 300);
    platform::TextFormat f;
    f.size = 40;
    f.font = "Arial";
    f.letterSpacing = 2;
    f.leading = 25;
    area->setTextFormat(f);
    area->setText("hello");
    const rt::TextNode& t = area->textNode();
    EXPECT_DOUBLE_EQ(t.fontSize, 40);
    // rfind from position 0 tests for a prefix, so fallback families may follow Arial.
    EXPECT_EQ(t.fontFamily.rfind("Arial", 0), 0u);
    EXPECT_DOUBLE_EQ(t.letterSpacing, 2);
    EXPECT_DOUBLE_EQ(t.leading, 25);
    EXPECT_DOUBLE_EQ(t.wrapWidth, 400 - 2 * platform::TextArea::kPadding);
    ASSERT_TRUE(area->mask());
    EXPECT_EQ(area->mask()->graphics.bounds(), (rt::Rect{0, 0, 400, 300}));
    EXPECT_DOUBLE_EQ(area->maxScroll(), 0);  // a short text does not scroll
    // The request has no effect: the area stays read-only.
    area->setEditable(true);
    EXPECT_FALSE(area->editable());
    area->setBackgroundSkin(0xFFFFFF);
    EXPECT_TRUE(area->hasBackground());
    area->setBackgroundSkin(std::nullopt);
    EXPECT_FALSE(area->hasBackground());
}

TEST(TextAreaTest, ALongTextScrollsByDragWithinItsLength) {
    rt::Runtime rt({540, 960});
    auto area = rt::make<platform::TextArea>(400, 300);
    rt.stage().addChild(area);
    // The box covers x 50 to 450 and y 100 to 400 on the stage, so the press at (200, 350) lands
    // inside it.
    area->x = 50;
    area->y = 100;
    platform::TextFormat f;
    f.size = 40;
    f.leading = 25;
    area->setTextFormat(f);
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + " of the policy text, long enough to wrap\n";
    area->setText(text);
    double max = area->maxScroll();
    ASSERT_GT(max, 1000);
    // The resting y is read before the drag, so the check below does not depend on the padding.
    double top = area->textNode().y;
    auto& p = rt.pointer();
    p.touchDown(200, 350);
    p.move(200, 250);  // drag up by 100: the text moves up
    EXPECT_DOUBLE_EQ(area->scrollV(), 100);
    EXPECT_DOUBLE_EQ(area->textNode().y, top - 100);
    p.move(200, 450);  // down past the top: stops at the top
    EXPECT_DOUBLE_EQ(area->scrollV(), 0);
    // The drag asks for far more than the text's length, and the offset is held at max.
    p.move(200, -50000);
    EXPECT_DOUBLE_EQ(area->scrollV(), max);
    p.touchUp(200, -50000);
    p.move(200, 800);  // released: no more scrolling
    EXPECT_DOUBLE_EQ(area->scrollV(), max);
    // The area stands at max here, so the shorter text must also bring the offset back into its
    // new range.
    area->setText("short");
    EXPECT_DOUBLE_EQ(area->scrollV(), 0);
}

}  // namespace

namespace {

TEST(TextAreaTest, LeadingAndLetterSpacingWidenTheLayout) {
    rt::Runtime rt({540, 960});
    rt::TextNode plain("one\ntwo\nthree", 40);
    rt::TextNode spaced("one\ntwo\nthree", 40);
    spaced.leading = 25;
    spaced.letterSpacing = 2;
    auto a = plain.selfBounds(), b = spaced.selfBounds();
    ASSERT_TRUE(a && b);
    // Leading counts between lines and not after the last: 2 * 25 = 50, where three leadings would
    // give 75.
    EXPECT_NEAR(b->height - a->height, 50, 1);  // two gaps between three lines
    EXPECT_GT(b->width, a->width);
}

}  // namespace
