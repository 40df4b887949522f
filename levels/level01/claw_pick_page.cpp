// Level 01's make page 2: claw pick.
#include "levels/level01/claw_pick_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/still_clip.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/common/swipe_cut_clip.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/level01_page_parts.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {

// Item numbers run from 1 to 7 and serve as the suffix of the belt nodes (p1 ... p7), as frame
// numbers of the held look and as the values of okFlag, so the tables below are read at item - 1.
constexpr int kItems = 7;
// The empty look must stay the last frame of heldDef, because the claw and the page reach it
// through totalFrames() and not by this number.
constexpr int kHeldNothing = 8;
constexpr double kBeltY = 300;
constexpr double kRailY = -560;   // the claw runs along this rail (page y)
constexpr double kClawY = -330;   // where the claw rests (page y)
// Measured from kClawY: -330 + 630 = 300, which is kBeltY, so the lowered jaws stand level with
// the belt items. If one of the three changes, the others must follow.
constexpr double kDrop = 630;     // how far its jaws go down
constexpr double kItemBox = 154;  // the box that a belt item's drop test reads

// The food that item k carries (a shared ingredient look) and the colour of its plate.
constexpr int kItemFood[kItems] = {5, 4, 1, 2, 3, 6, 7};
constexpr uint32_t kPlateRim[kItems] = {0xE57373, 0x64B5F6, 0xFFD54F, 0x81C784, 0xBA68C8, 0xFF8A65, 0x4DB6AC};

const kit::Words& foodName(int item) { return levels::ingredientLook(kItemFood[item - 1]).label; }

// Item k on its plate.
void drawItem(rt::Graphics& g, int item) {
    art01::beltPlate(g, 140, kPlateRim[item - 1]);
    art01::foodPiece(g, kItemFood[item - 1], 104, 58, 0, -18);
}

std::shared_ptr<const rt::ClipDef> itemDef(int item) {
    // No name on the belt: the sign names the food to catch and shows its picture.
    return itemLooks(
        kItemBox, kItemBox, [item](rt::Graphics& g) { drawItem(g, item); }, nullptr, SecondLook::Held, 0);
}

// Frames 1 ... 7 show the food of the item with the same number and frame 8 shows nothing.
// `hit_mc` lies on all eight, since wwjHitHandler looks for it while the claw is still empty.
std::shared_ptr<const rt::ClipDef> heldDef() {
    static auto d = [] {
        auto def = art01::looks(kHeldNothing, [](int f) -> rt::NodePtr {
            if (f == kHeldNothing) return rt::make<rt::Node>();
            return art01::deco([f](rt::Graphics& g) { art01::foodPiece(g, kItemFood[f - 1], 104, 58, 0, 10); });
        });
        // The grab zone between the claw's jaws, on every look.
        def->place(
            "hit_mc", [] { return art01::deco([](rt::Graphics& g) { art01::keepBox(g, 200, 120); }); }, 1,
            kHeldNothing);
        return std::shared_ptr<const rt::ClipDef>(def);
    }();
    return d;
}

// The claw's jaws around the held item: open, or closed on it.
void drawJaws(rt::Graphics& g, bool closed) {
    // The held food is 104 wide, so it reaches 52 to each side; the closed jaws' inner edge at y 0
    // is 62 - 6 = 56, just clear of it. Open, that edge stands at 96 - 6 = 90.
    const double spread = closed ? 62 : 96;
    g.lineStyle(5, 0x37474F);
    g.beginFill(0xB0BEC5);
    g.drawRoundRect(-60, -96, 120, 40, 14);
    g.endFill();
    g.beginFill(0x90A4AE);
    for (double side : {-1.0, 1.0}) {
        g.drawPolygon({{side * 30, -60},
                       {side * 44, -60},
                       {side * (spread + 12), 0},
                       {side * (spread - 8), 40},
                       {side * (spread - 22), 36},
                       {side * (spread - 6), 0}});
    }
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.5);
    g.drawRoundRect(-48, -90, 60, 10, 5);
    g.endFill();
}

}  // namespace

