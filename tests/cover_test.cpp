// The cover module "Main": the cover page's buttons, the contact panel, the cover's sound
// and the privacy consent panel, on the real cover inside the host.
#include "app/cover_panel.h"
#include "app/privacy_consent_panel.h"
#include "app/sound_manager_m.h"
#include "host_test_support.h"
#include "runtime/driver.h"

using namespace hosttest;

namespace {

// SetUp sets a flag and starts nothing, so a test can still set the server, language, address,
// stored values or failing ads calls before it calls boot(). Calling boot() again on the same rig
// stands for the next start of the app: what the previous start stored is still there unless the
// test clears rig.backing.
struct Cover : ::testing::Test {
    Rig rig;
    void SetUp() override { rig.realCover = true; }
    // Runs one frame after the start, and the frame counts in the tests include it.
    void boot() {
        rig.start(1080, 1920);
        rig.rt->step();
    }
    rt::Node* find(const std::string& path) { return rt::findPath(rig.rt->stage(), path); }
    template <class T>
    T* findAs(const std::string& path) {
        // Gives null both for a missing path and for a node of another type.
        return dynamic_cast<T*>(find(path));
    }
    // Presses and releases at the centre of the node's bounds through the real pointer, so a node
    // lying on top takes the tap instead. A missing node fails the test but leaves just this
    // function; the test itself runs on.
    void tap(rt::Node* n) {
        ASSERT_NE(n, nullptr);
        rt::Point c = n->getBounds(nullptr).center();
        rig.rt->pointer().touchDown(c.x, c.y);
        rig.rt->pointer().touchUp(c.x, c.y);
        rig.rt->endOfInput();
    }
    rt::Node* privacy() { return find("Main/:PrivacyConsentPanel"); }
    void agree() { tap(find("Main/**/readBtn")); }
    // Compares whole trace lines, so a line with other arguments is not counted.
    int count(const std::string& line) {
        auto t = rig.trace();
        return static_cast<int>(std::count(t.begin(), t.end(), line));
    }
};

// The fade follows 1 - (1 - t)^2 over 30 frames, t being the share of them done: about 0.07 after
// 2 frames' worth, 0.78 after 16, and 1 at frame 30. The second button stays at 0 until the first
// has finished.
TEST_F(Cover, ButtonsSlideAndFadeInOneAfterTheOther) {
    boot();
    auto* start = find("Main/**/startBtn");
    auto* more = find("Main/**/moreBtn");
    ASSERT_TRUE(start && more);
    // The frame that made them ran its action and one frame of the tween.
    EXPECT_NEAR(start->alpha, 1 - (1 - 1.0 / 30) * (1 - 1.0 / 30), 1e-9);
    EXPECT_DOUBLE_EQ(more->alpha, 0);
    // 15 frames, which with the one from boot() makes 16.
    rig.rt->runSeconds(0.5);
    EXPECT_GT(start->alpha, 0.5);  // quadratic ease-out: more than half-way at half time
    EXPECT_LT(start->alpha, 1);
    EXPECT_GT(start->y, game::CoverPanel::kStartY);
    EXPECT_DOUBLE_EQ(more->alpha, 0);
    // Stops one frame short of the end, to pin the exact frame on which the first tween finishes.
    rig.rt->run(13);  // 29 frames in all
    EXPECT_LT(start->alpha, 1);
    EXPECT_DOUBLE_EQ(more->alpha, 0);
    rig.rt->step();  // 1 s
    EXPECT_DOUBLE_EQ(start->y, 530);
    EXPECT_DOUBLE_EQ(start->alpha, 1);
    EXPECT_LT(more->alpha, 0.2);
    // The second tween is shorter than the first: still under way after 0.25 s, finished after
    // 0.55 s.
    rig.rt->runSeconds(0.25);
    EXPECT_GT(more->alpha, 0);
    EXPECT_LT(more->alpha, 1);
    rig.rt->runSeconds(0.3);
    EXPECT_DOUBLE_EQ(more->y, 520);
    EXPECT_DOUBLE_EQ(more->alpha, 1);
}

TEST_F(Cover, StartTakesTapsWhileStillFadingInAndClicksBeforeTheEvent) {
    boot();
    // The consent panel would take the tap on the button, so it has to go first.
    agree();
    rig.rt->run(3);  // the restaurant arrives; the start button is still fading in
    // Guards the premise: with the fade finished, the test would pass without showing anything
    // about early taps.
    ASSERT_LT(find("Main/**/startBtn")->alpha, 1);
    // Marked after the consent, so that t[0] is the first line caused by the tap.
    size_t m = rig.mark();
    tap(find("Main/**/startBtn"));
    auto t = rig.trace(m);
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0], "sound Main ClickSound 1 1");
    EXPECT_EQ(t[1], "startGame Main");
    EXPECT_TRUE(game::RiceCrafterNew::isParked(rig.cover()));
    EXPECT_EQ(rig.eat().calls.back(), "setInfo 0 1 [] [] 1 true android");
}

