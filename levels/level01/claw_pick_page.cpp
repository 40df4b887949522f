// Level 01's make page 2: claw pick.
#include "levels/level01/claw_pick_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/still_clip.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/level01_page_parts.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {

constexpr int kItems = 7;
// This is both the number of frames in the held clip and its last frame, the empty one after the
// seven items. Code that empties the jaws can therefore go to totalFrames().
constexpr int kHeldNothing = 8;
constexpr double kBeltY = 300;

// Frames 1 to 7 show the item of the same number, so an item number serves directly as a frame
// number. The definition is built once and shared by later calls.
std::shared_ptr<const rt::ClipDef> heldDef() {
    static auto d = [] {
        auto def = art01::looks(kHeldNothing, [](int f) -> rt::NodePtr {
            if (f == kHeldNothing) return rt::make<rt::Node>();
            return art01::item(140, 140, kItemColours[f - 1], std::to_string(f), 40);
        });
        // The grab zone below the claw's jaws, on every look.
        def->place("hit_mc", [] {
            // The fill is almost transparent, yet it gives the node an area that wwjHitHandler can
            // test for overlap. It has to span the empty look too, because the jaws go down empty.
            auto n = rt::make<rt::Node>();
            n->graphics.beginFill(0xFFFFFF, 0.01);
            n->graphics.drawRect(-100, -60, 200, 120);
            n->graphics.endFill();
            return n;
        }, 1, kHeldNothing);
        return std::shared_ptr<const rt::ClipDef>(def);
    }();
    return d;
}

}  // namespace

// The claw rests on frame 1, where pHandler accepts a press and sends it to frame 2. While it is
// down, wwjHitHandler looks for the wanted item, and the script on frame 20 settles the result
// before the claw rises.
ClawClip::ClawClip() : rt::Clip([] {
      static auto d = [] {
          auto def = std::make_shared<rt::ClipDef>();
          def->frames(kFrames);
          def->place("arm", [] {
              auto n = rt::make<rt::Node>();
              n->graphics.beginFill(0x607D8B);
              n->graphics.drawRect(-10, -400, 20, 400);
              n->graphics.endFill();
              return n;
          }, 1, kFrames);
          // The jaws with the held item go down to the belt by frame 12 and up again.
          def->place("p", [] { return rt::make<kit::StillClip>(heldDef()); }, 1, kFrames, {1, 0, 0, 1, 1, 0, 1});
          def->key({2, 0, 0, 1, 1, 0, 1});
          def->key({12, 0, 630, 1, 1, 0, 1});
          // Repeating the key of frame 12 keeps the jaws down until frame 20. With the claw at
          // page y -330, the offset of 630 puts them at y 300, which is kBeltY.
          def->key({20, 0, 630, 1, 1, 0, 1});
          def->key({34, 0, 0, 1, 1, 0, 1});
          return std::shared_ptr<const rt::ClipDef>(def);
      }();
      return d;
  }()) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(20, [this] {
        Level01Root* r = rootOf(*this);
        if (auto* held = child<rt::Clip>("p")) held->gotoAndStop(held->totalFrames());
        if (!r) return;
        // This ends the catching window: a hit tick left running after a miss now returns early
        // until the next press sets the flag again.
        r->hitFlag = false;
        if (r->hitFlag1) {
            rt::Clip* page = r->page();
            // The sign moves on before the page, and its frame script puts the next wanted item
            // into okFlag. The seventh catch takes the page from frame 7 to frame 8, which closes
            // it.
            if (auto* sign = page ? page->child<rt::Clip>("ck_mc") : nullptr) sign->nextFrame();
            r->hitFlag1 = false;
            if (page) page->nextFrame();
        }
    });
}