ClawClip::ClawClip()
    : rt::Clip([] {
          static auto d = [] {
              auto def = std::make_shared<rt::ClipDef>();
              def->frames(kFrames);
              // The trolley on the rail, and the cable down to the jaws: it grows as they go down
              // to the belt by frame 12 and shrinks as they come up again.
              const double rail = kRailY - kClawY, cableTop = rail + 20, rest = -96 - cableTop;
              def->place(
                  "trolley",
                  [rail] {
                      return art01::deco([rail](rt::Graphics& g) {
                          g.lineStyle(5, 0x37474F);
                          g.beginFill(0xFFB74D);
                          g.drawRoundRect(-55, rail - 28, 110, 56, 16);
                          g.endFill();
                          g.noLine();
                          g.beginFill(0x37474F);
                          g.drawCircle(-30, rail - 28, 10);
                          g.drawCircle(30, rail - 28, 10);
                          g.endFill();
                      });
                  },
                  1, kFrames);
              // Measured from the claw's own origin, cableTop is -560 + 330 + 20 = -210 and rest
              // is -96 + 210 = 114. The cable is drawn 1 high, so the y scale in a key is its
              // length: 114 down to the top of the resting jaws, 744 at the belt.
              def->place("cable",
                         [] {
                             return art01::deco([](rt::Graphics& g) {
                                 g.beginFill(0x455A64);
                                 g.drawRect(-5, 0, 10, 1);
                                 g.endFill();
                             });
                         },
                         1, kFrames, {1, 0, cableTop, 1, rest, 0, 1});
              def->key({2, 0, cableTop, 1, rest, 0, 1});
              def->key({12, 0, cableTop, 1, rest + kDrop, 0, 1});
              def->key({20, 0, cableTop, 1, rest + kDrop, 0, 1});
              def->key({34, 0, cableTop, 1, rest, 0, 1});
              // The jaws: open on the way down, closed at the belt, open again to let go.
              def->place("jaws", [] { return art01::deco([](rt::Graphics& g) { drawJaws(g, false); }); }, 1, 11,
                         {1, 0, 0, 1, 1, 0, 1});
              def->key({2, 0, 0, 1, 1, 0, 1});
              // Frame 11 is nine of the ten steps from frame 2 to 12, so 630 * 9 / 10 = 567 lets
              // the open jaws hand over to the shut ones in step with the cable. On the way up,
              // frame 21 has 13 of 14 steps left, hence the 13 / 14 below.
              def->key({11, 0, kDrop * 9 / 10, 1, 1, 0, 1});
              def->place("jawsShut", [] { return art01::deco([](rt::Graphics& g) { drawJaws(g, true); }); }, 12, 20,
                         {12, 0, kDrop, 1, 1, 0, 1});
              def->place("jaws", [] { return art01::deco([](rt::Graphics& g) { drawJaws(g, false); }); }, 21, kFrames,
                         {21, 0, kDrop * 13 / 14, 1, 1, 0, 1});
              def->key({34, 0, 0, 1, 1, 0, 1});
              // The held item goes down to the belt by frame 12 and up again.
              def->place("p", [] { return rt::make<kit::StillClip>(heldDef()); }, 1, kFrames, {1, 0, 0, 1, 1, 0, 1});
              def->key({2, 0, 0, 1, 1, 0, 1});
              def->key({12, 0, kDrop, 1, 1, 0, 1});
              def->key({20, 0, kDrop, 1, 1, 0, 1});
              def->key({34, 0, 0, 1, 1, 0, 1});
              return std::shared_ptr<const rt::ClipDef>(def);
          }();
          return d;
      }()) {
    // Lowered, the claw hangs in front of the belt; taking no pointer input, it cannot catch a
    // press meant for an item.
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
    // The drop ends here, with the jaws still at the belt: the held look is cleared, and hitFlag
    // closes the time in which a catch counts. After a catch the sign steps on, its frame script
    // setting the next okFlag, and the page steps on, which adds the food to the basket. A miss
    // leaves both where they were.
    addFrameScript(20, [this] {
        Level01Root* r = rootOf(*this);
        if (auto* held = child<rt::Clip>("p")) held->gotoAndStop(held->totalFrames());
        if (!r) return;
        r->hitFlag = false;
        if (r->hitFlag1) {
            rt::Clip* page = r->page();
            if (auto* sign = page ? page->child<rt::Clip>("ck_mc") : nullptr) sign->nextFrame();
            r->hitFlag1 = false;
            if (page) page->nextFrame();
        }
    });
}

