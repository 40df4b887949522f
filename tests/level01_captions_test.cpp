// Level 01's step captions can be read before every gesture of its whole turn, in both
// languages and on a tall and a square screen: one caption shows, in the device's language,
// and nothing else of the level is drawn in its box (the box looks the same with the rest of
// the level hidden but the page's backdrop).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "kit/language.h"
#include "runtime/bitmap.h"
#include "runtime/renderer.h"
#include "runtime/runtime.h"
#include "tests/step_run.h"

namespace {

bool under(const rt::Node& n, const char* prefix) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (p->name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool shown(const rt::Node& n) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (!p->visible) return false;
    return n.onStage();
}

std::vector<rt::TextNode*> captions(rt::Node& level) {
    std::vector<rt::TextNode*> out;
    steprun::eachShown(level, [&](rt::Node& n) {
        if (auto* t = dynamic_cast<rt::TextNode*>(&n); t && under(n, "instanceTitle")) out.push_back(t);
    });
    return out;
}

// Hides everything of the level that is neither on the way to `keep` nor inside it nor a
// page backdrop; returns what it hid.
void hideAllBut(rt::Node& n, const rt::Node& keep, std::vector<rt::Node*>& hidden) {
    auto* c = dynamic_cast<rt::Container*>(&n);
    if (!c || &n == &keep) return;
    for (size_t i = 0; i < c->numChildren(); ++i) {
        rt::Node* child = c->getChildAt(i);
        if (child->name == "bg" || !child->visible) continue;
        auto* sub = dynamic_cast<rt::Container*>(child);
        if (child == &keep || (sub && sub->contains(&keep))) {
            hideAllBut(*child, keep, hidden);
        } else {
            child->visible = false;
            hidden.push_back(child);
        }
    }
}

// The first pixel (stage coordinates) where the box differs between the two pictures, if any.
std::string firstDifference(const rt::BitmapData& a, const rt::BitmapData& b, const rt::Rect& box) {
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    const int x1 = std::min(a.width(), static_cast<int>(std::ceil(box.x + box.width)));
    const int y1 = std::min(a.height(), static_cast<int>(std::ceil(box.y + box.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) {
                char px[64];
                std::snprintf(px, sizeof px, "%d,%d (%08x, alone %08x)", x, y, a.getPixel32(x, y), b.getPixel32(x, y));
                return px;
            }
    return "";
}

struct Screen {
    const char* language;
    int width, height;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.language << " " << s.width << "x" << s.height; }

class Level01Captions : public ::testing::TestWithParam<Screen> {};

TEST_P(Level01Captions, BeforeEveryGestureOneCaptionInTheLanguageWithNothingOverIt) {
    const Screen& s = GetParam();
    const bool chinese = kit::Language::chinese(s.language);
    int looked = 0;
    steprun::Hooks hooks;
    hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int number, bool) {
        rt::Node* level = rt::findPath(rt.stage(), "01");
        if (!level || !shown(*level)) return;
        ++looked;
        const std::string where = "line " + std::to_string(number) + ": " + line;
        std::vector<rt::TextNode*> texts = captions(*level);
        ASSERT_EQ(texts.size(), 1u) << where;
        rt::TextNode& caption = *texts[0];
        EXPECT_TRUE(steprun::inScript(caption.text, chinese)) << caption.text << " at " << where;
        const rt::Rect box = caption.getBounds(&rt.stage());
        EXPECT_GE(box.x, 0) << where;
        EXPECT_LE(box.x + box.width, rt.stage().stageWidth) << where;
        auto scene = rt::renderStage(rt.stage(), rt.stage().stageWidth, rt.stage().stageHeight);
        std::vector<rt::Node*> hidden;
        hideAllBut(*level, caption, hidden);
        auto alone = rt::renderStage(rt.stage(), rt.stage().stageWidth, rt.stage().stageHeight);
        for (rt::Node* n : hidden) n->visible = true;
        const std::string at = firstDifference(*scene, *alone, box);
        EXPECT_EQ(at, "") << "something is drawn over \"" << caption.text << "\" at " << where;
    };
    ASSERT_EQ(steprun::play("level01_turn.txt", s.language, hooks, s.width, s.height), 0);
    EXPECT_GE(looked, 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level01Captions,
                         ::testing::Values(Screen{"en", 540, 960}, Screen{"zh-CN", 540, 960}, Screen{"en", 540, 1200},
                                           Screen{"zh-CN", 540, 1200}, Screen{"en", 960, 960}),
                         [](const auto& info) {
                             std::string lang = info.param.language;
                             for (char& c : lang)
                                 if (c == '-') c = '_';
                             return lang + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