// The sign decides which item is wanted: each frame shows one item, and its script writes that
// item's number to the root's okFlag, which the page reads for the catch and the cue.
ClawTargetSign::ClawTargetSign() : rt::Clip([] {
      static auto d = art01::looks(kItems, [](int f) -> rt::NodePtr {
          static const int order[] = {1, 3, 2, 4, 6, 5, 7};
          int item = order[f - 1];
          auto c = art01::item(380, 150, 0xFFFFFF, std::string(texts::tr(texts::kCatch)) + " " + std::to_string(item) + "     ", 40);
          auto mark = art01::item(70, 70, kItemColours[item - 1]);
          mark->x = 130;
          c->addChild(mark);
          return c;
      });
      return d;
  }()) {
    mouseEnabled = false;
    mouseChildren = false;
    // This order must match the one used to draw the looks, or the sign would show one item and
    // the page accept another. Frame 2, for example, shows item 3 and sets okFlag to 3.
    static const int order[] = {1, 3, 2, 4, 6, 5, 7};
    for (int f = 1; f <= kItems; ++f) {
        addFrameScript(f, [this, f] {
            stop();
            if (Level01Root* r = rootOf(*this)) r->okFlag = order[f - 1];
        });
    }
}

namespace {
// Every child is placed on all eight frames, so the page's frame only counts catches: frame 1
// means none so far, frame 8 means all seven.
Def clawDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(8);
    backdrop(*d, 8, 0xFFF3E0);
    d->place("belt", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(0x424242);
        n->graphics.drawRect(-600, kBeltY + 70, 1200, 40);
        n->graphics.endFill();
        n->mouseEnabled = false;
        return n;
    }, 1, 8);
    // Items queued at the entry (x 1000) come in one after another.
    const double startX[kItems] = {300, 700, 1000, 1000, 1000, 1000, 1000};
    for (int k = 1; k <= kItems; ++k) {
        d->place("p" + std::to_string(k), [k] {
            auto c = rt::make<kit::StillClip>(twoLooks(150, 150, kItemColours[k - 1], 0xFFFFFF, std::to_string(k)));
            c->mouseChildren = false;
            return std::static_pointer_cast<rt::Node>(c);
        }, 1, 8, at(1, startX[k - 1], kBeltY));
    }
    d->place("wwj_mc", [] { return rt::make<ClawClip>(); }, 1, 8, at(1, 0, -330));
    d->place("ck_mc", [] { return rt::make<ClawTargetSign>(); }, 1, 8, at(1, 0, -760));
    levels::parts::stepCaption(*d, 1, texts::kStepCatch, 1, 8, {0, kCatchCaptionY});
    return d;
}
}  // namespace

ClawPickPage::ClawPickPage() : levels::MakePage(clawDef()) {
    addFrameScript(1, [this] { frame1(); });
    // Frame 8 ends the hit test and the claw's following. The belt's tick is not cancelled here,
    // as enterHandlerMove cancels it itself once the queue holds no item.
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
    // Only x follows the pointer, also while the claw is going down; the height comes from the
    // claw's own timeline.
    followTick_ = rt::clock().addTick(this, [this] {
        if (rt::Node* claw = getChildByName("wwj_mc")) claw->x = pointer().x;
    });
    for (int k = 1; k <= kItems; ++k) {
        auto* item = child<rt::Clip>("p" + std::to_string(k));
        if (!item) continue;
        item->gotoAndStop(1);
        // The listeners are stored on the item itself, so a strong pointer in them would make the
        // item keep itself alive.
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
        // Frame 1 of the held clip shows item 1, so the jaws must be set to the empty last look
        // before play starts.
        if (auto* held = claw->child<rt::Clip>("p")) held->gotoAndStop(held->totalFrames());
    }
    moveOkFlag = 0;
    speedFlag = 10;
    disFlag = 400;
    moveTick_ = rt::clock().addTick(this, [this] { enterHandlerMove(); });
}

