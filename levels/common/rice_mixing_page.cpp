/*
 * Builds the rice mixing page as one timeline and drives it with frame scripts. Each container
 * takes four frames in turn (slide in, drag, pour, slide out), and five more hold the paddle, the
 * stirring and the closing sparkle. A container dropped on the bowl and the last stirring step
 * both report through okFun, and the sparkle's end calls stepRoot. The contents clip moves on one
 * frame per pour and then jumps to its stirring frame, so its length and the page's both follow
 * from the number of containers. The page draws its random look before its child clips read it.
 */
#include "levels/common/rice_mixing_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/gesture_cue.h"
#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/page_parts.h"
#include "levels/common/rice_mixing_art.h"
#include "levels/common/texts.h"
#include "levels/common/tool_art.h"
#include "runtime/runtime.h"

namespace levels {

// ---------------------------------------------------------------- the levels' pages

const RiceMixingSettings kRiceMixing02{.look = RiceLook::Shared};
const RiceMixingSettings kRiceMixing03{.look = RiceLook::Shared};
const RiceMixingSettings kRiceMixing04{.look = RiceLook::Shared};
const RiceMixingSettings kRiceMixing07{};
// Level 08: the sakura powder comes fourth, in the look of the sugar before it.
const RiceMixingSettings kRiceMixing08{.containers = 5, .tools = {1, 2, 3, 6, 4}, .keepLook = 3};
const RiceMixingSettings kRiceMixing09{};
const RiceMixingSettings kRiceMixing10{};

// The page definition's lambdas hold the result by reference, so the returned art must outlive
// every page built from it.
const RiceLookArt& riceLookArt(RiceLook look) {
    return look == RiceLook::Shared ? sharedRiceLook() : perContainerRiceLook();
}

namespace {

constexpr double kToolStartX = kToolEntryX;
constexpr double kToolY = kToolRowY;
constexpr double kBowlX = 0, kBowlY = -300;
// The bowl's contents stand at its middle, where they turn while stirred.
constexpr double kRiceR = 168;
// Where the stirring paddle's blade rests in the rice until the finger moves it.
constexpr double kPaddleRestX = 80, kPaddleRestY = 50;

double random01() { return rt::runtime().random().next(); }

// Gives 0 to n - 1: with n = 3, a random 0.7 gives floor(2.1) = 2. The remainder brings a result
// of n back to 0 if the source ever returns 1. n must not be 0.
unsigned draw(unsigned n) { return static_cast<unsigned>(std::floor(random01() * n)) % n; }

// What container `tool` pours into the rice, as it shows there.
art::Seasoning seasoningOf(int tool) {
    // Takes a tool number, not a turn. The rice, tool 1, must not be passed: it would come back as
    // vinegar through the default.
    switch (tool) {
        case 3: return art::Seasoning::Sugar;
        case 4: return art::Seasoning::Salt;
        case 6: return art::Seasoning::Sakura;
        default: return art::Seasoning::Vinegar;
    }
}

// The paddle; on the rack (`named`) upright with its name below it; as the stirring cursor
// without, its blade on the cursor's origin (in the rice, under the finger) and its handle
// leaning out to the lower right, over the bowl's rim.
std::shared_ptr<const rt::ClipDef> paddleDef(bool named) {
    auto def = std::make_shared<rt::ClipDef>();
    // The blade's middle in the paddle's drawing, and the cursor's lean.
    constexpr double kBladeY = 90, kLean = 150;
    const double a = kLean * 3.14159265358979 / 180;
    // The offset cancels where the lean carries the blade. Turned by 150 degrees, the point (0,
    // 90) lands at about (-45, -78), so the drawing is placed at (45, 78) and the blade's middle
    // falls on the origin. Without it the blade would lie away from the finger.
    const rt::Keyframe at = named ? rt::Keyframe{1, 0, 0, 1, 1, 0, 1}
                                  : rt::Keyframe{1, kBladeY * std::sin(a), -kBladeY * std::cos(a), 1, 1, kLean, 1};
    def->place(
        "instancePaddle", [] { return parts::deco([](rt::Graphics& g) { art::ricePaddle(g); }); }, 1, 1, at);
    if (named)
        def->place(
            "instanceLabel", [] { return art::nameTag(texts::tr(texts::kPaddle), 190); }, 1, 1);
    return def;
}

// The bowl's contents: frame 1 empty, one more ingredient per pour, then the stirring frame
// with the rice `rice` and the mixed layer `rice_gai`.
rt::NodePtr contents(const RiceMixingSettings& s, bool takesPresses) {
    // Four containers give six frames: 1 empty, 2 the plain rice, 3 to 5 one more seasoning each,
    // 6 the stirring.
    const int frames = s.containers + 2;
    std::vector<art::Seasoning> added;
    // Starts at 1 because the first container holds the rice itself, which is no seasoning.
    for (int t = 1; t < s.containers; ++t) added.push_back(seasoningOf(s.tools[t]));
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(frames);
    for (int f = 2; f < frames; ++f) {
        // Frame f shows the first f - 2 seasonings. The last heap frame is containers + 1, so it
        // takes containers - 1 of them, which is exactly the size of `added`.
        const std::vector<art::Seasoning> upTo(added.begin(), added.begin() + (f - 2));
        d->place(
            "instanceLayer" + std::to_string(f),
            [upTo] { return parts::deco([upTo](rt::Graphics& g) { art::seasonedRice(g, kRiceR, upTo); }); }, f, f);
    }
    d->place(
        "rice", [added] { return art::stirredRice(kRiceR, added); }, frames, frames);
    d->place(
        "rice_gai", [added] { return art::stirredSheen(kRiceR, added); }, frames, frames);
    auto c = rt::make<kit::StillClip>(d);
    if (!takesPresses) c->mouseEnabled = false;
    return c;
}

std::shared_ptr<const rt::ClipDef> pageDef(const RiceMixingSettings& s) {
    const RiceLookArt& look = riceLookArt(s.look);
    auto def = std::make_shared<rt::ClipDef>();
    const int n = s.containers;
    // Four frames per container and five for the end: four containers make 21 frames, with the
    // paddle in on 17, its tap on 18, the stirring on 19, the paddle out on 20 and the sparkle on
    // 21. The constructor's scripts use the same sums, so change both together.
    const int frames = 4 * n + 5;
    def->frames(frames);
    parts::addInputSurface(*def, frames);
    parts::stepCaption(*def, 1, texts::kMixRice, 1, 4 * n);
    parts::stepCaption(*def, 2, texts::kTapPaddle, 4 * n + 1, 4 * n + 2);
    parts::stepCaption(*def, 3, texts::kStirBowl, 4 * n + 3, frames);
    def->place("wan", look.bowl, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    // They stand at the bowl's middle, so that the stirring turns them about it.
    def->place("rice", [s, &look] { return contents(s, look.contentsTakePresses); }, 1, frames,
               {1, kBowlX, kBowlY, 1, 1, 0, 1});
    // Bursts around the bowl.
    for (int i = 0; i < 6; ++i)
        def->place("a" + std::to_string(i + 1), [&look, i] { return look.burst(i); }, 1, frames,
                   {1, look.burstAt[i].x, look.burstAt[i].y, 1, 1, 0, 1});
    // The containers, each over its four frames, and its pour on its waiting frame.
    for (int t = 0; t < n; ++t) {
        // Container t has frames 4t + 1 to 4t + 4: the second one has 5 to 8, and its pour shows
        // on 7 alone. Parts are named by tool number, so a tool may appear only once in the list.
        const int tool = s.tools[t], from = 4 * t + 1;
        def->place("tool" + std::to_string(tool), [&look, tool] { return look.container(tool); }, from, from + 3,
                   {1, kToolStartX, kToolY, 1, 1, 0, 1});
        def->place(look.pourName(tool), [&look, tool] { return look.pour(tool); }, from + 2, from + 2,
                   {1, kBowlX, look.pourY, 1, 1, 0, 1});
    }
    // The paddle, the bar, the stirring animation, the hint and the stirring cursor.
    const int paddleIn = 4 * n + 1, stir = 4 * n + 3;
    // The arrow and the cursor either leave after the stirring frame or stay to the end, as the
    // look asks.
    const int stirTo = look.stirToolsStay ? frames : stir;
    def->place("tool5",
               [] {
                   auto c = rt::make<kit::StillClip>(paddleDef(true));
                   c->mouseChildren = false;
                   return c;
               },
               paddleIn, paddleIn + 3, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    def->place("jdt_mc", [] { return stirBar(); }, stir, frames, {1, 0, -700, 1, 1, 0, 1});
    // A look without a stirring animation places no `jiaoban`. The handlers look the clip up each
    // time and do without it if it is absent.
    if (look.stirring) def->place("jiaoban", look.stirring, stir, frames, {1, kBowlX, kBowlY - 30, 1, 1, 0, 1});
    def->place("zhuan", [] { return stirArrow(); }, stir, stirTo, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    def->place("dao5",
               [] {
                   auto c = rt::make<rt::Clip>(paddleDef(false));
                   makeCursor(*c);
                   return c;
               },
               stir, stirTo, {1, kBowlX + kPaddleRestX, kBowlY + kPaddleRestY, 1, 1, 0, 1});
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, look.hintX, 300, 1, 1, 0, 1}).hidden();
    def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, frames, {1, kBowlX, kBowlY, 1, 1, 0, 1});
    return def;
}

}  // namespace

// The search starts at the parent, so the node itself is not considered. It gives null for a clip
// that stands outside such a page, and callers must allow for that.
const RiceMixingPage* riceMixingPageAbove(const rt::Node& from) {
    for (rt::Container* p = from.parent(); p; p = p->parent())
        if (auto* page = dynamic_cast<const RiceMixingPage*>(p)) return page;
    return nullptr;
}

// ---------------------------------------------------------------- the page

RiceMixingPage::RiceMixingPage(const RiceMixingSettings& settings)
    : MakePage(pageDef(settings)), settings_(settings), look_(riceLookArt(settings.look)) {
    // The slide-out moves x alone: the containers leave opaque.
    setSlideVariant({false, false});
    const int n = containers();
    // Turns count from 0 here, while the frame helpers take them from 1.
    for (int t = 0; t < n; ++t) {
        addFrameScript(inFrame(t + 1), [this, t] { containerIn(t); });
        addFrameScript(dragFrame(t + 1), [this, t] { containerDrag(t); });
        addFrameScript(pourFrame(t + 1), [this, t] { containerPour(t); });
        addFrameScript(outFrame(t + 1), [this, t] { containerOut(t); });
    }
    const int paddleIn = 4 * n + 1;
    addFrameScript(paddleIn, [this] {
        if (rt::Node* p = at("tool5")) wpMoveFun1(*p, kPaddleInX);
    });
    // The rack paddle is pressed, not dragged. The press is armed only on this frame, after the
    // slide-in, and stirStart disarms it.
    addFrameScript(paddleIn + 1, [this] {
        if (rt::Node* p = at("tool5")) {
            armStepOnPress(*p);
            showTapCue(*p, &texts::kTapPaddle);
        }
    });
    addFrameScript(paddleIn + 2, [this] { stirStart(); });
    addFrameScript(paddleIn + 3, [this] {
        if (rt::Node* p = at("tool5")) {
            p->visible = true;
            wpMoveFun2(*p, kToolOutX);
        }
    });
    // The listener is added before the sparkle starts, so that its end cannot be missed. That
    // event is what leads on from the page.
    addFrameScript(paddleIn + 4, [this] {
        if (auto* s = as<rt::Clip>("shan")) {
            s->addEventListener(kShanOver, this, &RiceMixingPage::shanOver);
            s->gotoAndPlay(2);
        }
    });
}

// A shared look is drawn from 1 up and is a frame number already; a look per container is drawn
// from 0, so 0 to 2 become frames 1 to 3.
int RiceMixingPage::variantFrame() const {
    return static_cast<int>(heziRandom) + (settings_.look == RiceLook::Shared ? 0 : 1);
}

// Draws the look for this turn, then slides the container in. On the first turn the bowl must rise
// before that, so the slide starts from the tween's completion instead.
void RiceMixingPage::containerIn(int turn) {
    if (turn == 0) stop();
    // Drawn before any clip of the page takes its look (frame actions run parent first).
    if (settings_.look == RiceLook::Shared) {
        if (turn == 0)
            heziRandom = std::clamp(static_cast<unsigned>(std::floor(random01() * kSharedLooks)) + 1, 1u,
                                    static_cast<unsigned>(kSharedLooks));
    } else if (turn != settings_.keepLook) {
        // `keepLook` is a turn counted from 0, not a tool number. With 3, the fourth container
        // skips the draw and shows what the third one drew. The first two containers have three
        // looks to draw from, the others two.
        heziRandom = draw(turn < 2 ? 3u : 2u);
    }
    if (turn > 0) {
        if (rt::Node* t = at(toolName(turn))) wpMoveFun1(*t, look_.containerInX(tool(turn)));
        return;
    }
    // The bowl rises into place; then the rice container comes in.
    rt::Node* bowl = at("wan");
    if (!bowl) return;
    // The resting height is read before the bowl is pushed down, so the tween ends wherever the
    // definition placed it.
    double placed = bowl->y;
    bowl->y = placed + kBowlRise;
    rt::TweenSpec s;
    s.seconds = 1;
    s.to.y = placed;
    s.ease = rt::Ease::QuadOut;
    s.owner = this;
    s.onComplete = [this] { tool1Out(); };
    rt::tweens().to(*bowl, std::move(s));
}

void RiceMixingPage::tool1Out() {
    // Runs once the bowl is in place. The name is fixed, so the first tool in the settings must be
    // 1, or no container would slide in here.
    if (rt::Node* t = at("tool1")) wpMoveFun1(*t, look_.containerInX(1));
}

void RiceMixingPage::setHome(int tool, double x, double y) {
    // Indexed by tool number. Slot 0 is unused and 5 is the paddle, which has no home; both are
    // null, and the check below skips them.
    double* xs[7] = {nullptr, &tool1_x, &tool2_x, &tool3_x, &tool4_x, nullptr, &tool6_x};
    double* ys[7] = {nullptr, &tool1_y, &tool2_y, &tool3_y, &tool4_y, nullptr, &tool6_y};
    if (tool < 1 || tool > 6 || !xs[tool]) return;
    *xs[tool] = x;
    *ys[tool] = y;
}

// Arms the drag of this turn's container onto the bowl. If either is missing, it logs and arms
// nothing.
void RiceMixingPage::containerDrag(int turn) {
    auto* t = as<rt::Clip>(toolName(turn));
    rt::Node* bowl = at("wan");
    if (!t || !bowl) {
        rt::debug("RiceMixingPage: " + toolName(turn) + " or the bowl is missing");
        return;
    }
    // The callbacks are handed over for this same clip, so they hold it weakly: a strong pointer
    // could keep the clip alive through its own handlers.
    std::weak_ptr<rt::Node> wt = t->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = bowl;
    opts.hintHide = HintHide::OnRelease;
    opts.onPress = [wt] {
        if (auto c = std::dynamic_pointer_cast<rt::Clip>(wt.lock())) c->gotoAndStop(2);
    };
    // The home is known only once armToolDrag has recorded it; the hit puts the container back.
    auto home = std::make_shared<Home>();
    *home = armToolDrag(
        *t, parts::overlapping(*t, *bowl),
        [this, wt, home] {
            // Goes back before okFun, so that the container, hidden during the pour, slides out
            // from its home and not from over the bowl.
            if (auto c = wt.lock()) {
                c->x = home->x;
                c->y = home->y;
            }
            okFun();
        },
        opts, 1);
    setHome(tool(turn), home->x, home->y);
}

void RiceMixingPage::containerPour(int turn) {
    if (rt::Node* t = at(toolName(turn))) t->visible = false;
    // One step per pour: after turn t, counted from 0, the contents stand on frame t + 2. Running
    // this twice for one turn would show a seasoning too early.
    if (auto* rice = as<rt::Clip>("rice")) rice->nextFrame();
}

void RiceMixingPage::containerOut(int turn) {
    auto* t = as<rt::Container>(toolName(turn));
    if (!t) return;
    t->visible = true;
    // The rice container leaves empty: its rice `mc`, in it or in its bowl `wan`.
    rt::Node* mc = t->getChildByName("mc");
    // The inner bowl is searched only when the container has no `mc` directly. If neither has one,
    // the container leaves as it is.
    if (auto* bowl = dynamic_cast<rt::Container*>(t->getChildByName("wan")); !mc && bowl)
        mc = bowl->getChildByName("mc");
    if (mc) mc->visible = false;
    wpMoveFun2(*t, kToolOutX);
}

void RiceMixingPage::stirStart() {
    if (rt::Node* paddle = at("tool5")) {
        // The rack paddle gives way to the cursor `dao5`. It is hidden, not removed, because it is
        // shown again on the next frame to slide out.
        disarmStepOnPress(*paddle);
        paddle->visible = false;
    }
    if (auto* bar = as<rt::Clip>("jdt_mc")) bar->gotoAndStop(1);
    if (auto* rice = as<rt::Clip>("rice")) {
        // `rice_gai` exists on the last frame alone, so the jump must come before the lookup that
        // makes it transparent.
        rice->gotoAndStop(rice->totalFrames());
        makeWholePressTarget(*rice);
        if (rt::Node* gai = rice->getChildByName("rice_gai")) gai->alpha = 0;
    }
    jiao = 0;
    num = 0;
    jshiNum = 0;
    stirring_ = true;
    addEventListener(rt::ev::MouseMove, this, &RiceMixingPage::tfMoveHandler);
    // The tick serves only to bring the animation to rest, so a look without one needs none.
    if (at("jiaoban")) tick_ = rt::clock().addTick(this, [this] { enterHandler(); });
}

// Each pointer move counts as stirring, whatever its length. It turns the rice and moves the
// cursor; every kMovesPerStep moves make one bar step with a burst, and kSteps steps end the
// stirring.
void RiceMixingPage::tfMoveHandler(rt::Event&) {
    if (!stirring_) return;
    auto* stir = as<rt::Clip>("jiaoban");
    // Started only from its resting frame, so that further moves do not disturb an animation
    // already running.
    if (stir && stir->currentFrame() == 1) stir->play();
    // Restarts the idle count that enterHandler raises.
    jiao = 1;
    ++num;
    if (auto* rice = as<rt::Clip>("rice")) turnStirredRice(*rice);
    if (rt::Node* cursor = at("dao5")) {
        rt::Point p = pointer();
        cursor->x = p.x;
        cursor->y = p.y;
    }
    if (rt::Node* hint = at("zhuan")) {
        hint->rotation += 1;
        holdStirCue(*hint);
    }
    if (num < static_cast<unsigned>(kMovesPerStep)) return;
    ++jshiNum;
    num = 0;
    // A random 0.5 gives floor(3) + 1 = 4, hence `a4`. The clamp keeps the number among the six
    // bursts placed.
    const int burst = std::clamp(static_cast<int>(std::floor(random01() * 6)) + 1, 1, 6);
    if (auto* a = as<rt::Clip>("a" + std::to_string(burst))) look_.playBurst(*a);
    if (auto* bar = as<rt::Clip>("jdt_mc")) bar->gotoAndStop(clampFrame(*bar, jshiNum));
    if (jshiNum >= static_cast<unsigned>(kSteps)) stirEnd();
}

void RiceMixingPage::enterHandler() {
    if (!stirring_) return;
    ++jiao;
    // Equality makes this act once per pause: the count goes on rising past kIdleTicks until the
    // next move sets it back to 1.
    if (jiao == kIdleTicks)
        if (auto* stir = as<rt::Clip>("jiaoban")) stir->gotoAndStop(1);
}

void RiceMixingPage::stirEnd() {
    // The flag is cleared first, so a move or tick that still arrives does nothing. This also runs
    // from within the move handler, where it must stay the last action.
    stirring_ = false;
    removeEventListener(rt::ev::MouseMove, this, &RiceMixingPage::tfMoveHandler);
    if (tick_) rt::clock().cancel(tick_);
    tick_ = 0;
    if (auto* stir = as<rt::Clip>("jiaoban")) stir->gotoAndStop(1);
    if (rt::Node* hint = at("zhuan")) hint->visible = false;
    okFun();
}

void RiceMixingPage::shanOver(rt::Event&) {
    // The listener goes before the page moves on, so one sparkle makes one step.
    if (auto* s = as<rt::Clip>("shan")) s->removeEventListener(kShanOver, this, &RiceMixingPage::shanOver);
    stepRoot();
}

rt::NodePtr makeRiceMixingPage(const RiceMixingSettings& settings) { return rt::make<RiceMixingPage>(settings); }

// ---------------------------------------------------------------- clips of both looks

MixingBowl::MixingBowl(std::shared_ptr<const rt::ClipDef> looks) : rt::Clip(std::move(looks)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        stop();
        if (const RiceMixingPage* page = riceMixingPageAbove(*this); page && page->bowlSharesLook()) {
            gotoAndStop(clampFrame(*this, page->variantFrame()));
            return;
        }
        // Reached with a look per container, or with no page above. One draw in three shows frame
        // 2; otherwise the bowl stays on frame 1.
        wanRandom = draw(3);
        if (wanRandom == 0) gotoAndStop(2);
    });
}