TEST_F(Cover, MoreClicksAndChangesNothing) {
    boot();
    agree();
    int eventsOnRoot = 0;
    rig.cover().addListener("moreGame", nullptr, "", [&](rt::Event&) { ++eventsOnRoot; });
    size_t m = rig.mark();
    tap(find("Main/**/moreBtn"));
    // Compares the whole trace since the mark, so an extra line fails as well as a missing one.
    EXPECT_EQ(rig.trace(m), (std::vector<std::string>{"sound Main ClickSound 1 1"}));
    EXPECT_EQ(eventsOnRoot, 1);
    EXPECT_TRUE(rig.cover().visible);
}

TEST_F(Cover, SoundManagerPlaysOnlyEffectOneAndIsOnePerModule) {
    boot();
    // Asked for once from a button deep in the module and once from its root; both must lead to
    // the same object.
    auto& a = game::SoundManagerM::GetInstance(*find("Main/**/startBtn"));
    auto& b = game::SoundManagerM::GetInstance(rig.cover());
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.clickSound(), "ClickSound");
    size_t m = rig.mark();
    a.playEffectSound(2);
    a.playEffectSound(0);
    EXPECT_TRUE(rig.trace(m).empty());
    a.playEffectSound(1);
    a.playEffectSound(1);  // overlapping playbacks
    EXPECT_EQ(rig.trace(m).size(), 2u);
    EXPECT_NE(rig.rt->services().sound->library().find("Main", "ClickSound"), nullptr);
}

// The clip's frames are its states: 1 is closed and hidden, 2 to 5 open it, 5 is the stop, 6 to 8
// close it, and 9 leads back to 1. A tap starts the playhead, which moves with the next frame.
TEST_F(Cover, MailPanelOpensStopsClosesAndHidesByItsFrames) {
    boot();
    agree();
    auto* panel = findAs<rt::Clip>("Main/email_mc");
    auto* contact = find("Main/:ContactButton");
    ASSERT_TRUE(panel && contact);
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_FALSE(panel->visible);
    tap(contact);
    EXPECT_TRUE(panel->visible);
    rig.rt->step();
    EXPECT_EQ(panel->currentFrame(), 2);
    // The close button during the opening changes nothing.
    tap(find("Main/email_mc/**/closeBtn"));
    // Three frames would reach frame 5; the surplus shows that the clip stops there.
    rig.rt->run(10);
    EXPECT_EQ(panel->currentFrame(), 5);
    EXPECT_FALSE(panel->isPlaying());
    EXPECT_TRUE(panel->visible);
    // Close: frames 6 to 8, then 9 sends it to 1, hidden.
    tap(find("Main/email_mc/**/closeBtn"));
    rig.rt->step();
    EXPECT_EQ(panel->currentFrame(), 6);
    // Frames 7 and 8, then 9, which lands on 1 within the same step.
    rig.rt->run(3);
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_FALSE(panel->visible);
    EXPECT_FALSE(panel->isPlaying());
    // Contact while open closes it; contact while closing changes nothing.
    tap(contact);
    rig.rt->run(6);
    EXPECT_EQ(panel->currentFrame(), 5);
    tap(contact);
    rig.rt->run(2);
    EXPECT_EQ(panel->currentFrame(), 7);
    tap(contact);
    // Two frames finish the closing. The other three would show the panel opening again if the tap
    // at frame 7 had been kept for later.
    rig.rt->run(5);
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_FALSE(panel->visible);
}

