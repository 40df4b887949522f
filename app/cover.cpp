/*
 * Builds the whole cover scene and runs it: art, buttons, contact card, click sound and privacy
 * consent. Static clip definitions hold what sits where, and the factories in them make the child
 * clips; frame scripts then wire listeners and start tweens. Taps either stay inside the cover, by
 * playing a sibling or parent clip, or leave it as events on the module root, which is how the
 * host learns of start, more, agree and disagree. Children are looked up by the names given in the
 * definitions, so a name must change in both places.
 */
#include "app/cover.h"

#include "app/buy_so.h"
#include "app/cover_texts.h"
#include "runtime/runtime.h"

namespace game {

namespace {

constexpr double kW = 1080, kH = 1920;

// The mouse is off so that a tap on the words goes to whatever lies under them.
std::shared_ptr<rt::TextNode> label(const std::string& text, double size, uint32_t rgb, double x, double y,
                                    bool bold = false, double wrap = 0) {
    auto t = rt::make<rt::TextNode>(text, size, rgb);
    t->bold = bold;
    t->align = rt::TextNode::Align::Center;
    t->wrapWidth = wrap;
    t->mouseEnabled = false;
    t->x = x;
    t->y = y;
    return t;
}

// Centres a label on its own bounds once it can measure itself.
void centre(rt::TextNode& t, double cx, double cy) {
    auto b = t.selfBounds();
    // Bounds that start at 0 and are 200 wide, with cx 540, give x = 540 - 100 = 440. Bounds from
    // -100 to 100 need no shift and give 540. Without bounds the origin itself goes to the centre.
    t.x = cx - (b ? b->width / 2 + b->x : 0);
    t.y = cy - (b ? b->height / 2 + b->y : 0);
}

// The cover's art over its whole canvas. It takes every press that misses the buttons, so
// that none reaches the restaurant waiting beneath the cover; it acts on none of them.
std::shared_ptr<rt::Node> coverBackground() {
    auto n = rt::make<rt::Container>();
    auto& g = n->graphics;
    g.beginFill(0xF7E6C4);
    g.drawRect(0, 0, kW, kH);
    g.endFill();
    g.beginFill(0xC0392B);
    g.drawRect(0, 0, kW, 180);
    g.endFill();
    // A plate of sushi.
    g.beginFill(0xFFFFFF);
    g.drawEllipse(190, 760, 700, 260);
    g.endFill();
    g.lineStyle(6, 0x2C3E50);
    for (int i = 0; i < 3; ++i) {
        double cx = 360 + i * 180;
        g.beginFill(0x1E3B2A);
        g.drawCircle(cx, 860, 70);
        g.endFill();
        g.noLine();
        g.beginFill(0xFFFDF5);
        g.drawCircle(cx, 860, 50);
        g.endFill();
        g.beginFill(0xE74C3C);
        g.drawCircle(cx, 860, 22);
        g.endFill();
        g.lineStyle(6, 0x2C3E50);
    }
    g.noLine();
    auto title = label(kit::Language::text(cover_texts::kTitle), 150, 0x7B241C, 0, 0, true);
    centre(*title, kW / 2, 500);
    n->addChild(title);
    return n;
}

// The static holds only the recipe; the buttons come from the factories, so panels share a
// definition but not their children.
std::shared_ptr<const rt::ClipDef> coverPanelDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        d->place("startBtn", [] { return rt::make<CoverButton>(kit::Language::text(cover_texts::kStart), 340, 150, 0xE67E22); }, 1, 1,
                 rt::Keyframe{1, 330, CoverPanel::kStartFrom});
        d->place("moreBtn", [] { return rt::make<CoverButton>(kit::Language::text(cover_texts::kMore), 340, 150, 0x2980B9); }, 1, 1,
                 rt::Keyframe{1, 750, CoverPanel::kMoreFrom});
        return d;
    }();
    return def;
}

std::shared_ptr<const rt::ClipDef> contactDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        return d;
    }();
    return def;
}

