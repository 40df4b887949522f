// The game speaks one language, the device's: every text that a whole turn shows is in it,
// with the punctuation of that language.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "kit/language.h"
#include "runtime/module.h"
#include "runtime/runtime.h"
#include "tests/step_run.h"

namespace {

// The separator belongs to the code: "zh-CN" takes a hyphen and "zh_Hans" an underscore, and
// swapping them gives English. text() is passed only the words, so each row builds a Runtime whose
// device speaks the language under test.
TEST(Language, OnlyTheTwoExactCodesAreChinese) {
    const std::pair<const char*, bool> cases[] = {
        {"zh-CN", true},  {"zh_Hans", true}, {"zh_CN", false}, {"zh-Hans", false}, {"zh", false},
        {"zh-TW", false}, {"ZH-CN", false},  {"en", false},    {"", false},        {"de-DE", false}};
    for (auto [code, chinese] : cases) {
        EXPECT_EQ(kit::Language::chinese(code), chinese) << code;
        rt::Services s = rt::Services::inMemory();
        s.device.language = code;
        rt::Runtime rt({1080, 1920}, s);
        static constexpr kit::Words w{"en", "zh"};
        EXPECT_STREQ(kit::Language::text(w), chinese ? "zh" : "en") << code;
    }
}

TEST(Language, AModuleReadsTheDeviceOnce) {
    rt::Services s = rt::Services::inMemory();
    s.device.language = "zh-CN";
    rt::Runtime rt({1080, 1920}, s);
    auto root = rt::make<rt::Container>();
    root->setModuleContext(std::make_shared<rt::ModuleContext>("x"));
    auto child = rt::make<rt::Container>();
    root->addChild(child);
    // This first read, made through the child, fixes the language for the whole module. It has to
    // come before the device changes, or the root would read "en" below.
    EXPECT_TRUE(kit::Language::chinese(*child));
    rt.services().device.language = "en";
    EXPECT_EQ(kit::Language::language(*root), "zh-CN");
}

// Whether a Chinese text ends a sentence with a half-width "!" or "?" (Chinese takes the
// full-width "！" and "？").
bool halfWidthMark(const std::string& text) {
    bool hanzi = false;
    for (char32_t c : steprun::codePoints(text)) hanzi = hanzi || steprun::hanzi(c);
    // A text without Chinese characters may keep its half-width marks.
    return hanzi && text.find_first_of("!?") != std::string::npos;
}

class TurnTexts : public ::testing::TestWithParam<std::string> {};

// Plays the whole script once per language and looks at the texts on the stage as it runs.
TEST_P(TurnTexts, EveryShownTextIsInTheDeviceLanguage) {
    for (const char* language : {"en", "zh-CN"}) {
        const bool chinese = kit::Language::chinese(language);
        // Keyed by text, so one that stands for many frames is reported once, with the module it
        // was first seen in.
        std::map<std::string, std::string> wrong;  // text -> module
        std::set<std::string> modules;
        int frame = 0;
        steprun::Hooks hooks;
        hooks.afterFrame = [&](rt::Runtime& rt) {
            if (++frame % 3) return;  // every third frame: texts stand for many frames
            steprun::eachShown(rt.stage(), [&](rt::Node& n) {
                auto* t = dynamic_cast<rt::TextNode*>(&n);
                if (!t) return;
                const std::string module = steprun::moduleName(n);
                modules.insert(module);
                // An empty text node counts as wrong too.
                if (t->text.empty() || !steprun::inScript(t->text, chinese) || (chinese && halfWidthMark(t->text)))
                    wrong.emplace(t->text, module);
            });
        };
        ASSERT_EQ(steprun::play(GetParam(), language, hooks), 0) << language;
        for (auto& [text, module] : wrong)
            ADD_FAILURE() << language << " run, module '" << module << "': \"" << text << "\"";
        // Guards against a run that passes because it met no texts: both modules must have shown
        // some.
        EXPECT_TRUE(modules.count("Main") && modules.count("eat")) << language;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, TurnTexts, ::testing::ValuesIn(steprun::turnScripts()), [](const auto& info) {
    // GoogleTest allows only letters, digits and underscores in these names, so a script "a-b.txt"
    // becomes "a_b".
    std::string n = info.param.substr(0, info.param.find('.'));
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
});

}  // namespace
