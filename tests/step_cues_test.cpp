// Every frame on which a level waits for the player shows what to do: a caption for the step
// in the device's language, and a cue (hint arrow, hand, tap ring, circling arrow) for the
// gesture. Checked before every gesture of the whole-turn scripts, in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "kit/language.h"
#include "levels/common/make_page.h"
#include "runtime/bitmap.h"
#include "runtime/runtime.h"
#include "tests/step_run.h"

namespace {

bool isLevel(const std::string& module) { return module.size() == 2 && module >= "01" && module <= "11"; }

bool named(const rt::Node& n, const char* prefix) {
    for (const rt::Node* p = &n; p; p = p->parent())
        if (p->name.rfind(prefix, 0) == 0) return true;
    return false;
}

// The cue names that the pages use: the named hint clips (pp2: the sway arrows), the tap cue
// and the step cues.
bool cueName(const std::string& name) {
    static const std::set<std::string> names = {"tip_drag", "handView", "hand", "hand1", "hand2", "zhuan", "jt_mc",
                                                "instanceTapCue", "pp2"};
    return names.count(name) || name.rfind("instanceCue", 0) == 0;
}

struct Look {
    std::vector<std::string> captions;
    std::vector<rt::Rect> captionBounds;  // on the stage
    int cues = 0;
    bool inLevel = false;
};

Look lookAtLevel(rt::Runtime& rt) {
    Look look;
    steprun::eachShown(rt.stage(), [&](rt::Node& n) {
        if (!isLevel(steprun::moduleName(n))) return;
        look.inLevel = true;
        if (cueName(n.name)) ++look.cues;
        auto* t = dynamic_cast<rt::TextNode*>(&n);
        if (t && (named(n, "instanceTitle") || named(n, "instanceTapCue"))) {
            look.captions.push_back(t->text);
            look.captionBounds.push_back(t->getBounds(&rt.stage()));
        }
    });
    return look;
}

// Whether the caption's text is drawn where it stands, not covered by the page's art: some of
// its pixels have the caption colour.
bool captionDrawn(rt::Runtime& rt, const rt::Rect& b) {
    auto img = rt::renderStage(rt.stage(), rt.stage().stageWidth, rt.stage().stageHeight);
    int ink = 0;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.height); ++y)
        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.width); ++x) {
            uint32_t p = img->getPixel32(x, y);
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
            if (std::abs(r - 0x3A) < 40 && std::abs(g - 0x2A) < 40 && std::abs(bl - 0x1A) < 40) ++ink;
        }
    return ink >= 10;
}

class StepCues : public ::testing::TestWithParam<std::string> {};

TEST_P(StepCues, EveryWaitingFrameShowsACaptionAndACue) {
    for (const char* language : {"en", "zh-CN"}) {
        const bool chinese = kit::Language::chinese(language);
        steprun::Hooks hooks;
        hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int number, bool afterWait) {
            Look look = lookAtLevel(rt);
            if (!look.inLevel) return;  // the cover and the restaurant
            const std::string where = std::string(language) + " line " + std::to_string(number) + ": " + line;
            if (look.captions.size() != 1) ADD_FAILURE() << "captions: " << look.captions.size() << " at " << where;
            for (auto& c : look.captions)
                if (c.empty() || !steprun::inScript(c, chinese)) ADD_FAILURE() << "caption \"" << c << "\" at " << where;
            // Taps and tool drags: the cue shows when the step opens. Cutting strokes (swipes,
            // knife drags) have hints of their own timing: shown when the cut opens, hidden by a
            // valid cut. The garnish's hand comes at the end of its two-second entrance, while the
            // garnish already takes taps. An OK button, once it has come in, is its own cue; the
            // exit button is no step.
            static const std::regex pointDrag(R"(^drag [^ @]*@-?[0-9])");  // from a point, not a tool
            const bool stroke = line.rfind("swipe ", 0) == 0 || std::regex_search(line, pointDrag);
            const bool ownCue = line.find("okBtn") != std::string::npos || line.find("exitBtn") != std::string::npos ||
                                line.find("/leaves") != std::string::npos;
            if (afterWait && !stroke && !ownCue && look.cues == 0)
                ADD_FAILURE() << "no cue at " << where;
            for (const rt::Rect& b : look.captionBounds)
                if (afterWait && (b.x < 0 || b.x + b.width > rt.stage().stageWidth))
                    ADD_FAILURE() << "caption wider than the screen at " << where;
            if (afterWait && look.captions.size() == 1 && !captionDrawn(rt, look.captionBounds[0]))
                ADD_FAILURE() << "caption covered at " << where;
        };
        ASSERT_EQ(steprun::play(GetParam(), language, hooks), 0) << language;
    }
}

