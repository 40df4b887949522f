// Every text and cue of a whole turn can be read: texts at least 4.5 : 1 against what is drawn
// behind them, cues at least 3 : 1, measured from the pixels (tests/contrast_measure.h), in
// both languages on a 540 x 960 screen.
//
// Waiting frames: the frame before every gesture and every answer to a dialog, where the
// player looks for what to do, and every fifth frame while the turn plays (the customer's
// reactions and the serving cues show between gestures). Texts are measured on all of them,
// cues before the gestures. A turn's reading of a text is its worst.
//
// Known failures (kKnown) are art that its owners are redrawing: the test lets them pass and
// tells when one of them reads well enough to leave the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "kit/language.h"
#include "tests/contrast_measure.h"
#include "tests/step_run.h"

namespace {

constexpr int kSampleEvery = 5;  // frames between the samples taken while the turn plays

// A text or cue that does not read yet, in the turns named (their scripts' short names, "order"
// for restaurant_order.txt and "NN" for levelNN_turn.txt; "all": every turn where it shows).
struct Known {
    const char* turns;
    const char* module;  // "Main", "eat" or "level" (the turn's level module)
    const char* what;    // the text as shown, or "cue NAME"
    double ratio;        // as measured, the worst turn
    const char* owner;
};

// clang-format off
const std::vector<Known> kKnown = {
};
// clang-format on

std::string shortName(const std::string& script) {
    if (script.rfind("level", 0) == 0) return script.substr(5, 2);
    return "order";
}

std::string moduleKind(const std::string& module) {
    return module.size() == 2 && module >= "01" && module <= "11" ? "level" : module;
}

bool inTurns(const Known& k, const std::string& turn) {
    if (std::string(k.turns) == "all") return true;
    std::istringstream words(k.turns);
    std::string w;
    while (words >> w)
        if (w == turn) return true;
    return false;
}

const Known* known(const std::string& turn, const std::string& module, const std::string& what) {
    for (const Known& k : kKnown)
        if (inTurns(k, turn) && module == k.module && what == k.what) return &k;
    return nullptr;
}

// The cue instances of the pages and the restaurant.
bool cueName(const std::string& name) {
    static const std::set<std::string> names = {"tip_drag", "handView", "hand",           "hand1", "hand2",
                                                "zhuan",    "jt_mc",    "instanceTapCue", "pp2"};
    return names.count(name) || name.rfind("instanceCue", 0) == 0;
}

std::string rounded(double ratio) {
    std::ostringstream o;
    o.precision(3);
    o << ratio;
    return o.str();
}

struct Worst {
    double ratio = 1e9;
    std::string where;
};

class Contrast : public ::testing::TestWithParam<std::string> {};

TEST_P(Contrast, EveryTextAndCueCanBeRead) {
    const std::string& script = GetParam();
    // (module kind, what) -> the worst reading over both languages
    std::map<std::pair<std::string, std::string>, Worst> worst;
    std::map<std::pair<std::string, std::string>, double> minimum;
    for (const char* language : {"en", "zh-CN"}) {
        auto note = [&](const std::string& module, const std::string& what, double ratio, double least,
                        const std::string& where) {
            auto key = std::make_pair(moduleKind(module), what);
            minimum[key] = least;
            Worst& w = worst[key];
            if (ratio < w.ratio) w = {ratio, std::string(language) + ", " + where};
        };
        auto lookAtTexts = [&](rt::Runtime& rt, const std::string& where) {
            for (const auto& r : contrast::texts(rt.stage()))
                note(r.module, r.text, r.ratio, contrast::kTextMinimum, where);
        };
        auto lookAtCues = [&](rt::Runtime& rt, const std::string& where) {
            std::vector<rt::Node*> cues;
            steprun::eachShown(rt.stage(), [&](rt::Node& n) {
                if (cueName(n.name)) cues.push_back(&n);
            });
            for (rt::Node* c : cues)
                if (auto r = contrast::art(rt.stage(), *c))
                    note(r->module, "cue " + c->name, r->ratio, contrast::kCueMinimum, where);
        };
        int frame = 0;
        steprun::Hooks hooks;
        hooks.beforeGesture = [&](rt::Runtime& rt, const std::string& line, int number, bool) {
            const std::string where = "line " + std::to_string(number) + ": " + line;
            lookAtTexts(rt, where);
            lookAtCues(rt, where);
        };
        hooks.beforeAlertAnswer = [&](rt::Runtime& rt, const std::string& line, int number) {
            lookAtTexts(rt, "line " + std::to_string(number) + ": " + line);
        };
        hooks.afterFrame = [&](rt::Runtime& rt) {
            if (++frame % kSampleEvery == 0) lookAtTexts(rt, "frame " + std::to_string(frame));
        };
        ASSERT_EQ(steprun::play(script, language, hooks), 0) << language;
        // The turn that gives a level up measures the dialog too (its texts belong to no module).
        if (script == "restaurant_order.txt") {
            EXPECT_TRUE(worst.count({"", kit::Language::chinese(language) ? "放弃" : "Give up"}))
                << language << ": the give-up dialog was not measured";
        }
    }

    const std::string name = shortName(script);
    for (const auto& [key, w] : worst) {
        const auto& [module, what] = key;
        const bool reads = w.ratio >= minimum[key];
        const Known* k = known(name, module, what);
        if (!reads && !k)
            ADD_FAILURE() << w.where << ": \"" << what << "\" (" << module << ") reads at " << w.ratio << " : 1, below "
                          << minimum[key] << " : 1\n  as a known failure: {\"" << name << "\", \"" << module << "\", \""
                          << what << "\", " << rounded(w.ratio) << ", \"owner\"},";
        if (reads && k)
            ADD_FAILURE() << "\"" << what << "\" (" << module << ") reads at " << w.ratio << " : 1 now; take its row ("
                          << k->owner << ") out of the known failures";
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, Contrast, ::testing::ValuesIn(steprun::turnScripts()),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

// The measure itself, on a plain scene: what it reports for dark, pale, covered and dimmed
// text, and for a cue plain, outlined, in a halo and covered.
TEST(ContrastMeasure, ReadsTextAndArtFromThePixels) {
    rt::Runtime rt({540, 960});
    auto& stage = rt.stage();
    auto panel = rt::make<rt::Container>();
    panel->graphics.beginFill(0xF7EBD9);
    panel->graphics.drawRect(0, 0, 540, 960);
    panel->graphics.endFill();
    stage.addChild(panel);
    auto label = [&](const std::string& text, uint32_t rgb, double y) {
        auto t = rt::make<rt::TextNode>(text, 32, rgb);
        t->y = y;
        t->x = 40;
        panel->addChild(t);
        return t;
    };
    auto dark = label("Dark on cream", 0x3A2A1A, 40);
    auto pale = label("Pale on cream", 0xE8C9A0, 120);
    auto covered = label("Under a card", 0x3A2A1A, 200);
    auto dimmed = label("Under a dim layer", 0x3A2A1A, 280);
    auto card = rt::make<rt::Node>();
    card->graphics.beginFill(0xFFFFFF);
    card->graphics.drawRect(20, 190, 500, 60);
    card->graphics.endFill();
    panel->addChild(card);
    auto dim = rt::make<rt::Node>();
    dim->graphics.beginFill(0x000000, 0.5);
    dim->graphics.drawRect(20, 270, 500, 60);
    dim->graphics.endFill();
    panel->addChild(dim);

    std::map<std::string, double> read;
    for (const auto& r : contrast::texts(stage)) read[r.text] = r.ratio;
    // Dark brown on cream is about 12 : 1; the pale text about 1.3 : 1, what its colours give.
    EXPECT_NEAR(read["Dark on cream"], contrast::ratio(0x3A2A1A, 0xF7EBD9), 0.5);
    EXPECT_NEAR(read["Pale on cream"], contrast::ratio(0xE8C9A0, 0xF7EBD9), 0.15);
    EXPECT_EQ(read.count("Under a card"), 0u) << "a text under an opaque card does not show";
    EXPECT_EQ(read.count("Under a dim layer"), 0u) << "a text under a dimming layer is not in the open";
    EXPECT_TRUE(contrast::text(stage, *dark));
    EXPECT_FALSE(contrast::text(stage, *covered));
    EXPECT_FALSE(contrast::text(stage, *dimmed));

    // A salmon arrow on cream, then the same arrow with a dark outline.
    auto cue = rt::make<rt::Node>();
    cue->graphics.beginFill(0xE57368);
    cue->graphics.drawRect(200, 500, 60, 120);
    cue->graphics.endFill();
    panel->addChild(cue);
    auto plain = contrast::art(stage, *cue);
    ASSERT_TRUE(plain);
    EXPECT_LT(plain->ratio, contrast::kCueMinimum);
    cue->graphics.clear();
    cue->graphics.lineStyle(6, 0x5A2A1A);
    cue->graphics.beginFill(0xE57368);
    cue->graphics.drawRect(200, 500, 60, 120);
    cue->graphics.endFill();
    auto outlined = contrast::art(stage, *cue);
    ASSERT_TRUE(outlined);
    EXPECT_GE(outlined->ratio, contrast::kCueMinimum);
    // A red arrow in a thin white halo reads by its red; under an opaque card it is not shown.
    cue->graphics.clear();
    cue->graphics.lineStyle(3, 0xFFFFFF);
    cue->graphics.beginFill(0xC0392B);
    cue->graphics.drawRect(200, 500, 60, 120);
    cue->graphics.endFill();
    auto haloed = contrast::art(stage, *cue);
    ASSERT_TRUE(haloed);
    EXPECT_GE(haloed->ratio, contrast::kCueMinimum);
    auto lid = rt::make<rt::Node>();
    lid->graphics.beginFill(0xF7EBD9);
    lid->graphics.drawRect(190, 490, 80, 140);
    lid->graphics.endFill();
    panel->addChild(lid);
    EXPECT_FALSE(contrast::art(stage, *cue)) << "art under an opaque card is not measured";
    (void)pale;
}

}  // namespace