ClawTargetSign::ClawTargetSign()
    : rt::Clip([] {
          // The order of the foods is written three times, here, in the constructor's body and in
          // basket(), and the three must agree: frame 2 shows item 3, its script asks for item 3,
          // and the basket puts item 3 second.
          static auto d = art01::looks(kItems, [](int f) -> rt::NodePtr {
              static const int order[] = {1, 3, 2, 4, 6, 5, 7};
              const int item = order[f - 1];
              // A hanging sign: the food to catch, with its name.
              auto c = rt::make<rt::Container>();
              auto& g = c->graphics;
              g.lineStyle(5, art01::kWoodDark);
              g.beginFill(0xFFF8E8);
              g.drawRoundRect(-200, -55, 400, 110, 24);
              g.endFill();
              g.noLine();
              c->addChild(
                  art01::deco([item](rt::Graphics& p) { art01::foodPiece(p, kItemFood[item - 1], 110, 60, -110, 0); }));
              auto name = art01::label(kit::tr(foodName(item)), 0, 40);
              name->x = 60;
              c->addChild(name);
              return c;
          });
          return d;
      }()) {
    mouseEnabled = false;
    mouseChildren = false;
    static const int order[] = {1, 3, 2, 4, 6, 5, 7};
    for (int f = 1; f <= kItems; ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (Level01Root* r = rootOf(*this)) r->okFlag = order[f - 1];
        });
    }
}

namespace {
// The basket at the foot of the page shows the foods caught so far (the page's frame k + 1
// after k catches), in the order the sign asks for them.
rt::NodePtr basket() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    auto& g = c->graphics;
    g.lineStyle(6, art01::kWoodDark);
    g.beginFill(art01::kWood);
    g.drawPolygon({{-440, -70}, {440, -70}, {400, 90}, {-400, 90}});
    g.endFill();
    g.noLine();
    g.lineStyle(3, art01::kWoodDark, 0.4);
    for (int k = 1; k <= 3; ++k) {
        g.moveTo(-430 + 10.0 * k, -70 + 40.0 * k);
        g.lineTo(430 - 10.0 * k, -70 + 40.0 * k);
    }
    g.noLine();
    c->addChild(std::make_shared<levels::parts::PageFrameArt>(
        [](rt::Graphics& p, int frame) {
            static const int order[] = {1, 3, 2, 4, 6, 5, 7};
            // On page frame 4 this draws three foods, items 1, 3 and 2, at x -360, -240 and -120.
            // The min keeps the index within `order`.
            for (int k = 0; k < std::min(kItems, frame - 1); ++k)
                art01::foodPiece(p, kItemFood[order[k] - 1], 100, 54, -360 + 120.0 * k, -10);
        },
        rt::Rect{-420, -45, 840, 70}));
    return c;
}

// The eight frames are the state before the first catch and one more for each of the seven. The
// parts span all of them, so a step changes what the basket draws and leaves the belt items in
// place.
Def clawDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(8);
    backdrop(*d, 8);
    d->place(
        "belt", [] { return art01::deco(art01::belt); }, 1, 8, at(1, 0, kBeltY + 40));
    d->place(
        "rail",
        [] {
            return art01::deco([](rt::Graphics& g) {
                g.lineStyle(5, 0x37474F);
                g.beginFill(0x78909C);
                g.drawRoundRect(-560, -12, 1120, 24, 12);
                g.endFill();
                g.noLine();
            });
        },
        1, 8, at(1, 0, kRailY));
    d->place(
        "basket", [] { return basket(); }, 1, 8, at(1, 0, 620));
    // Items queued at the entry (x 1000) come in one after another.
    const double startX[kItems] = {300, 700, 1000, 1000, 1000, 1000, 1000};
    for (int k = 1; k <= kItems; ++k) {
        d->place(
            "p" + std::to_string(k),
            [k] {
                auto c = rt::make<kit::StillClip>(itemDef(k));
                c->mouseChildren = false;
                return std::static_pointer_cast<rt::Node>(c);
            },
            1, 8, at(1, startX[k - 1], kBeltY));
    }
    d->place(
        "wwj_mc", [] { return rt::make<ClawClip>(); }, 1, 8, at(1, 0, kClawY));
    d->place(
        "ck_mc", [] { return rt::make<ClawTargetSign>(); }, 1, 8, at(1, 0, -655));
    levels::parts::stepCaption(*d, 1, texts::kStepCatch, 1, 8, {0, kCaptionY});
    return d;
}
}  // namespace

