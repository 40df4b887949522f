/*
 * Lays out a page of 57 frames as named nodes and drives it with frame scripts that look those
 * nodes up. Frames 1 to 3 choose the wrapper, 4 to 7 handle the rice, 8 to 16 repeat a three-frame
 * pattern for the fillings, and 17 to 57 roll everything up. The wrapper number travels through
 * the level root's piNum: stripRelease writes it, and the script of frame 18 reads it to pick the
 * look of the roll. Node names, the frame ranges in pageDef and the script frames in the
 * constructor depend on each other and have to change together.
 */
#include "levels/assembly/wrapper_roll_page.h"

#include <algorithm>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "kit/sushi_form.h"
#include "levels/assembly/rice_spread_clip.h"
#include "levels/assembly/roll_parts.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/food_art.h"
#include "levels/common/level_root.h"
#include "levels/common/page_parts.h"
#include "levels/common/placement.h"
#include "levels/common/plate_parts.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels {

namespace {

constexpr int kFrames = 57;
constexpr int kPaintFrame = 6;
constexpr int kRollFrame = 17;
constexpr double kWorkY = -300;
constexpr double kToolY = kToolRowY;
constexpr double kToolStartX = kToolEntryX;
constexpr double kIconGap = 180;
// A listener is taken off with the event, owner and key it was added with, so the two presses on
// the page have a key each.
constexpr const char* kHandKey = "downHandler";
constexpr const char* kRollKey = "aaHandler";
// The fillings, as cut on the level's board: cucumber, avocado, carrot.
const assembly_art::Fillings kFillings = {1, 6, 7};
// A look number like those in kFillings, which drawLaid compares against; kit::food::kCarrot in
// that function is a fill colour, not this number.
constexpr int kCarrot = 7;  // cut into strips on the board

// A filling laid on the rice, w x h around (cx, cy): the carrot as the strips it was cut into.
void drawLaid(rt::Graphics& g, int look, double w, double h, double cx = 0, double cy = 0) {
    if (look != kCarrot) {
        assembly_art::drawFilling(g, look, w, h, cx, cy);
        return;
    }
    // Three square-ended strips laid side by side along the roll, each with its lighter core.
    const double sh = h * 0.45;
    // For w 460 and h 28 a strip is 12.6 high and the centres are 11.97 apart, so neighbours
    // overlap slightly and the bundle is about 36.5 high. The widths are 395.6, 414 and 395.6, and
    // the outer two are shifted 13.8 to the left and right, which keeps the ends uneven.
    for (int i = 0; i < 3; ++i) {
        const double bw = w * (0.86 + 0.04 * (i % 2));
        const double bx = cx - bw / 2 + (i - 1) * w * 0.03;
        const double by = cy - sh / 2 + (i - 1) * sh * 0.95;
        g.lineStyle(2, art::palette::kInk);
        g.beginFill(kit::food::kCarrot);
        g.drawRoundRect(bx, by, bw, sh, 3);
        g.endFill();
        g.noLine();
        g.beginFill(0xFFB74D);
        g.drawRect(bx + 8, by + sh * 0.35, bw - 16, sh * 0.25);
        g.endFill();
    }
}

rt::NodePtr wrapperStrip() {
    auto holder = rt::make<rt::Container>();
    art::shelf(holder->graphics, {-20, -110, 1040, 220});
    auto icons = rt::make<rt::Container>();
    icons->name = "icons";
    for (int k = 1; k <= first::kWrappers; ++k) {
        auto icon = rt::make<rt::Container>();
        icon->name = "t" + std::to_string(k);
        // The pitch is 234, so t1 stands at 110, t2 at 344 and t3 at 578, with 44 between cards
        // 190 wide. The digits in the name are the wrapper number that stripRelease reads back.
        icon->x = 110 + (k - 1) * kIconGap * 1.3;
        // Each wrapper drawn as a sheet on its card, named.
        art::card(icon->graphics, 190, 170);
        art::wrapperSheet(icon->graphics, k, 150, 84, 16, 0, -22);
        icon->addChild(art::nameTag(kit::Language::name(kit::wrapperLook(k)), 52, art::kCardTagSize));
        icons->addChild(icon);
    }
    holder->addChild(icons);
    return holder;
}

// A clip of one frame per wrapper, resting on frame 1.
rt::NodePtr wrapperClip(double w, double h, double corner, bool roll) {
    // The frame number is used as the wrapper number, so showing frame n on the sheet `zicai` and
    // on the roll `juan` gives both the same wrapper.
    auto def = parts::framesDef(first::kWrappers, [w, h, corner, roll](rt::Graphics& g, int f) {
        if (roll) assembly_art::drawRollLog(g, {f, false, {}}, w, h);
        else art::wrapperSheet(g, f, w, h, corner);
    });
    auto c = rt::make<kit::StillClip>(def);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

std::shared_ptr<const rt::ClipDef> pageDef(const WrapperRollPage::PaintingFactory& painting) {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(kFrames);
    parts::addInputSurface(*d, kFrames);
    parts::stepCaption(*d, 1, texts::kPickWrapper, 1, 2);
    parts::stepCaption(*d, 2, texts::kTapBowl, 3, kPaintFrame - 1);
    parts::stepCaption(*d, 3, texts::kPaintRice, kPaintFrame, kPaintFrame);
    parts::stepCaption(*d, 4, texts::kAddFillings, kPaintFrame + 1, kRollFrame - 1);
    parts::stepCaption(*d, 5, texts::kTapToRoll, kRollFrame, kRollFrame);
    parts::stepCaption(*d, 6, texts::kWrapperRoll, kRollFrame + 1, kFrames);
    // The order of the place calls is the stacking order from back to front: mat, sheet, rice,
    // painting, fillings, then tools and cursors.
    d->place("instanceMat", [] { return assembly_art::workMat(); }, 1, kRollFrame, {1, 0, kWorkY, 1, 1, 0, 1});
    d->place("zicai", [] { return wrapperClip(680, 400, 12, false); }, 1, kRollFrame, {1, 0, kWorkY, 1, 1, 0, 1});
    // The rice painted on frame 6 stays on the sheet until the roll (shown when the painting ends).
    d->place("instanceRice", [] { return parts::deco([](rt::Graphics& g) { art::riceBed(g, 600, 340, 30); }); },
             kPaintFrame, kRollFrame, {1, 0, kWorkY, 1, 1, 0, 1});
    // With an empty factory there is no `instanceSpread` on the page, and riceBedAfterPainting
    // then hides the bed without setting up a watch.
    if (painting) d->place("instanceSpread", painting, kPaintFrame, kPaintFrame, {1, 0, 0, 1, 1, 0, 1});
    d->place("match_mc", [] { return assembly_art::fillingTarget(); }, 8, kRollFrame - 1, {1, 0, kWorkY, 1, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        int look = kFillings[static_cast<size_t>(i)];
        // The laid fillings appear on frames 10, 13 and 16, one frame after the drop of each is
        // armed, at y -330, -300 and -270. They stay until frame 17, after which `instanceRolling`
        // draws them.
        d->place("instanceLaid" + std::to_string(i + 1),
                 [look] { return parts::deco([look](rt::Graphics& g) { drawLaid(g, look, 460, 28); }); }, 10 + 3 * i,
                 kRollFrame, {1, 0, kWorkY - 30 + 30.0 * i, 1, 1, 0, 1});
    }
    // Rolling, frames 18 to 56: the sheet closes over the fillings; 57 shows the roll.
    d->place("instanceRolling",
             [] {
                 // The rice and fillings still flat, gathered into the roll `juan` over it.
                 return rt::make<parts::PageFrameArt>(
                     [](rt::Graphics& g, int frame) {
                         // t runs from 0 on frame 18 over 0.5 on frame 37 to 1 on frame 56. At 0.5
                         // the bed is 540 x 170 and the outer fillings lie 15 from the middle
                         // instead of 30. On frame 55 the height is still about 8.9, so frame 56
                         // is the one that draws nothing.
                         double t = std::clamp((frame - 18) / 38.0, 0.0, 1.0);
                         double h = 340 * (1 - t);
                         if (h < 8) return;
                         art::riceBed(g, 600 - 120 * t, h, 30);
                         for (int i = 0; i < 3; ++i) {
                             const double y = (-30 + 30.0 * i) * (1 - t);
                             drawLaid(g, kFillings[static_cast<size_t>(i)], 460 - 120 * t, 24, 0, y);
                         }
                     },
                     rt::Rect{-360, -180, 720, 360});
             },
             18, kFrames - 1, {1, 0, kWorkY, 1, 1, 0, 1});
    // Placed after `instanceRolling`, so the roll covers the rice and fillings that shrink behind
    // it.
    d->place("juan", [] { return wrapperClip(700, 150, 70, true); }, 18, kFrames, {1, 0, kWorkY, 1, 1, 0, 1});
    d->place("tool1", [] { return wrapperStrip(); }, 1, 3, {1, kToolStartX, 600, 1, 1, 0, 1});
    d->place("tool2", [] { return assembly_art::riceTool(); }, 4, 7, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        int look = kFillings[static_cast<size_t>(i)];
        d->place("tool" + std::to_string(3 + i), [look] { return assembly_art::fillingTool(look); }, 8 + 3 * i,
                 10 + 3 * i, {1, kToolStartX, kToolY, 1, 1, 0, 1});
    }
    // Both cursors exist on all frames and wait at kCursorParkX, so a step can fetch them without
    // creating them. The frames of `cai_mouse` follow the order of kFillings, which the
    // cursorFrame of fillingDrop relies on.
    d->place("cai_mouse", [] { return assembly_art::fillingCursor(kFillings); }, 1, kFrames,
             {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    d->place("chanzi", [] { return assembly_art::spatula(); }, 1, kFrames, {1, kCursorParkX, kWorkY, 1, 1, 0, 1});
    d->place("hand", [] { return parts::handHint(); }, kPaintFrame, kPaintFrame, {1, 0, kWorkY, 1, 1, 0, 1});
    d->place("tip_drag", [] { return parts::dragHint(); }, 1, kFrames, {1, 0, 330, 1, 1, 0, 1}).hidden();
    d->place("okBtn", [] { return parts::okButton(); }, 1, kFrames, {1, 0, kOkParkY, 1, 1, 0, 1});
    return d;
}

}  // namespace

WrapperRollPage::WrapperRollPage(PaintingFactory painting) : MakePage(pageDef(painting)) {
    setSlideVariant({false, false});  // the slide-out moves x alone
    addFrameScript(1, [this] {
        stop();
        // No wrapper is chosen yet; stripRelease shows the sheet at the first tap on a card.
        if (rt::Node* z = at("zicai")) z->visible = false;
        slideIn("tool1", -500);
    });
    addFrameScript(2, [this] { chooseWrapper(); });
    addFrameScript(3, [this] { slideOut("tool1", -2000); });
    addFrameScript(4, [this] { slideIn("tool2", 0); });
    addFrameScript(5, [this] {
        if (rt::Node* t = at("tool2")) armStepOnPress(*t);
    });
    addFrameScript(kPaintFrame, [this] {
        if (auto* t = dynamic_cast<rt::Container*>(at("tool2"))) {
            if (rt::Node* mc = t->getChildByName("mc")) mc->visible = false;
            // The bowl stays on the page through frame 7, so its step has to come off here, or
            // another press on it during the painting would move the page on.
            disarmStepOnPress(*t);
        }
        // The spatula follows the pointer and takes no input, so the first press on the page
        // while painting is the press on it.
        addListener(rt::ev::MouseDown, this, kHandKey, [this](rt::Event& e) { downHandler(e); });
        riceBedAfterPainting(*this, "instanceRice");
    });
    addFrameScript(7, [this] {
        // downHandler takes this listener off itself at the first press it accepts; this removal
        // covers a painting that ended without one.
        removeListener(rt::ev::MouseDown, this, kHandKey);
        // If the painting clip leaves with frame 6 before the watch of riceBedAfterPainting sees
        // the end, that watch stops without showing the bed, so it is shown here as well.
        if (rt::Node* rice = at("instanceRice")) rice->visible = true;
        // The spreading is done: the spatula goes back to its parking place.
        if (rt::Node* c = at("chanzi")) c->x = kCursorParkX;
        slideOut("tool2", -1100);
    });
    // Each filling takes three frames: slide in, wait for the drop, slide out. For i = 1 that is
    // `tool4` on frames 11, 12 and 13, with cursor frame 2.
    for (int i = 0; i < 3; ++i) {
        const int f = 8 + 3 * i;
        const std::string tool = "tool" + std::to_string(3 + i);
        addFrameScript(f, [this, tool] { slideIn(tool, 0); });
        addFrameScript(f + 1, [this, tool, i] { fillingDrop(tool, i + 1); });
        addFrameScript(f + 2, [this, tool] {
            // The filling now lies on the rice as an `instanceLaid` node, so its picture is taken
            // out of the tool before the tool leaves.
            if (auto* t = dynamic_cast<rt::Container*>(at(tool)))
                if (rt::Node* mc = t->getChildByName("mc")) mc->visible = false;
            slideOut(tool, -1100);
        });
    }
    addFrameScript(kRollFrame, [this] {
        addListener(rt::ev::MouseDown, this, kRollKey, [this](rt::Event& e) { aaHandler(e); });
        showTapCueAt({0, kWorkY});
    });
    addFrameScript(18, [this] {
        if (auto* j = dynamic_cast<rt::Clip*>(at("juan"))) {
            // `juan` comes in on this frame resting on its frame 1, so the choice has to be
            // applied now; without a level root it stays wrapper 1.
            LevelRoot* root = levelRoot();
            levels::showFrame(*j, root ? root->piNum : 1);
        }
    });
    addFrameScript(kFrames, [this] {
        // The page has been playing since aaHandler, so it has to be halted on the finished roll
        // before the root is stepped.
        stop();
        stepRoot();
    });
}

void WrapperRollPage::slideIn(const std::string& n, double x) { wpMoveFun1(n, x); }

void WrapperRollPage::slideOut(const std::string& n, double x) { wpMoveFun2(n, x); }

// Sets up the strip and the OK button and then waits for them: the strip callbacks decide what
// counts as a tap, and OK leads to continueHandler. If the strip, its icons or the button cannot
// be found, nothing is armed.
void WrapperRollPage::chooseWrapper() {
    auto* holder = dynamic_cast<rt::Container*>(at("tool1"));
    auto* icons = holder ? holder->child<rt::Container>("icons") : nullptr;
    rt::Node* button = at("okBtn");
    if (!holder || !icons || !button) return;
    ok_.attach(*this, *button, {kOkParkY, kOkParkY, 0.8, true, false});
    ok_.park();
    canSelect = true;
    strip_.attach(*this, *holder, *icons, kStripBound);
    showTapCue(*holder);
    // A move event that leaves the pointer where it was pressed is not a move.
    strip_.arm({[this](rt::Node*) {
                    // A press starts a new candidate tap, whatever the last gesture was, and
                    // records where it began.
                    canSelect = true;
                    pressAt_ = rt::runtime().pointer().position();
                },
                [this](rt::Event&) {
                    rt::Point p = rt::runtime().pointer().position();
                    // One real move spoils the tap for good: a press at (400, 600) that goes to
                    // (401, 600) and back is still a scroll.
                    if (p.x != pressAt_.x || p.y != pressAt_.y) canSelect = false;
                },
                [this](rt::Node*, bool) { stripRelease(); }});
    ok_.arm([this] { continueHandler(); });
}

void WrapperRollPage::stripRelease() {
    // The flag is read and then reset before the early return, so a scroll does not leave it false
    // after its release.
    const bool tap = canSelect;
    canSelect = true;
    if (!tap) return;
    rt::Node* under = rt::runtime().pointer().targetAt(rt::runtime().pointer().position());
    rt::Node* icon = strip_.iconOf(under);
    // A release between two cards gives no icon and so no number; the function then returns and an
    // earlier choice stands.
    auto n = icon ? itemNumber(icon->name, "t", first::kWrappers) : std::nullopt;
    if (!n) return;
    // The number is stored at the tap, before OK is pressed, and a tap on another card overwrites
    // it.
    if (LevelRoot* root = levelRoot()) root->piNum = static_cast<unsigned>(*n);
    if (auto* z = dynamic_cast<rt::Clip*>(at("zicai"))) {
        z->visible = true;
        levels::showFrame(*z, *n);
        z->alpha = 0.5;
        rt::TweenProps in;
        in.alpha = 1;
        tweenChild(z, in, rt::Ease::QuadOut);
    }
    ok_.show();
    // OK is next: the cue waits where it comes to rest.
    showTapCueAt({0, kOkShowY}, &texts::kWrapperPressOk);
}

void WrapperRollPage::continueHandler() {
    // The strip goes dead before the page moves on, so that no late tap can change piNum once OK
    // is pressed.
    strip_.disarm();
    okFun();
}

void WrapperRollPage::downHandler(rt::Event& e) {
    // The press on the bowl that brought this frame is still on its way up: not the spatula's.
    if (startedOn(e, "tool2")) return;
    // This comes after the check above, so the bowl's own press leaves the listener in place for
    // the next one.
    removeListener(rt::ev::MouseDown, this, kHandKey);
    if (rt::Node* h = at("hand")) {
        h->visible = false;
        h->x = kCursorParkX;
    }
}

void WrapperRollPage::aaHandler(rt::Event&) {
    // Removed before play(), because a second press reaching this handler after frame 57 has
    // stopped the page would set it playing again.
    removeListener(rt::ev::MouseDown, this, kRollKey);
    play();
}

// Arms the drag of one filling: the cursor shows frame cursorFrame, a drop counts when the cursor
// overlaps `match_mc`, and okFun runs on success. If the tool, the cursor or the target is absent,
// no drag is armed.
void WrapperRollPage::fillingDrop(const std::string& tool, int cursorFrame) {
    auto* t = dynamic_cast<rt::Container*>(at(tool));
    auto* cursor = dynamic_cast<rt::Clip*>(at("cai_mouse"));
    rt::Node* goal = at("match_mc");
    if (!t || !cursor || !goal) return;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = goal;
    armCursorDrag(
        *t, *cursor, cursorFrame, parts::overlapping(*cursor, *goal), [this] { okFun(); }, opts, 2);
}

void riceBedAfterPainting(MakePage& page, const std::string& rice) {
    if (rt::Node* bed = page.getChildByName(rice)) bed->visible = false;
    auto* clip = dynamic_cast<RiceSpreadClip*>(page.getChildByName("instanceSpread"));
    if (!clip) return;
    // The clip is held weakly, so the watch does not keep it alive after the page has dropped it.
    // `started` tells a painting that has not begun from one that is over, since painting() is
    // false in both cases.
    struct Watch {
        std::weak_ptr<rt::Node> clip;
        bool started = false;
        rt::Clock::Id id = 0;
    };
    // Shared between this function and the tick, because the tick cancels itself by an id that is
    // known only after addTick has returned.
    auto watch = std::make_shared<Watch>();
    watch->clip = clip->ptr();
    MakePage* p = &page;
    watch->id = rt::clock().addTick(p, [p, watch, rice] {
        auto c = std::dynamic_pointer_cast<RiceSpreadClip>(watch->clip.lock());
        if (c && c->painting()) watch->started = true;
        // Waits while the clip lives and is either painting or yet to start. With painting()
        // reading false, true, false over three ticks, the first two return here and the third
        // goes on to show the bed.
        if (c && (c->painting() || !watch->started)) return;
        rt::clock().cancel(watch->id);
        // A clip that is gone ends the watch without touching the page; frame 7 shows the bed
        // itself.
        if (!c) return;
        if (rt::Node* bed = p->getChildByName(rice)) bed->visible = true;
        if (rt::Node* h = p->getChildByName("hand")) {
            h->visible = false;
            h->x = kCursorParkX;
        }
    });
}

rt::NodePtr makeWrapperRollPage(WrapperRollPage::PaintingFactory painting) {
    return rt::make<WrapperRollPage>(std::move(painting));
}

}  // namespace levels
