#include "levels/assembly/triple_roll_page.h"

#include <algorithm>
#include <array>

#include "kit/still_clip.h"
#include "levels/assembly/rice_scoop_clip.h"
#include "levels/assembly/roll_parts.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

// Placement (the page's art): the tools stand low at y 470 and, before their first visit,
// wait where a tool that left waits (x 1050); the targets `mi1` (520 x 200), `zicai`
// (600 x 340), the rice `mifan` (520 x 300, 13 frames: four more per cycle) and the roll
// `shousi` stand in the work area around (0, -250). The stack `tool1` has four frames (three
// items, then one fewer per frame). The roll of each cycle is drawn from its rolling frames
// on; `shousi` is brought back to the work area, opaque, when the cycle's tap to roll opens.
constexpr double kToolY = kToolRowY;
constexpr double kWorkX = 0, kWorkY = -250;

// The fillings of the three cycles, as cut on the level's cutting page: cucumber, egg roll,
// crab stick.
const assembly_art::Fillings kFillings = {1, 2, 3};
int fillingOf(int frame) { return kFillings[static_cast<size_t>(std::clamp(frame, 0, 2))]; }

// Frames of a cycle, counted as in the first cycle (2 ... 43).
constexpr int kLaid = 4;        // the stack item lies on mi1 from here
constexpr int kRiceFrom = 7;    // the rice lies on the sheet from here
constexpr int kTapsFrom = 8;    // the four tap frames 8 ... 11
constexpr int kFillingOn = 14;  // the filling lies on from here
constexpr int kRollFrom = 16, kRollTo = 41;

// The frame of the first cycle that page frame `f` repeats (2 ... 43), and its cycle (0 ... 2).
int cycleFrame(int f) { return f < 2 ? f : (f - 2) % TripleRollPage::kCycle + 2; }
int cycleOf(int f) { return f < 2 ? 0 : std::min(2, (f - 2) / TripleRollPage::kCycle); }

// The stack: frame 1 three items, one fewer on each further frame.
rt::NodePtr stack() {
    auto def = parts::framesDef(4, [](rt::Graphics& g, int f) {
        art::footprint(g, 360, 200);
        art::shadow(g, 0, 84, 300, 30);
        for (int i = 0; i < 4 - f; ++i) art::wrapperSheet(g, 1, 300, 110, 6, -8 + i * 8, -22 + i * 14);
    });
    auto c = rt::make<kit::StillClip>(def);
    c->mouseChildren = false;
    c->addChild(art::nameTag(texts::tr(texts::kNori), 124));
    return c;
}

// Frame 1 the stack item, frames 2 ... 4 the fillings of the three cycles.
rt::NodePtr itemCursor() {
    auto def = parts::framesDef(4, [](rt::Graphics& g, int f) {
        if (f == 1) art::wrapperSheet(g, 1, 300, 110, 6);
        else assembly_art::drawFilling(g, fillingOf(f - 2), 300, 60);
    });
    auto c = rt::make<kit::StillClip>(def);
    makeCursor(*c);
    return c;
}

// A node that takes no input, whose bounds are the given rectangle (drawn faintly when
// `outline` is set).
rt::NodePtr target(double w, double h, bool outline) {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    if (outline) c->graphics.lineStyle(3, 0xE2574C, 0.6);
    c->graphics.beginFill(0xFFFFFF, outline ? 0.12 : 0.0);
    c->graphics.drawRoundRect(-w / 2, -h / 2, w, h, 24);
    c->graphics.endFill();
    c->graphics.noLine();
    return c;
}

// The rice, 13 frames (four more per cycle); its frames carry only its bounds, the drawing
// follows the page.
rt::NodePtr rice() {
    auto def = parts::framesDef(1 + 3 * TripleRollPage::kHitsPerCycle, [](rt::Graphics& g, int) {
        g.noLine();
        g.beginFill(0xFFFFFF, 0.0);
        g.drawRect(-260, -150, 520, 300);
        g.endFill();
    });
    auto c = rt::make<kit::StillClip>(def);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

// What lies on the mat in the cycle shown: the sheet, the rice spread so far, the filling.
rt::NodePtr laid() {
    return rt::make<parts::PageFrameArt>(
        [](rt::Graphics& g, int frame) {
            int r = cycleFrame(frame);
            if (r < kLaid || r >= kRollFrom) return;
            art::wrapperSheet(g, 1, 600, 340, 8);
            if (r >= kRiceFrom) {
                double t = std::clamp((r - kTapsFrom) / 4.0, 0.0, 1.0);
                double w = 160 + 360 * t, h = 100 + 180 * t;
                art::riceBed(g, w, h, 30);
            }
            if (r >= kFillingOn) assembly_art::drawFilling(g, fillingOf(cycleOf(frame)), 460, 28);
        },
        rt::Rect{-310, -180, 620, 360});
}

// The roll of the cycle: drawn from the rolling frames on.
rt::NodePtr roll() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    c->addChild(rt::make<parts::PageFrameArt>(
        [](rt::Graphics& g, int frame) {
            int r = cycleFrame(frame);
            if (r < kRollFrom || frame >= TripleRollPage::kFrames) return;
            double t = std::clamp((r - kRollFrom) / double(kRollTo - kRollFrom), 0.0, 1.0);
            assembly_art::drawRolling(g, {1, false, {fillingOf(cycleOf(frame))}}, t, 600, 300, 120);
        },
        rt::Rect{-320, -160, 640, 320}));
    return c;
}