// The card gives the contact address that the build sets, and no made-up one without it.
TEST_F(Cover, ContactCardGivesTheBuildsAddressOrOnlyThanks) {
    struct Case {
        std::string language, address, text;
    };
    for (const Case& c : {Case{"en", "", "Thank you for playing!"}, Case{"zh-CN", "", "感谢您的游玩！"},
                          Case{"en", "help@sushi.test", "Questions or ideas? Write to us:\nhelp@sushi.test"},
                          Case{"zh-CN", "help@sushi.test", "有任何问题或建议，欢迎写信给我们：\nhelp@sushi.test"}}) {
        rig.language = c.language;
        rig.contactAddress = c.address;
        boot();
        // Looked up anew after each boot, and read without opening the panel: the text is already
        // set while the card is hidden.
        auto* text = dynamic_cast<rt::TextNode*>(find("Main/email_mc/**/contactText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.text) << c.language << " " << c.address;
    }
}

// ---------------------------------------------------------------- privacy consent panel

TEST_F(Cover, FirstStartShowsThePanelAndFillsItWithThePlainPolicyText) {
    // Uses rig.start instead of boot(), because the scripted answer has to be in place before the
    // first frame runs.
    rig.privacyServer = "https://maker.example";
    rig.start(1080, 1920);
    auto& web = dynamic_cast<rt::ScriptedWebRequests&>(*rig.rt->services().web);
    // Tags and an entity that must appear literally, and a CRLF that must come out as a single
    // line feed.
    const std::string policy = "第一条 <b>不是标记</b> &amp; <a href=\"x\">link</a>\r\nline two";
    web.answer("https://maker.example/app/privacy.txt", policy);
    rig.rt->step();
    ASSERT_TRUE(privacy()->visible);
    auto* tt = findAs<platform::TextArea>("Main/**/tt");
    ASSERT_NE(tt, nullptr);
    EXPECT_EQ(tt->text(), game::PrivacyConsentPanel::placeholderText());
    EXPECT_DOUBLE_EQ(tt->textFormat().size, 40);
    EXPECT_EQ(tt->textFormat().font, "Arial");
    EXPECT_DOUBLE_EQ(tt->textFormat().letterSpacing, 2);
    EXPECT_DOUBLE_EQ(tt->textFormat().leading, 25);
    EXPECT_FALSE(tt->hasBackground());
    EXPECT_FALSE(tt->editable());
    // The answer arrives within these frames; until then the placeholder stands.
    rig.rt->run(2);
    EXPECT_EQ(count("webRequest https://maker.example/app/privacy.txt"), 1);
    EXPECT_EQ(tt->text(), "第一条 <b>不是标记</b> &amp; <a href=\"x\">link</a>\nline two");
    EXPECT_EQ(tt->textNode().text, tt->text());
}

TEST_F(Cover, AgreeIsRememberedAndThePanelNeverShowsAgain) {
    rig.privacyServer = "https://maker.example";
    boot();
    int agrees = 0;
    rig.rt->step();
    size_t m = rig.mark();
    agree();  // before the text has arrived
    EXPECT_FALSE(privacy()->visible);
    EXPECT_EQ(rig.stored(game::kPrivacyReadStore, game::kReadedField), 1);
    EXPECT_EQ(rig.stored(game::kFirstOpenedStore, game::kFirstOpenField), 1);
    // Agreeing asks for the permission; a later start with the consent stored, like a refusal,
    // goes on with continueInit instead.
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "requestPermission"}));
    auto t = rig.trace(m);
    EXPECT_NE(std::find(t.begin(), t.end(), "agree Main"), t.end());
    // The next start: hidden, nothing fetched, nothing sent.
    rig.ads.calls.clear();
    boot();
    rig.cover().addListener("agree", nullptr, "", [&](rt::Event&) { ++agrees; });
    rig.rt->run(5);
    EXPECT_FALSE(privacy()->visible);
    EXPECT_EQ(count("webRequest https://maker.example/app/privacy.txt"), 0);
    EXPECT_EQ(agrees, 0);
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "continueInit"}));
}