// The tap steps of a turn: the step's own caption, a tap cue centred on what is to be
// tapped, and a press at the cue reaches that, not the cue.
TEST(StepCues, TapStepsShowTheirCaptionAndACueThatLetsThePressThrough) {
    struct Step {
        const char* script;
        const char* module;
        const char* line;     // the gesture, as the script has it
        const char* target;   // what the cue stands on (empty: a tap anywhere)
        kit::Words caption;
    };
    const Step steps[] = {
        {"level02_turn.txt", "02", "tap 02/**/tool5", "02/**/tool5", {"Tap the paddle", "点一下饭勺"}},
        {"level02_turn.txt", "02", "tap 02@540,1400", "", {"Tap the roll to roll it up", "点一下，把寿司卷起来"}},
        {"level03_turn.txt", "03", "tap 03/**/shousi", "03/**/shousi", {"Tap the rice to shape it", "点米饭，捏成形"}},
        {"level11_turn.txt", "11", "tap 11/**/hezi", "11/**/hezi", {"Tap the mould to press it", "压好后点一下模具"}},
    };
    for (const char* language : {"en", "zh-CN"}) {
        for (const Step& step : steps) {
            int seen = 0;
            steprun::Hooks hooks;
            hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int, bool) {
                if (line != step.line || seen++) return;
                rt::Node* cue = rt::findPath(rt.stage(), std::string(step.module) + "/**/instanceTapCue");
                ASSERT_NE(cue, nullptr) << step.line;
                EXPECT_FALSE(cue->mouseEnabled) << step.line;
                Look look = lookAtLevel(rt);
                ASSERT_EQ(look.captions.size(), 1u) << step.line;
                EXPECT_EQ(look.captions[0], kit::Language::chinese(language) ? step.caption.zh : step.caption.en);
                auto* holder = dynamic_cast<rt::Container*>(cue);
                ASSERT_TRUE(holder && holder->numChildren() > 0);
                rt::Node* ring = holder->getChildAt(0);
                rt::Point at = ring->localToGlobal({0, 0});
                if (!*step.target) return;
                rt::Node* target = rt::findPath(rt.stage(), step.target);
                ASSERT_NE(target, nullptr);
                rt::Rect b = target->getBounds(&rt.stage());
                EXPECT_NEAR(at.x, b.x + b.width / 2, 1) << step.line;
                EXPECT_NEAR(at.y, b.y + b.height / 2, 1) << step.line;
                rt::Node* hit = rt.pointer().targetAt(at);
                bool reaches = false;
                for (rt::Node* n = hit; n; n = n->parent()) reaches = reaches || n == target;
                EXPECT_TRUE(reaches) << step.line << ": a press at the cue reaches " << (hit ? hit->name : "the stage");
            };
            ASSERT_EQ(steprun::play(step.script, language, hooks), 0);
            EXPECT_GE(seen, 1) << step.line;
        }
    }
}

// The finger-moving steps of level 01 (swaying the rice bowl, spreading the rice over the
// sheet) each show their own caption, not the one of the step before them on the same page.
TEST(StepCues, MovingStepsShowTheirOwnCaption) {
    struct Step {
        const char* line;  // the first move of the step, as the script has it
        kit::Words caption;
    };
    const Step steps[] = {
        {"move 01@160,810", {"Move your finger the way the arrows point", "跟着箭头的方向移动手指"}},
        {"move 01@280,660", {"Spread the rice: move your finger over it", "铺米饭：在海苔上移动手指"}},
    };
    for (const char* language : {"en", "zh-CN"}) {
        std::set<std::string> seen;
        steprun::Hooks hooks;
        hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int, bool) {
            for (const Step& step : steps) {
                if (line != step.line || !seen.insert(line).second) continue;
                Look look = lookAtLevel(rt);
                ASSERT_EQ(look.captions.size(), 1u) << line;
                EXPECT_EQ(look.captions[0], kit::Language::chinese(language) ? step.caption.zh : step.caption.en) << line;
            }
        };
        ASSERT_EQ(steprun::play("level01_turn.txt", language, hooks), 0);
        EXPECT_EQ(seen.size(), std::size(steps)) << language;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, StepCues, ::testing::ValuesIn(steprun::turnScripts()), [](const auto& info) {
    return info.param.substr(0, info.param.find('.'));
});

}  // namespace