std::shared_ptr<const rt::ClipDef> pageDef() {
    static std::shared_ptr<const rt::ClipDef> cached;
    if (cached) return cached;
    auto def = std::make_shared<rt::ClipDef>();
    const int n = TripleRollPage::kFrames;
    const double wait = TripleRollPage::kWaitX;
    def->frames(n);
    parts::addInputSurface(*def, n);
    // Each roll: the nori, the rice, its spreading, the filling, the tap that rolls it.
    int step = 0;
    for (int c = 0; c < 3; ++c) {
        const int b = TripleRollPage::kCycle * c;
        parts::stepCaption(*def, ++step, texts::kNoriSheetUp, c == 0 ? 1 : b + 2, b + 4);
        parts::stepCaption(*def, ++step, texts::kRiceOnNori, b + 5, b + 7);
        parts::stepCaption(*def, ++step, texts::kTapSpread, b + 8, b + 11);
        parts::stepCaption(*def, ++step, texts::kAddFillings, b + 12, b + 14);
        parts::stepCaption(*def, ++step, texts::kTapToRoll, b + 15, b + 15);
        parts::stepCaption(*def, ++step, texts::kTriple, b + 16, c == 2 ? n : b + 43);
    }
    // Every child stands over the whole page: the cycles carry what the children show.
    def->place("instanceMat", [] { return assembly_art::workMat(); }, 1, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("mi1", [] { return target(520, 200, true); }, 1, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("instanceLaid", [] { return laid(); }, 1, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("zicai", [] { return target(600, 340, false); }, 1, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("mifan", [] { return rice(); }, 1, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("shousi", [] { return roll(); }, 1, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    def->place("tool1", [] { return stack(); }, 1, n, {1, wait, kToolY, 1, 1, 0, 1});
    def->place("tool2", [] { return assembly_art::riceTool(); }, 1, n, {1, wait, kToolY, 1, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        int look = kFillings[static_cast<size_t>(i)];
        def->place("tool" + std::to_string(3 + i), [look] { return assembly_art::fillingTool(look); }, 1, n,
                   {1, wait, kToolY, 1, 1, 0, 1});
    }
    def->place("shaozi", [] { return rt::make<RiceScoopClip>(kRiceScoopStopFrame); }, 1, n,
               {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    def->place("cai_mouse", [] { return itemCursor(); }, 1, n, {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    def->place("chanzi", [] { return assembly_art::spatula(); }, 1, n, {1, kCursorParkX, kWorkY, 1, 1, 0, 1}).hidden();
    def->place("tip_drag", [] { return parts::dragHint(); }, 1, n, {1, 0, 330, 1, 1, 0, 1}).hidden();
    def->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, n, {1, kWorkX, kWorkY, 1, 1, 0, 1});
    cached = def;
    return cached;
}

}  // namespace

TripleRollPage::TripleRollPage() : MakePage(pageDef()) {
    // Slides in made opaque first; leaves faded.
    setSlideVariant({true, true});
    // Frame 1 has no stop: the page plays on to frame 2, which stops it.
    addFrameScript(1, [this] {
        if (rt::Node* s = at("shan")) s->visible = false;
    });
    for (int c = 0; c < 3; ++c) cycle(c);
    addFrameScript(kFrames, [this] { stepRoot(); });
}

void TripleRollPage::cycle(int c) {
    const int b = kCycle * c;
    const std::string filling = "tool" + std::to_string(3 + c);
    addFrameScript(b + 2, [this] {
        stop();
        slideIn("tool1");
    });
    addFrameScript(b + 3, [this] { stackDrop(); });
    addFrameScript(b + 4, [this] { slideOut("tool1"); });
    addFrameScript(b + 5, [this] {
        if (auto* t = as<rt::Container>("tool2"))
            if (rt::Node* mc = t->getChildByName("mc")) mc->visible = true;
        slideIn("tool2");
    });
    addFrameScript(b + 6, [this] { scoopDrop(); });
    addFrameScript(b + 7, [this] { slideOut("tool2"); });
    addFrameScript(b + 8, [this] { openSpatulaTaps(); });
    addFrameScript(b + 12, [this, filling] {
        slideIn(filling);
        closeSpatulaTaps();
    });
    addFrameScript(b + 13, [this, c] { fillingDrop(3 + c, 2 + c); });
    addFrameScript(b + 14, [this, filling] { slideOut(filling); });
    addFrameScript(b + 15, [this] {
        // The roll of this cycle forms where the rice lies.
        if (rt::Node* s = at("shousi")) {
            s->x = kWorkX;
            s->y = kWorkY;
            s->alpha = 1;
        }
        addEventListener(rt::ev::MouseDown, this, &TripleRollPage::aaHandler);
        showTapCueAt({kWorkX, kWorkY});
    });
    addFrameScript(b + 42, [this] {
        stop();
        if (auto* s = as<rt::Clip>("shan")) {
            s->visible = true;
            s->gotoAndPlay(2);  // its frame 27 moves the page on
        }
    });
    addFrameScript(b + 43, [this] { slideOut("shousi"); });
}

void TripleRollPage::outComplete(rt::Node& node) {
    okFun();
    // The next frame may have moved the level root on; then nothing of the page is touched.
    if (!disposed()) node.x = kWaitX;
}

void TripleRollPage::slideIn(const std::string& name) { wpMoveFun1(name, kToolInX); }

void TripleRollPage::slideOut(const std::string& name) { wpMoveFun2(name, kToolOutX); }

void TripleRollPage::stackDrop() {
    auto* stackClip = as<rt::Clip>("tool1");
    auto* cursor = as<rt::Clip>("cai_mouse");
    rt::Node* goal = at("mi1");
    if (!stackClip || !cursor || !goal) {
        rt::debug("levels: triple roll page misses a child for the stack drop");
        return;
    }
    std::weak_ptr<rt::Node> ws = stackClip->ptr(), wc = cursor->ptr(), wg = goal->ptr();
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = goal;
    // The press lifts one item off the stack; a miss puts it back.
    opts.onPress = [ws] {
        if (auto s = std::dynamic_pointer_cast<rt::Clip>(ws.lock())) s->nextFrame();
    };
    opts.onMiss = [ws] {
        if (auto s = std::dynamic_pointer_cast<rt::Clip>(ws.lock())) s->prevFrame();
    };
    armCursorDrag(
        *stackClip, *cursor, 1,
        [wc, wg] {
            auto c = wc.lock();
            auto g = wg.lock();
            return c && g && overlapTest(*c, *g);
        },
        [this] { okFun(); }, opts, 2);
}

void TripleRollPage::scoopDrop() {
    auto* tool = as<rt::Container>("tool2");
    auto* scoop = as<rt::Clip>("shaozi");
    rt::Node* goal = at("zicai");
    if (!tool || !scoop || !goal) {
        rt::debug("levels: triple roll page misses a child for the scoop drop");
        return;
    }
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = goal;
    // Played at the fixed spot; its stop frame moves the page on.
    armCursorDrag(*tool, *scoop, 1, parts::overlapping(*scoop, *goal), playScoopAt(*scoop, kScoopSpot), opts, 1);
}

void TripleRollPage::openSpatulaTaps() {
    hits_ = 0;
    if (rt::Node* c = at("chanzi")) {
        c->visible = true;
        c->x = kSpatulaStart.x;
        c->y = kSpatulaStart.y;
    }
    displayRoot().addEventListener(rt::ev::Click, this, &TripleRollPage::puHandler);
    // One cue over all the taps of the run, each of which steps the page.
    if (rt::Node* rice = at("mifan")) showTapCue(*rice, nullptr, currentFrame() + kSpatulaTaps - 1);
}

void TripleRollPage::closeSpatulaTaps() {
    displayRoot().removeEventListener(rt::ev::Click, this, &TripleRollPage::puHandler);
    hideTapCue();
    if (rt::Node* c = at("chanzi")) {
        c->visible = false;
        c->x = kCursorParkX;
    }
}

void TripleRollPage::puHandler(rt::Event&) {
    // A parked level (given up during the taps) still hears the display root's clicks.
    if (!parts::shownOnScreen(*this)) return;
    rt::Node* spat = at("chanzi");
    auto* riceClip = as<rt::Clip>("mifan");
    if (!spat || !riceClip) return;
    rt::Point p = pointer();
    spat->x = p.x;
    spat->y = p.y;
    if (!overlapTest(*spat, *riceClip)) return;
    ++hits_;
    riceClip->nextFrame();
    okFun();
}

void TripleRollPage::fillingDrop(int tool, int cursorFrame) {
    auto* t = as<rt::Container>("tool" + std::to_string(tool));
    auto* cursor = as<rt::Clip>("cai_mouse");
    rt::Node* goal = at("mi1");
    if (!t || !cursor || !goal) {
        rt::debug("levels: triple roll page misses a child for the filling drop of tool" + std::to_string(tool));
        return;
    }
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = goal;
    armCursorDrag(
        *t, *cursor, cursorFrame, parts::overlapping(*cursor, *goal), [this] { okFun(); }, opts, 1);
}

void TripleRollPage::aaHandler(rt::Event&) {
    removeEventListener(rt::ev::MouseDown, this, &TripleRollPage::aaHandler);
    play();
}

rt::NodePtr makeTripleRollPage() { return rt::make<TripleRollPage>(); }

}  // namespace levels