VariantGroup::VariantGroup(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        // Read when the clip's first frame runs, not in the constructor, where the clip has no
        // parent yet and the page could not be found.
        const RiceMixingPage* page = riceMixingPageAbove(*this);
        gotoAndStop(clampFrame(*this, page ? page->variantFrame() : 1));
    });
}

RiceTool::RiceTool(std::shared_ptr<const rt::ClipDef> def) : rt::Clip(std::move(def)) {
    // With its children off, a press on any part counts as one on the container. It waits on frame
    // 1 until the drag's press handler shows frame 2.
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
}

RicePourClip::RicePourClip(std::shared_ptr<const rt::ClipDef> def) : PourClip(std::move(def)) {
    mouseEnabled = false;
    mouseChildren = false;
}

rt::NodePtr stirBar() {
    constexpr int kSteps = RiceMixingPage::kSteps;
    auto d = parts::framesDef(kSteps, [](rt::Graphics& g, int f) {
        g.lineStyle(4, 0x5A3A1A);
        g.beginFill(0xFFFFFF);
        g.drawRoundRect(-300, -25, 600, 50, 20);
        g.endFill();
        g.noLine();
        g.beginFill(0x6CC04A);
        // The fill grows with the frame: half the steps give 296 of 592, and the last frame fills
        // the 600 wide frame but for 4 at each side.
        g.drawRoundRect(-296, -21, 592.0 * f / kSteps, 42, 18);
        g.endFill();
    });
    auto c = rt::make<kit::StillClip>(d);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

rt::NodePtr stirArrow() { return kit::GestureCue::circle(kStirCueRadiusX, kStirCueRadiusY); }

void holdStirCue(rt::Node& hint) {
    // Freezes the cue on its arrow at the first move. Later calls find it stopped and change
    // nothing, while the caller keeps turning it.
    if (auto* c = dynamic_cast<rt::Clip*>(&hint); c && c->isPlaying()) c->gotoAndStop(kit::GestureCue::kArrowFrame);
}

// Turns both layers by the same degree per move, so they stay aligned, and fades the mixed layer
// in. After 50 moves it has alpha 0.25; after 200 it is opaque and stays so.
void turnStirredRice(rt::Clip& rice) {
    if (rt::Node* r = rice.getChildByName("rice")) r->rotation += 1;
    if (rt::Node* gai = rice.getChildByName("rice_gai")) {
        gai->rotation += 1;
        gai->alpha = std::min(1.0, gai->alpha + 0.005);
    }
}

}  // namespace levels