ClawPickPage::ClawPickPage() : levels::MakePage(clawDef()) {
    addFrameScript(1, [this] { frame1(); });
    // moveTick_ is not cancelled here: enterHandlerMove stops it by itself once deleFun has taken
    // the last item from the queue.
    addFrameScript(8, [this] {
        if (hitTick_) rt::clock().cancel(hitTick_);
        if (followTick_) rt::clock().cancel(followTick_);
        hitTick_ = followTick_ = 0;
        playTransition(*this);
    });
}

void ClawPickPage::frame1() {
    stop();
    if (auto* sign = child<rt::Clip>("ck_mc")) sign->gotoAndStop(1);
    // The claw keeps following the pointer during a drop, so the player can still steer it after
    // the press.
    followTick_ = rt::clock().addTick(this, [this] {
        // (The pointer of a parked level is the player's elsewhere.)
        if (rt::Node* claw = getChildByName("wwj_mc"); claw && levels::parts::shownOnScreen(*this))
            claw->x = pointer().x;
    });
    for (int k = 1; k <= kItems; ++k) {
        auto* item = child<rt::Clip>("p" + std::to_string(k));
        if (!item) continue;
        item->gotoAndStop(1);
        // The listener belongs to the item, so a strong pointer captured in it would make the item
        // keep itself alive.
        std::weak_ptr<rt::Node> w = item->ptr();
        item->addListener(rt::ev::MouseOver, this, "over", [w](rt::Event&) {
            if (auto i = std::dynamic_pointer_cast<rt::Clip>(w.lock())) i->gotoAndStop(2);
        });
        item->addListener(rt::ev::MouseOut, this, "out", [w](rt::Event&) {
            if (auto i = std::dynamic_pointer_cast<rt::Clip>(w.lock())) i->gotoAndStop(1);
        });
        item->addEventListener(rt::ev::MouseDown, this, &ClawPickPage::pHandler);
    }
    if (auto* claw = child<rt::Clip>("wwj_mc")) {
        if (auto* held = claw->child<rt::Clip>("p")) held->gotoAndStop(held->totalFrames());
    }
    moveOkFlag = 0;
    speedFlag = 10;
    disFlag = 400;
    moveTick_ = rt::clock().addTick(this, [this] { enterHandlerMove(); });
}

// A press on any of the items starts the claw: the event is not examined, and the overlap test
// settles whether the right food is caught. The sound comes before the claw is checked, so a press
// during a drop is heard yet starts nothing.
void ClawPickPage::pHandler(rt::Event&) {
    Level01Root* r = rootOf(*this);
    if (!r) return;
    r->soundHandler();
    auto* claw = child<rt::Clip>("wwj_mc");
    if (!claw || claw->currentFrame() != 1) return;
    r->hitFlag = true;
    claw->gotoAndPlay(2);
    // After a miss the tick stays registered and idles while hitFlag is false, so this check keeps
    // the next press from adding a second one.
    if (!hitTick_) hitTick_ = rt::clock().addTick(this, [this] { wwjHitHandler(); });
}