TEST_F(Cover, DisagreeHidesThePanelForThisRunOnly) {
    boot();
    tap(find("Main/**/exitBtn"));
    EXPECT_FALSE(privacy()->visible);
    // A refusal writes nothing, which is why the second boot below shows the panel again.
    EXPECT_TRUE(rig.stored(game::kPrivacyReadStore, game::kReadedField).is_null());
    EXPECT_EQ(rig.ads.calls, (std::vector<std::string>{"init", "continueInit"}));
    EXPECT_EQ(count("disagree Main"), 1);
    boot();
    EXPECT_TRUE(privacy()->visible);
}

TEST_F(Cover, AnyStoredValueCountsAsAgreedButAnEmptyOneDoesNot) {
    // Each pair is a stored value and whether the panel then shows. 0 counts as agreed, so the
    // rule looks at whether something is stored, not at whether it is true.
    const std::pair<rt::Json, bool> cases[] = {{1, false}, {0, false}, {"yes", false}, {"", true}, {rt::Json(), true}};
    for (const auto& [value, shows] : cases) {
        SCOPED_TRACE(value.dump());
        rig.backing->clear();
        // For the null row the store is left out altogether, as on a first start.
        if (!value.is_null()) (*rig.backing)[game::kPrivacyReadStore] = rt::Json{{game::kReadedField, value}};
        boot();
        EXPECT_EQ(privacy()->visible, shows);
    }
}

TEST_F(Cover, WithoutTheTextThePlaceholderStaysAndBothAnswersWork) {
    // One pass has no server set, the other a server for which no answer is scripted.
    for (std::string server : {"", "https://unreachable.example"}) {
        SCOPED_TRACE(server);
        // The previous pass ended by agreeing, which would keep the panel hidden in this one.
        rig.backing->clear();
        rig.privacyServer = server;
        boot();
        rig.rt->run(3);
        auto* tt = findAs<platform::TextArea>("Main/**/tt");
        EXPECT_EQ(tt->text(), game::PrivacyConsentPanel::placeholderText());
        tap(find("Main/**/exitBtn"));
        EXPECT_FALSE(privacy()->visible);
        // The refusal before this was not stored, so the panel is back and the other answer can be
        // tried.
        boot();
        agree();
        EXPECT_FALSE(privacy()->visible);
        EXPECT_EQ(rig.stored(game::kPrivacyReadStore, game::kReadedField), 1);
    }
}

TEST_F(Cover, AnAdsLayerThatThrowsDoesNotLeaveThePlayerOnThePanel) {
    // Set before boot(), since init is among the calls that must fail. The panel must still close
    // and both stores must still be written.
    rig.ads.failing = {"init", "requestPermission", "continueInit"};
    boot();
    agree();
    EXPECT_FALSE(privacy()->visible);
    EXPECT_EQ(rig.stored(game::kPrivacyReadStore, game::kReadedField), 1);
    EXPECT_EQ(rig.stored(game::kFirstOpenedStore, game::kFirstOpenField), 1);
    EXPECT_TRUE(rig.logged("ads call init failed"));
}

TEST_F(Cover, ThePanelTakesTheTapsMeantForTheCoverBeneath) {
    boot();
    // 48 frames after boot's one, past the end of both tweens, so an empty trace is due to the
    // panel and not to buttons still on their way.
    rig.rt->runSeconds(1.6);  // the buttons are in place
    size_t m = rig.mark();
    tap(find("Main/**/startBtn"));
    tap(find("Main/**/moreBtn"));
    EXPECT_TRUE(rig.trace(m).empty()) << ::testing::PrintToString(rig.trace(m));
    EXPECT_TRUE(rig.cover().visible);
}

}  // namespace