// Opening and closing lie on one timeline. The card grows from scale 0.3 to 1 over frames 2 to 5
// and shrinks again from 6 to 8; frames 1 and 9 have opacity 0. The equal keys at 5 and 6 keep it
// at full size until the way back starts. The stops in MailPanel's scripts must match these
// frames.
std::shared_ptr<const rt::ClipDef> mailPanelDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(9);
        d->place("card", [] { return rt::make<MailCard>(); }, 1, 9, rt::Keyframe{1, 0, 0, 0.3, 0.3, 0, 0});
        d->key(rt::Keyframe{2, 0, 0, 0.3, 0.3, 0, 0.3});
        d->key(rt::Keyframe{5, 0, 0, 1, 1, 0, 1});
        d->key(rt::Keyframe{6, 0, 0, 1, 1, 0, 1});
        d->key(rt::Keyframe{8, 0, 0, 0.3, 0.3, 0, 0.3});
        d->key(rt::Keyframe{9, 0, 0, 0.3, 0.3, 0, 0});
        return d;
    }();
    return def;
}

std::shared_ptr<const rt::ClipDef> privacyDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        d->place("frame", [] {
            auto n = rt::make<rt::Container>();
            auto& g = n->graphics;
            g.beginFill(0x000000, 0.6);  // takes the taps meant for the cover beneath
            g.drawRect(0, 0, kW, kH);
            g.endFill();
            g.beginFill(0xFFFDF5);
            g.lineStyle(6, 0x7B241C);
            g.drawRoundRect(80, 160, 920, 1560, 40);
            g.endFill();
            auto title = label(kit::Language::text(cover_texts::kPrivacyTitle), 64, 0x7B241C, 0, 0, true);
            centre(*title, kW / 2, 250);
            n->addChild(title);
            return n;
        }, 1, 1);
        d->place("tt", [] {
            auto area = rt::make<platform::TextArea>(840, 1100);
            area->setText(PrivacyConsentPanel::placeholderText());
            return area;
        }, 1, 1, rt::Keyframe{1, 120, 320});
        d->place("exitBtn", [] { return rt::make<CoverButton>(kit::Language::text(cover_texts::kDisagree), 340, 140, 0x7F8C8D); }, 1, 1,
                 rt::Keyframe{1, 320, 1560});
        d->place("readBtn", [] { return rt::make<CoverButton>(kit::Language::text(cover_texts::kAgree), 340, 140, 0x27AE60); }, 1, 1,
                 rt::Keyframe{1, 760, 1560});
        return d;
    }();
    return def;
}

// Placing order is stacking order: the background goes in first, beneath the buttons, and the
// consent panel last, so that its dimmed sheet lies over the other clips while it asks.
std::shared_ptr<const rt::ClipDef> coverRootDef() {
    static auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(1);
        d->place("bg", [] { return coverBackground(); }, 1, 1);
        d->place("cover_mc", [] { return rt::make<CoverPanel>(); }, 1, 1, rt::Keyframe{1, 0, 900});
        d->place("contact_btn", [] { return rt::make<ContactButton>(); }, 1, 1, rt::Keyframe{1, 980, 90});
        d->place("email_mc", [] { return rt::make<MailPanel>(); }, 1, 1, rt::Keyframe{1, 540, 960});
        d->place("privacy_mc", [] { return rt::make<PrivacyConsentPanel>(); }, 1, 1);
        return d;
    }();
    return def;
}

// Joins with one slash when the path starts with one: "host//" and "/a" give "host/a". An empty
// server gives an empty string, which the caller takes as nothing to fetch.
std::string serverAddress(const std::string& server, const std::string& path) {
    if (server.empty()) return {};
    std::string s = server;
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s + path;
}

}  // namespace

// The name given here has to match the one SoundManagerM plays, or the click finds no sound.
void registerCoverSounds(rt::SoundLibrary& library) {
    rt::SoundDesc click;
    click.durationMs = 90;
    click.notesHz = {1200, 1800};
    click.wave = rt::SoundDesc::Wave::Square;
    click.gain = 0.25;
    library.add(kCoverModule, "ClickSound", click);
}

// ------------------------------------------------------------------ art

CoverButton::CoverButton(const std::string& text, double width, double height, uint32_t rgb) {
    mouseChildren = false;
    graphics.beginFill(rgb);
    graphics.lineStyle(6, 0xFFFFFF);
    graphics.drawRoundRect(-width / 2, -height / 2, width, height, height / 2);
    graphics.endFill();
    auto t = label(text, height * 0.4, 0xFFFFFF, 0, 0, true);
    centre(*t, 0, 0);
    addChild(t);
}

// ------------------------------------------------------------------ root and cover page

CoverRoot::CoverRoot() : rt::Clip(coverRootDef()) {
    if (rt::Runtime::exists() && rt::services().sound) registerCoverSounds(rt::services().sound->library());
    stop();
}

CoverPanel::CoverPanel() : rt::Clip(coverPanelDef()) {
    addFrameScript(1, [this] { frame1(); });
}