void ClawPickPage::wwjHitHandler() {
    Level01Root* r = rootOf(*this);
    auto* claw = child<rt::Container>("wwj_mc");
    auto* held = claw ? claw->child<rt::Clip>("p") : nullptr;
    rt::Node* grab = held ? held->getChildByName("hit_mc") : nullptr;
    rt::Node* target = r ? getChildByName("p" + std::to_string(r->okFlag)) : nullptr;
    // The wanted item alone is tested, so passing over other foods catches nothing. The test
    // repeats on each tick until it succeeds or frame 20 of the claw clears hitFlag.
    if (!r || !r->hitFlag || !grab || !target || !levels::overlapTest(*grab, *target)) return;
    held->gotoAndStop(r->okFlag);
    for (size_t i = 1; i < r->arr.size(); ++i) {
        if (r->arr[i] != r->okFlag) continue;
        // Hiding the item is the signal to deleFun, which then drops it from arr; hitFlag1 is the
        // signal to the claw's frame 20.
        target->visible = false;
        r->delFlag = static_cast<int>(i);
        r->hitFlag1 = true;
        break;
    }
    rt::clock().cancel(hitTick_);
    hitTick_ = 0;
}

void ClawPickPage::enterHandlerMove() {
    Level01Root* r = rootOf(*this);
    // The cue rides on the item that the sign asks for while the claw waits for a drop.
    auto* claw = child<rt::Clip>("wwj_mc");
    rt::Node* wanted = r ? getChildByName("p" + std::to_string(r->okFlag)) : nullptr;
    if (wanted && wanted->visible && claw && claw->currentFrame() == 1) {
        if (tapCueTarget() != wanted) showTapCue(*wanted);
    } else if (tapCueTarget()) {
        hideTapCue();
    }
    if (!r) return;
    auto& q = r->arr;
    auto item = [this](int n) { return getChildByName("p" + std::to_string(n)); };
    for (size_t i = 1; i < q.size(); ++i) {
        rt::Node* it = item(q[i]);
        if (!it) return;
        it->x -= speedFlag;
        // Items behind wait at the entry until the one ahead has made room. An item at 610 steps
        // to 600, and 600 + 400 is not over 1000, so the next one starts too, from 1000 to 990; at
        // 690 the sum is 1090 and the rest stay put. Because of this return, the wrapping below
        // waits until the whole queue is moving.
        if (i + 1 < q.size() && it->x + disFlag > 1000) {
            deleFun();
            return;
        }
    }
    if (q.size() <= 1) {
        rt::clock().cancel(moveTick_);
        moveTick_ = 0;
        return;
    }
    // A lone item has no gap to keep, so it returns to the entry as soon as it has run off the
    // left end.
    if (q.size() == 2) {
        rt::Node* only = item(q[1]);
        if (!only) return;
        if (only->x <= -770) only->x = 1000;
        deleFun();
        return;
    }
    // Keeps arr in belt order: with 1, 2, 3 after slot 0, item 1 goes back to the entry and the
    // list becomes 2, 3, 1. Clearing moveOkFlag stops the test further down from wrapping a second
    // item in the same tick.
    auto wrap = [&] {
        if (rt::Node* front = item(q[1])) front->x = 1000;
        int n = q[1];
        q.erase(q.begin() + 1);
        q.push_back(n);
        moveOkFlag = 0;
    };
    rt::Node* last = item(q.back());
    rt::Node* front = item(q[1]);
    if (!last || !front) return;
    // With the last item at 600 or less, the gap of 400 at the entry is free; moveOkFlag remembers
    // this until the front item passes -770.
    if (last->x <= 600) {
        if (front->x <= -770) wrap();
        else moveOkFlag = 1;
    }
    front = item(q[1]);
    if (front && moveOkFlag == 1 && front->x <= -770) wrap();
    deleFun();
}

void ClawPickPage::deleFun() {
    Level01Root* r = rootOf(*this);
    if (!r) return;
    auto& q = r->arr;
    // Walks from the back, so an erase shifts just the entries already seen. With size 3 it visits
    // 2 and then 1, leaving slot 0, which the loops of this page do not treat as an item.
    for (size_t i = q.size(); i-- > 1;) {
        rt::Node* it = getChildByName("p" + std::to_string(q[i]));
        if (it && !it->visible) q.erase(q.begin() + static_cast<long>(i));
    }
}

}  // namespace levels::l01