// Every press on an item makes the sound, but a drop starts only from the claw's resting frame.
// Which item was pressed is not looked at: the catch depends on the overlap with the wanted one.
void ClawPickPage::pHandler(rt::Event&) {
    Level01Root* r = rootOf(*this);
    if (!r) return;
    r->soundHandler();
    auto* claw = child<rt::Clip>("wwj_mc");
    if (!claw || claw->currentFrame() != 1) return;
    r->hitFlag = true;
    claw->gotoAndPlay(2);
    // After a miss the tick is still registered, so the test for zero prevents a second one.
    if (!hitTick_) hitTick_ = rt::clock().addTick(this, [this] { wwjHitHandler(); });
}

// Runs on each tick from a press until a catch. Only the item in okFlag is tested, so the claw
// passes over others without effect.
void ClawPickPage::wwjHitHandler() {
    Level01Root* r = rootOf(*this);
    auto* claw = child<rt::Container>("wwj_mc");
    auto* held = claw ? claw->child<rt::Clip>("p") : nullptr;
    rt::Node* grab = held ? held->getChildByName("hit_mc") : nullptr;
    rt::Node* target = r ? getChildByName("p" + std::to_string(r->okFlag)) : nullptr;
    if (!r || !r->hitFlag || !grab || !target || !levels::overlapTest(*grab, *target)) return;
    held->gotoAndStop(r->okFlag);
    // Items stand in arr from index 1, in belt order; entry 0 is not treated as an item by any
    // loop on this page.
    for (size_t i = 1; i < r->arr.size(); ++i) {
        if (r->arr[i] != r->okFlag) continue;
        // Hiding the item is the signal for deleFun to take it out of the queue, while hitFlag1
        // tells the claw's frame 20 that this drop succeeded.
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
    // The cue rides on the item that the sign asks for.
    if (rt::Node* wanted = r ? getChildByName("p" + std::to_string(r->okFlag)) : nullptr;
        wanted && wanted->visible && tapCueTarget() != wanted)
        showTapCue(*wanted);
    if (!r) return;
    auto& q = r->arr;
    auto item = [this](int n) { return getChildByName("p" + std::to_string(n)); };
    for (size_t i = 1; i < q.size(); ++i) {
        rt::Node* it = item(q[i]);
        if (!it) return;
        it->x -= speedFlag;
        // An item still right of x 600 holds back all those behind it. Item 3 waits at 1000 until
        // item 2 reaches 600, then moves to 990 in the same tick, which sets their spacing.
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
    // A lone item is both front and last, so it goes round without the check for room at the
    // entry.
    if (q.size() == 2) {
        rt::Node* only = item(q[1]);
        if (!only) return;
        if (only->x <= -770) only->x = 1000;
        deleFun();
        return;
    }
    auto wrap = [&] {
        if (rt::Node* front = item(q[1])) front->x = 1000;
        // The number is copied before the erase, which shifts the next item into index 1.
        int n = q[1];
        q.erase(q.begin() + 1);
        q.push_back(n);
        moveOkFlag = 0;
    };
    rt::Node* last = item(q.back());
    rt::Node* front = item(q[1]);
    if (!last || !front) return;
    // The front item returns to the entry only when the last has cleared it (600 or less) and the
    // front itself is out of view (-770 or less). If only the first holds, moveOkFlag records it.
    if (last->x <= 600) {
        if (front->x <= -770) wrap();
        else moveOkFlag = 1;
    }
    // The front is looked up again because wrap may have changed it; wrap also clears moveOkFlag,
    // so at most one item goes round per tick.
    front = item(q[1]);
    if (front && moveOkFlag == 1 && front->x <= -770) wrap();
    deleFun();
}

void ClawPickPage::deleFun() {
    Level01Root* r = rootOf(*this);
    if (!r) return;
    auto& q = r->arr;
    // Going backwards keeps an erase from shifting entries not yet visited. With size 4 the
    // indexes are 3, 2 and 1, and an empty arr gives no pass.
    for (size_t i = q.size(); i-- > 1;) {
        rt::Node* it = getChildByName("p" + std::to_string(q[i]));
        if (it && !it->visible) q.erase(q.begin() + static_cast<long>(i));
    }
}

}  // namespace levels::l01