// Puts both listeners in place before the slide starts. Only the start button moves here; the
// other waits, transparent, until endFun. With either child missing, neither is touched.
void CoverPanel::frame1() {
    stop();
    auto* startBtn = getChildByName("startBtn");
    auto* moreBtn = getChildByName("moreBtn");
    if (!startBtn || !moreBtn) return;
    startBtn->addEventListener(rt::ev::Click, this, &CoverPanel::startHandler);
    moreBtn->addEventListener(rt::ev::Click, this, &CoverPanel::moreHandler);
    startBtn->alpha = 0;
    moreBtn->alpha = 0;
    rt::TweenSpec params;
    params.seconds = 1;
    params.to.y = kStartY;
    params.to.alpha = 1;
    params.ease = rt::Ease::QuadOut;
    // y runs from the placed 700 to 530; the panel sits at 900 in the root, so on the canvas that
    // is 1600 to 1430. The callback captures this, hence the owner below.
    params.onComplete = [this] { endFun(); };
    params.owner = this;
    rt::tweens().to(*startBtn, params);
}

void CoverPanel::endFun() {
    auto* moreBtn = getChildByName("moreBtn");
    if (!moreBtn) return;
    rt::TweenSpec params;
    params.seconds = 0.5;
    params.to.y = kMoreY;
    params.to.alpha = 1;
    params.ease = rt::Ease::QuadOut;
    params.owner = this;
    rt::tweens().to(*moreBtn, params);
}

void CoverPanel::startHandler(rt::Event&) {
    SoundManagerM::GetInstance(*this).playEffectSound(1);
    root()->dispatch("startGame");
}

void CoverPanel::moreHandler(rt::Event&) {
    SoundManagerM::GetInstance(*this).playEffectSound(1);
    root()->dispatch("moreGame");
}

// ------------------------------------------------------------------ contact

ContactButton::ContactButton() : rt::Clip(contactDef()) {
    mouseChildren = false;
    graphics.beginFill(0xFFFFFF);
    graphics.lineStyle(6, 0x7B241C);
    graphics.drawCircle(0, 0, 60);
    graphics.endFill();
    graphics.noLine();
    graphics.beginFill(0x7B241C);
    graphics.drawRect(-34, -22, 68, 44);
    graphics.endFill();
    graphics.lineStyle(4, 0xFFFFFF);
    graphics.moveTo(-34, -22);
    graphics.lineTo(0, 6);
    graphics.lineTo(34, -22);
    stop();
    addEventListener(rt::ev::Click, this, &ContactButton::onContect);
}

// Frame 1 hides the panel and stops it, so opening takes both steps: visible again and playing. A
// tap while the panel stands open on frame 5 plays on into the closing half.
void ContactButton::onContect(rt::Event&) {
    auto* panel = parent() ? dynamic_cast<rt::Clip*>(parent()->getChildByName("email_mc")) : nullptr;
    if (!panel) return;
    panel->visible = true;
    panel->play();
}

// The timeline halts twice, closed on 1 and open on 5, and play() from outside moves it on to the
// other state. Frame 9 returns to 1 so that its script hides the panel again.
MailPanel::MailPanel() : rt::Clip(mailPanelDef()) {
    addFrameScript(1, [this] {
        stop();
        visible = false;
    });
    addFrameScript(5, [this] { stop(); });
    addFrameScript(9, [this] { gotoAndStop(1); });
}

MailCard::MailCard() {
    graphics.beginFill(0xFFFDF5);
    graphics.lineStyle(6, 0x7B241C);
    graphics.drawRoundRect(-410, -300, 820, 600, 36);
    graphics.endFill();
    auto title = label(kit::Language::text(cover_texts::kContactTitle), 60, 0x7B241C, 0, 0, true);
    centre(*title, 0, -180);
    addChild(title);
    auto body = label(kit::Language::text(cover_texts::kContactBody), 40, 0x333333, 0, 0, false, 700);
    centre(*body, 0, 20);
    addChild(body);
    auto close = rt::make<CoverButton>(kit::Language::text(cover_texts::kClose), 90, 90, 0xC0392B);
    close->name = "closeBtn";
    close->x = 360;
    close->y = -250;
    addChild(close);
    close->addEventListener(rt::ev::Click, this, &MailCard::onClose);
}

// Only resumes the parent, which from its stop on 5 runs the closing frames. Under a parent that
// is no clip the tap does nothing.
void MailCard::onClose(rt::Event&) {
    if (auto* panel = dynamic_cast<rt::Clip*>(parent())) panel->play();
}

// ------------------------------------------------------------------ sound

SoundManagerM::SoundManagerM() {
    stop();
    initAllSound();
}

void SoundManagerM::initAllSound() { _pClickSound = "ClickSound"; }

SoundManagerM& SoundManagerM::GetInstance(const rt::Node& anyNode) {
    if (auto* ctx = rt::moduleOf(anyNode)) return ctx->singleton<SoundManagerM>();
    // A cover clip outside any module: one shared instance, kept for the whole process.
    static SoundManagerM* loose = new SoundManagerM();
    return *loose;
}

// 1 is the only effect known here; other numbers are ignored, and without a runtime or sound
// service the call is silent.
void SoundManagerM::playEffectSound(int effect) {
    if (effect != 1) return;
    if (!rt::Runtime::exists() || !rt::services().sound) return;
    rt::services().sound->play(kCoverModule, _pClickSound, 0, 1, 1);
}

// ------------------------------------------------------------------ privacy consent

const char* PrivacyConsentPanel::placeholderText() {
    return kit::Language::text(cover_texts::kPolicyPlaceholder);
}

PrivacyConsentPanel::PrivacyConsentPanel() : rt::Clip(privacyDef()) {
    wbys.size = 40;
    wbys.font = "Arial";
    wbys.letterSpacing = 2;
    wbys.leading = 25;
    wbys.color = 0x333333;
    addFrameScript(1, [this] { frame1(); });
}

// Hides first and shows only when no answer is stored; after an earlier yes there are no listeners
// and no fetch. The buttons are wired before the fetch, so the choice doesn't wait for the
// network, and a missing server or web service leaves the placeholder text standing.
void PrivacyConsentPanel::frame1() {
    stop();
    visible = false;
    firstTimeSO = rt::services().stores->getLocal(kPrivacyReadStore);
    rt::Json readed = firstTimeSO->get(kReadedField);
    // An absent value and an empty string count as unanswered; any other value counts as answered,
    // even 0 or false.
    bool answered = !readed.is_null() && !(readed.is_string() && readed.get<std::string>().empty());
    if (answered) return;
    visible = true;
    if (auto* readBtn = getChildByName("readBtn")) readBtn->addEventListener(rt::ev::Click, this, &PrivacyConsentPanel::agreeTap);
    if (auto* exitBtn = getChildByName("exitBtn")) exitBtn->addEventListener(rt::ev::Click, this, &PrivacyConsentPanel::disagreeTap);
    auto* tt = child<platform::TextArea>("tt");
    if (tt) {
        tt->setTextFormat(wbys);
        tt->setEditable(false);
        tt->setBackgroundSkin(std::nullopt);
    }
    std::string url = serverAddress(rt::services().privacyServer, kPrivacyPath);
    if (url.empty()) {
        rt::debug("privacy panel: no privacy server configured; the placeholder text stays");
        return;
    }
    if (!rt::services().web) return;
    rt::services().web->loadText(
        url, this, [this](std::string text) { loaded(text); },
        [](std::string why) { rt::debug("privacy panel: the policy text could not be fetched: " + why); });
}

// The text may arrive after the choice was made; it then only changes a hidden panel.
void PrivacyConsentPanel::loaded(const std::string& text) {
    if (auto* tt = child<platform::TextArea>("tt")) tt->setText(text);
}

// Sends the answer to the host and swallows what a listener throws, so the tap handlers go on: a
// yes is still saved and the panel still closes.
void PrivacyConsentPanel::answer(const char* event) {
    try {
        root()->dispatch(event);
    } catch (const std::exception& ex) {
        rt::debug(std::string("privacy panel: the answer ") + event + " failed in a listener: " + ex.what());
    } catch (...) {
        rt::debug(std::string("privacy panel: the answer ") + event + " failed in a listener");
    }
}

// The host hears the answer before it is saved. The stored 1 is neither null nor a string, so the
// next frame1 takes it as answered. firstTimeSO is set by then, as frame1 opens the store before
// it adds this listener.
void PrivacyConsentPanel::agreeTap(rt::Event&) {
    answer("agree");
    firstTimeSO->set(kReadedField, 1);
    firstTimeSO->flush();
    visible = false;
}

// Stores nothing, so the question comes again the next time the panel is built.
void PrivacyConsentPanel::disagreeTap(rt::Event&) {
    answer("disagree");
    visible = false;
}

}  // namespace game
