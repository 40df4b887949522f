// Level 01's make pages: rinse rice (1), claw pick (2), pour and stir (3), tap and stir (4),
// spread rice (6) and slicing taps (7). Page 5 is the shared board cutting page.
#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/still_clip.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

namespace {

// The tray `aa_mc` of a page: its placed y is kept in the root's zbNum; parked, it waits at
// y `parkY` (off screen); slid in, it goes back to the kept y (from `fromY` when given).
void parkTray(rt::Container& page, double parkY) {
    Level01Root* r = rootOf(page);
    rt::Node* tray = page.getChildByName("aa_mc");
    if (!r || !tray) return;
    // The placed y has to be read before it is overwritten, because nothing else on the page keeps
    // it. On page 1 the tray is placed at 740, so zbNum becomes 740 and the tray then waits at
    // 1300.
    r->zbNum = tray->y;
    tray->y = parkY;
}

void slideTrayIn(rt::Container& page, std::optional<double> fromY = std::nullopt) {
    Level01Root* r = rootOf(page);
    rt::Node* tray = page.getChildByName("aa_mc");
    if (!r || !tray) return;
    // The target is the y at which the tray stands on entry, so it is taken before `fromY`
    // replaces it. Page 6 passes 1000: zbNum becomes 740, the tray jumps to 1000 and then slides
    // up to 740.
    r->zbNum = tray->y;
    if (fromY) tray->y = *fromY;
    r->wpMoveFun(*tray, r->zbNum);
}

using Def = std::shared_ptr<rt::ClipDef>;
constexpr double kTrayY = 740;  // design y of every tray
// The catch page's caption, below the target sign and the resting claw.
constexpr double kCatchCaptionY = -250;
// The tap-away bubbles of pages 3 (three) and 7 (two), top left but clear of the exit
// button, which covers page x -510 ... -390 and y -930 ... -810.
constexpr double kBubblesX3 = -200, kBubblesX2 = -245, kBubblesY = -790;

// A keyframe that sets only the position: full size, no rotation, opaque. Moves that scale, turn
// or fade write out all seven values instead.
rt::Keyframe at(int frame, double x, double y) { return {frame, x, y, 1, 1, 0, 1}; }

// The page's backdrop over the whole canvas, so that moves anywhere on the page are heard.
void backdrop(rt::ClipDef& d, int frames, uint32_t rgb) {
    d.place("bg", [rgb] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(rgb);
        // Page coordinates have their origin in the middle of the canvas, so 1080 by 1920 runs
        // from -540 to 540 and from -960 to 960.
        n->graphics.drawRect(-540, -960, 1080, 1920);
        n->graphics.endFill();
        return n;
    }, 1, frames);
}

// A tray: drawn from 40 above its origin down, so that at y 1000 it lies below the canvas.
rt::NodePtr trayArt(uint32_t rgb) {
    auto n = rt::make<rt::Container>();
    n->graphics.lineStyle(4, 0x6D4C41);
    n->graphics.beginFill(rgb);
    // The body reaches from 40 above the origin to 190 below it. At the design y of 740 it covers
    // 700 to 930, and at 1000 its top edge is at 960, the lower edge of the canvas.
    n->graphics.drawRoundRect(-460, -40, 920, 230, 40);
    n->graphics.endFill();
    n->graphics.noLine();
    return n;
}

rt::NodePtr potArt() {
    auto n = rt::make<rt::Node>();
    n->graphics.lineStyle(6, 0x455A64);
    n->graphics.beginFill(0x90A4AE);
    n->graphics.drawRoundRect(-300, -260, 600, 420, 60);
    n->graphics.endFill();
    // The pot is only scenery, so it takes no pointer input of its own.
    n->mouseEnabled = false;
    return n;
}

// A button or item that is pressed whole.
rt::NodePtr pressable(double w, double h, uint32_t rgb, const std::string& text) {
    auto c = art01::item(w, h, rgb, text, 34);
    // With the children out of the hit test, a press on the label arrives at the item itself,
    // which is the node that carries the listeners and gets hidden or scaled.
    c->mouseChildren = false;
    return c;
}

// A draggable item with its home position on itself.
class DragItem : public kit::StillClip {
public:
    explicit DragItem(std::shared_ptr<const rt::ClipDef> d) : kit::StillClip(std::move(d)) { mouseChildren = false; }
    const char* className() const override { return "DragItem"; }
    // Home position in page coordinates. ItemDrag::arm copies the placed x and y here, and each
    // release puts the item back to them, whether it hit or missed.
    double x1 = 0, y1 = 0;
};

// A tap item that carries its number.
class TapItem : public kit::StillClip {
public:
    explicit TapItem(std::shared_ptr<const rt::ClipDef> d) : kit::StillClip(std::move(d)) { mouseChildren = false; }
    const char* className() const override { return "TapItem"; }
    // 0 until frame 3 of TapStirPage numbers the items 1 to 4. TapStirPage::tap copies it to the
    // root's okFlag.
    int n = 0;
};

// Two looks: normal and held (or open and done).
std::shared_ptr<const rt::ClipDef> twoLooks(double w, double h, uint32_t a, uint32_t b, const std::string& text) {
    // The builder captures by value, so it has its own copy of the text and stays valid after this
    // call returns.
    return art01::looks(2, [=](int f) -> rt::NodePtr {
        auto c = art01::item(w, h, f == 1 ? a : b, text, 30);
        return c;
    });
}

// A clip that plays once from where it stands and rests on frame 1 again.
class ShortAnim : public kit::StillClip {
public:
    explicit ShortAnim(std::shared_ptr<const rt::ClipDef> d) : kit::StillClip(std::move(d)) {
        mouseEnabled = false;
        mouseChildren = false;
        // The script sits on the last frame, whatever length the definition has. In the stirring
        // children frame 1 is empty (the bubble is placed from frame 2), so a clip at rest shows
        // nothing until it is played again.
        addFrameScript(totalFrames(), [this] { gotoAndStop(1); });
    }
    const char* className() const override { return "ShortAnim"; }
};

// The contents being stirred: stage k on frame k.
std::shared_ptr<const rt::ClipDef> contentsDef(uint32_t from, uint32_t to) {
    return art01::looks(StirStep::kStages, [=](int f) -> rt::NodePtr {
        // u runs from 0 on the first stage to 1 on the last. The division needs kStages to be
        // greater than 1.
        double u = (f - 1) / double(StirStep::kStages - 1);
        // Blends one 8-bit channel and shifts it back into place. The channels are held as signed
        // ints because the target may be darker than the start: halfway from 0xFF to 0xB3 is 255 -
        // 76 * 0.5 = 217.
        auto mix = [u](uint32_t a, uint32_t b, int shift) {
            int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
            return static_cast<uint32_t>(std::lround(ca + (cb - ca) * u)) << shift;
        };
        // The three results occupy separate bytes, so they can be joined with a plain OR.
        uint32_t c = mix(from, to, 16) | mix(from, to, 8) | mix(from, to, 0);
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(c);
        n->graphics.drawEllipse(-240, -130, 480, 260);
        n->graphics.endFill();
        return n;
    });
}

// The children of a stirring step on frames [from, to]; `zone`: the pour and tap pages'
// stirring zone hit2 with the paddle animation and the six short animations.
void stirChildren(rt::ClipDef& d, int from, int to, bool zone, uint32_t c1, uint32_t c2) {
    // The contents have one frame for each stage, as has the bar `jdt_mc` below. Both are built
    // from StirStep::kStages, so the two can be stepped together without running out at different
    // times.
    d.place("p1", [c1, c2] { return rt::make<kit::StillClip>(contentsDef(c1, c2)); }, from, to, at(from, 0, -150));
    if (zone) {
        d.place("jiaoban", [] {
            auto def = std::make_shared<rt::ClipDef>();
            def->frames(12);
            def->place("paddle", [] {
                auto n = rt::make<rt::Node>();
                n->graphics.beginFill(0x8D6E63);
                n->graphics.drawRect(-12, -220, 24, 220);
                n->graphics.endFill();
                n->mouseEnabled = false;
                return n;
            }, 1, 12, {1, 0, 0, 1, 1, -20, 1});
            // The paddle swings from -20 to 20 degrees by frame 6 and back by frame 12. The first
            // and last keys are equal, so that a repeat doesn't jump.
            def->key({6, 0, 0, 1, 1, 20, 1});
            def->key({12, 0, 0, 1, 1, -20, 1});
            auto c = rt::make<kit::StillClip>(def);
            // Neither the paddle clip nor its child may take pointer input, since it stands at the
            // same position as the stirring zone `hit2`.
            c->mouseEnabled = false;
            c->mouseChildren = false;
            return std::static_pointer_cast<rt::Node>(c);
        }, from, to, at(from, 0, -150));
        // Six clips named a1 to a6, spread evenly over the pot: x is -200 for k = 1, then 80
        // further for each, up to 200 for k = 6.
        for (int k = 1; k <= 6; ++k) {
            d.place("a" + std::to_string(k), [] {
                auto def = std::make_shared<rt::ClipDef>();
                def->frames(10);
                def->place("bubble", [] {
                    auto n = rt::make<rt::Node>();
                    n->graphics.beginFill(0xFFFFFF, 0.9);
                    n->graphics.drawCircle(0, 0, 18);
                    n->graphics.endFill();
                    n->mouseEnabled = false;
                    return n;
                }, 2, 10, {2, 0, 0, 0.4, 0.4, 0, 1});
                // From frame 2 to 10 the bubble rises by 80, grows from 0.4 to 1.2 of its size and
                // fades out completely, so the return to frame 1 at the end isn't seen as a cut.
                def->key({10, 0, -80, 1.2, 1.2, 0, 0});
                return std::static_pointer_cast<rt::Node>(rt::make<ShortAnim>(def));
            }, from, to, at(from, -200.0 + 80.0 * (k - 1), -180));
        }
        d.place("hit2", [] {
            auto n = rt::make<rt::Container>();
            // The fill is nearly transparent but still gives the zone a shape that can be hit.
            n->graphics.beginFill(0xFFFFFF, 0.05);
            n->graphics.drawRect(-280, -180, 560, 360);
            n->graphics.endFill();
            n->mouseChildren = false;
            return n;
        }, from, to, at(from, 0, -150));
    }
    d.place("zhuan", [] {
        auto n = rt::make<rt::Node>();
        levels::art::star(n->graphics, 50, 20, 0xFF8A65, 3);
        n->mouseEnabled = false;
        return n;
    }, from, to, at(from, 330, -420));
    // The name `jdt_mc` is used for other progress bars too, such as the sway's on frame 6 of page
    // 1. The frame ranges must not overlap, or a lookup by name could find the wrong bar.
    d.place("jdt_mc", [] { return rt::make<kit::StillClip>(art01::bar(StirStep::kStages, 600, 40, 0x66BB6A)); }, from, to,
            at(from, 0, 200));
    d.place("cartoon_mc", [] { return rt::make<MotionCounter>(); }, from, to, at(from, 0, 0));
}

// The arrow hint of a drag: frame 1 waiting, frame 2 while dragged.
rt::NodePtr arrowHint() {
    auto c = rt::make<kit::StillClip>(art01::looks(2, [](int f) -> rt::NodePtr {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(f == 1 ? 0xFF7043 : 0xFFAB91);
        n->graphics.drawPolygon({{-30, 0}, {30, 0}, {30, -60}, {60, -60}, {0, -120}, {-60, -60}, {-30, -60}});
        n->graphics.endFill();
        n->mouseEnabled = false;
        return n;
    }));
    // The hint takes no pointer input, so it can't catch a press or release meant for the dragged
    // item.
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

void playTransition(const rt::Node& page) {
    Level01Root* r = rootOf(page);
    // Without a root, or with a root that has no transition clip, the call does nothing.
    if (rt::Clip* t = r ? r->transition() : nullptr) t->gotoAndPlay(2);
}

// A press on `name` of the page: the click, scale back to 1, the page one frame on; the
// handler goes after the first press.
void armButton(levels::MakePage& page, const std::string& name, const std::string& key) {
    rt::Node* b = page.getChildByName(name);
    if (!b) return;
    // The handler keeps a weak pointer, so that a listener stored on the button doesn't keep that
    // same button alive.
    std::weak_ptr<rt::Node> w = b->ptr();
    b->addListener(rt::ev::MouseDown, &page, key, [&page, w, key](rt::Event&) {
        auto n = w.lock();
        if (!n) return;
        if (Level01Root* r = rootOf(page)) r->soundHandler();
        // Undoes the enlarged scale that pulsingButton gives the button.
        n->scaleX = n->scaleY = 1;
        // The handler is removed before the page moves, so that one press counts once. A page can
        // arm the same button again under another key on the next frame, as page 6 does with
        // `xmnHandler` on frame 2 and `xmnHandler111` on frame 3.
        n->removeListener(rt::ev::MouseDown, &page, key);
        page.hideTapCue();
        page.nextFrame();
    });
    page.showTapCue(*b);
}

// A button that pulses until it is pressed.
rt::NodePtr pulsingButton(const std::string& text) {
    auto b = pressable(240, 110, 0xFFCC80, text);
    // Starts slightly enlarged. The press handler in armButton sets the scale back to 1.
    b->scaleX = b->scaleY = 1.08;
    return b;
}

}  // namespace

// ---------------------------------------------------------------- item drag

void ItemDrag::arm(levels::MakePage& pg, bool hoverLooks) {
    // The handlers below capture `this` and read the page from here, so this object must live as
    // long as the item's listeners. Pages 3 and 6 hold one ItemDrag each and arm it again for
    // every turn's new item.
    page = &pg;
    auto* item = pg.child<DragItem>("xm_mc");
    if (auto* jt = pg.child<rt::Clip>("jt_mc")) jt->gotoAndStop(1);
    if (!item) return;
    // The item must stand at its placed position when it is armed, because that position becomes
    // its home: x 0, y 780 on pages 3 and 6.
    item->x1 = item->x;
    item->y1 = item->y;
    item->gotoAndStop(1);
    std::weak_ptr<rt::Node> w = item->ptr();
    // With `hoverLooks` frame 2 is shown while the pointer is over the item, and the listeners
    // below choose the look. Without it frame 2 shows only from press to release, so the release
    // handler has to put frame 1 back itself.
    if (hoverLooks) {
        item->addListener(rt::ev::MouseOver, &pg, "over", [w](rt::Event&) {
            if (auto i = std::dynamic_pointer_cast<rt::Clip>(w.lock())) i->gotoAndStop(2);
        });
        item->addListener(rt::ev::MouseOut, &pg, "out", [w](rt::Event&) {
            if (auto i = std::dynamic_pointer_cast<rt::Clip>(w.lock())) i->gotoAndStop(1);
        });
    }
    item->addListener(rt::ev::MouseDown, &pg, "pick", [this, w, hoverLooks](rt::Event&) {
        auto i = std::dynamic_pointer_cast<DragItem>(w.lock());
        levels::MakePage* p = page;
        Level01Root* r = p ? rootOf(*p) : nullptr;
        // A filled upKey means that a drag is already running. A second press is then ignored,
        // which keeps a second release handler from being added and the saved depth from being
        // overwritten.
        if (!i || !r || !upKey.empty()) return;
        r->soundHandler();
        i->startDrag(false);
        i->gotoAndStop(2);
        if (auto* jt = p->child<rt::Clip>("jt_mc")) jt->gotoAndStop(2);
        // The child index is saved before the item is raised to the top for the drag. The release
        // puts the item back to that index, so the page's drawing order stays as it was.
        if (auto idx = p->getChildIndex(i.get())) r->tempSwapDepth1 = static_cast<int>(*idx);
        p->setChildIndex(i.get(), p->numChildren() - 1);
        // The listener is added with an empty key and the key that comes back is kept. It serves
        // to remove the listener, and while it is set it marks the drag as running.
        upKey = i->addListener(rt::ev::MouseUp, p, "", [this, w, hoverLooks](rt::Event&) {
            auto i = std::dynamic_pointer_cast<DragItem>(w.lock());
            levels::MakePage* p = page;
            Level01Root* r = p ? rootOf(*p) : nullptr;
            if (!i || !r) return;
            i->stopDrag();
            // The saved index is an int on the root, so it is held at 0 or above before the cast:
            // a negative value would turn into a huge size_t.
            p->setChildIndex(i.get(), static_cast<size_t>(std::max(0, r->tempSwapDepth1)));
            i->removeListener(rt::ev::MouseUp, p, upKey);
            // Cleared before the drop is judged, so that after a miss the next press is accepted,
            // and after a hit the next turn can start with the same ItemDrag.
            upKey.clear();
            rt::Node* target = p->getChildByName("hit_mc");
            // A hit needs only an overlap of item and target at the moment of release, not the
            // pointer inside the target.
            if (target && levels::overlapTest(*i, *target)) {
                i->x = i->x1;
                i->y = i->y1;
                // The used item and its arrow are hidden and not removed, because their placement
                // may last longer than the drag: on page 3 both stay on the timeline during the
                // pour frame that follows.
                i->visible = false;
                if (rt::Node* jt = p->getChildByName("jt_mc")) jt->visible = false;
                if (!hoverLooks) i->gotoAndStop(1);
                // The step comes last, with the drag fully closed, because the next frame's script
                // may work on the same page children. On page 3 it leads from frame 2 to the pour
                // on frame 3, on page 6 from frame 7 to the tray's way out on frame 8.
                p->nextFrame();
                return;
            }
            // A miss: home again; the player may grab it once more.
            i->x = i->x1;
            i->y = i->y1;
            if (!hoverLooks) i->gotoAndStop(1);
            if (auto* jt = p->child<rt::Clip>("jt_mc")) jt->gotoAndStop(1);
        });
    });
}

// ---------------------------------------------------------------- page 1: rinse rice

namespace {
Def rinseDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(9);
    backdrop(*d, 9, 0xE8F4F8);
    d->place("wan", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.lineStyle(6, 0x5D4037);
        n->graphics.beginFill(0xFFFFFF);
        n->graphics.drawEllipse(-320, -200, 640, 400);
        n->graphics.endFill();
        n->mouseEnabled = false;
        return n;
    }, 1, 9, at(1, 0, -150));
    d->place("aa_mc", [] { return trayArt(0xD7CCC8); }, 1, 9, at(1, 0, kTrayY));
    // The button exists on frame 2 alone, the frame whose script stops the page and arms it.
    d->place("xmn_mc", [] { return pulsingButton(texts::tr(texts::kRinse)); }, 2, 2, at(2, 0, 560));
    d->place("in1", [] { return rt::make<TrayInClip>(20); }, 1, 1, at(1, 0, 500));
    d->place("adv3", [] { return rt::make<AdvanceClip>(20); }, 3, 3, at(3, 0, -150));
    // The sway: the bowl's item rinses while it is swayed to the side the hint points at.
    d->place("shui", [] {
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(20);
        def->place("wave", [] {
            auto n = rt::make<rt::Node>();
            n->graphics.beginFill(0x81D4FA, 0.6);
            n->graphics.drawEllipse(-280, -60, 560, 120);
            n->graphics.endFill();
            n->mouseEnabled = false;
            return n;
        }, 1, 20, {1, -20, 0, 1, 1, 0, 1});
        // The wave drifts from -20 to 20 and back to -20 at frame 20, so that it can repeat
        // without a jump.
        def->key({10, 20, 0, 1, 1, 0, 1});
        def->key({20, -20, 0, 1, 1, 0, 1});
        auto c = rt::make<rt::Clip>(def);
        c->mouseEnabled = false;
        c->mouseChildren = false;
        return std::static_pointer_cast<rt::Node>(c);
    }, 6, 6, at(6, 0, -110));
    d->place("hit_mc1", [] { return pressable(160, 300, 0xB3E5FC, "1"); }, 6, 6, at(6, -380, -150));
    d->place("hit_mc2", [] { return pressable(160, 300, 0xB3E5FC, "2"); }, 6, 6, at(6, 380, -150));
    d->place("mp_mc", [] {
        // The frame of this item is the progress of the sway. It has 30 frames, and the bar
        // `jdt_mc` on the same page frame has 30 steps to match.
        auto def = art01::numbered(30, 180, 140, "", {0xFFFDE7, 0xFFF9C4, 0xFFF59D});
        // The zone is placed on all 30 frames, so swayTick finds it at every stage of progress. It
        // is the item's own test area against the two side zones.
        def->place("hit_mc", [] {
            auto n = rt::make<rt::Node>();
            n->graphics.beginFill(0xFFFFFF, 0.01);
            n->graphics.drawRect(-90, -70, 180, 140);
            n->graphics.endFill();
            return n;
        }, 1, 30);
        auto c = rt::make<kit::StillClip>(def);
        c->mouseChildren = false;
        return std::static_pointer_cast<rt::Node>(c);
    }, 6, 6, at(6, 0, -150));
    d->place("pp2", [] {
        auto def = std::make_shared<rt::ClipDef>();
        // The hint points left on frames 1 to 40 and right on 41 to 80. swayTick compares its
        // current frame with the same border, so a change of these ranges has to be made there as
        // well.
        def->frames(80);
        def->place("left", [] { return levels::art::label("◀ ◀ ◀", 60, 0x0277BD); }, 1, 40);
        def->place("right", [] { return levels::art::label("▶ ▶ ▶", 60, 0x0277BD); }, 41, 80);
        auto c = rt::make<rt::Clip>(def);
        c->mouseEnabled = false;
        c->mouseChildren = false;
        return std::static_pointer_cast<rt::Node>(c);
    }, 6, 6, at(6, 0, -480));
    d->place("jdt_mc", [] { return rt::make<kit::StillClip>(art01::bar(30, 600, 40, 0x4FC3F7)); }, 6, 6, at(6, 0, 200));
    // The rub step has no stirring zone, paddle or bubbles. Its own `jdt_mc` takes over the name
    // on frame 7, after the sway's bar has ended with frame 6.
    stirChildren(*d, 7, 7, false, 0xFFFFFF, 0xFFF8E1);
    d->place("adv8", [] { return rt::make<AdvanceClip>(12); }, 8, 8, at(8, 0, -150));
    levels::parts::stepCaption(*d, 1, texts::kStepRinse, 1, 6, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepRub, 7, 9, {0, kCaptionY});
    return d;
}
}  // namespace

RinseRicePage::RinseRicePage() : levels::MakePage(rinseDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1300);
        if (rt::Node* bowl = getChildByName("wan")) {
            // The bowl's placed y is read before it is moved. It then starts 100 higher and
            // invisible, and comes down in one second while it fades in: from -250 to -150.
            double home = bowl->y;
            bowl->alpha = 0;
            bowl->y = home - 100;
            rt::TweenSpec s;
            s.seconds = 1;
            s.to.alpha = 1;
            s.to.y = home;
            s.owner = this;
            rt::tweens().to(*bowl, std::move(s));
        }
    });
    addFrameScript(2, [this] {
        stop();
        armButton(*this, "xmn_mc", "xmn");
    });
    addFrameScript(4, [this] {
        Level01Root* r = rootOf(*this);
        rt::Node* tray = getChildByName("aa_mc");
        if (!r || !tray) return;
        // zbNum is set to the same target that is passed on, so the root's value agrees with where
        // the tray is heading.
        r->zbNum = 1000;
        r->wpMoveFun1(*tray, 1000);
    });
    addFrameScript(5, [this] {
        slideTrayIn(*this);
    });
    addFrameScript(6, [this] { sway(); });
    addFrameScript(7, [this] { stir.start(*this, StirVariant::Rinse); });
    addFrameScript(9, [this] { playTransition(*this); });
}

void RinseRicePage::sway() {
    if (auto* bar = child<rt::Clip>("jdt_mc")) bar->gotoAndStop(1);
    // Only x follows the pointer, so the item slides sideways at its placed height. The listener
    // is on the page and its key `sway` is needed to remove it at the end.
    addListener(rt::ev::MouseMove, this, "sway", [this](rt::Event&) {
        if (rt::Node* item = getChildByName("mp_mc")) item->x = pointer().x;
    });
    // The id is kept because the tick has to cancel itself once the item is full.
    swayTick_ = rt::clock().addTick(this, [this] { swayTick(); });
}

void RinseRicePage::swayTick() {
    auto* item = child<rt::Clip>("mp_mc");
    auto* hint = child<rt::Clip>("pp2");
    if (!item) return;
    // The end is tested before any step is made. From frame 1, 29 counted ticks bring the item to
    // frame 30, and the tick after that closes the sway.
    if (item->currentFrame() >= item->totalFrames()) {
        if (auto* water = child<rt::Clip>("shui")) water->gotoAndStop(1);
        removeListener(rt::ev::MouseMove, this, "sway");
        rt::clock().cancel(swayTick_);
        // The listener and the tick are both gone before the page moves on, so neither can act on
        // a later frame.
        swayTick_ = 0;
        nextFrame();
        return;
    }
    rt::Node* zone = item->getChildByName("hit_mc");
    rt::Node* side1 = getChildByName("hit_mc1");
    rt::Node* side2 = getChildByName("hit_mc2");
    auto* bar = child<rt::Clip>("jdt_mc");
    // Without a hint the sway counts as if it pointed left, so only side 1 would make progress.
    int pointsAt = hint ? hint->currentFrame() : 1;
    // Being at a side counts only while the hint points there. The two frame conditions exclude
    // each other, so one tick makes at most one step, and the bar moves with the item each time.
    if (zone && side1 && levels::overlapTest(*zone, *side1) && pointsAt < 41) {
        item->nextFrame();
        if (bar) bar->nextFrame();
    }
    if (zone && side2 && levels::overlapTest(*zone, *side2) && pointsAt > 40) {
        item->nextFrame();
        if (bar) bar->nextFrame();
    }
}

// ---------------------------------------------------------------- page 2: claw pick

namespace {

constexpr int kItems = 7;
// One look past the seven items: frame k shows item k and frame 8 shows empty jaws. Code that
// empties the claw goes to the last frame, so this look must stay last.
constexpr int kHeldNothing = 8;
constexpr double kBeltY = 300;
// Indexed by item number minus 1. The tap page reads it with an offset of its own.
const uint32_t kItemColours[] = {0xEF9A9A, 0xFFCC80, 0xFFF59D, 0xA5D6A7, 0x90CAF9, 0xCE93D8, 0xBCAAA4};

std::shared_ptr<const rt::ClipDef> heldDef() {
    // Built on the first call and shared by all later ones, since the definition isn't changed
    // after that.
    static auto d = [] {
        auto def = art01::looks(kHeldNothing, [](int f) -> rt::NodePtr {
            if (f == kHeldNothing) return rt::make<rt::Node>();
            return art01::item(140, 140, kItemColours[f - 1], std::to_string(f), 40);
        });
        // The grab zone below the claw's jaws, on every look.
        def->place("hit_mc", [] {
            // The zone is needed on the empty look too, because the claw goes down with empty jaws
            // and it is this shape that is tested against the items.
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
          // The claw stands at y -330, so going down by 630 brings the jaws to 300, the height of
          // the belt. They arrive on frame 12, stay until frame 20 and are up again by frame 34.
          // If kBeltY or the claw's place changes, this distance has to change too.
          def->key({12, 0, 630, 1, 1, 0, 1});
          def->key({20, 0, 630, 1, 1, 0, 1});
          def->key({34, 0, 0, 1, 1, 0, 1});
          return std::shared_ptr<const rt::ClipDef>(def);
      }();
      return d;
  }()) {
    // The claw follows the pointer and would otherwise stand between it and the items that have to
    // be pressed.
    mouseEnabled = false;
    mouseChildren = false;
    // Frame 1 is the resting place. ClawPickPage::pHandler starts a new descent only from here.
    addFrameScript(1, [this] { stop(); });
    addFrameScript(20, [this] {
        Level01Root* r = rootOf(*this);
        if (auto* held = child<rt::Clip>("p")) held->gotoAndStop(held->totalFrames());
        if (!r) return;
        // The grab is closed before the sign moves on. Otherwise the sign could ask for the next
        // item while the jaws are still on the belt, and the same descent could take that one as
        // well.
        r->hitFlag = false;
        // hitFlag1 says that this descent caught an item still in the queue. Each catch moves the
        // sign to its next request and the page one frame on, so seven catches bring the page from
        // frame 1 to 8. The flag is cleared so that a later miss doesn't count again.
        if (r->hitFlag1) {
            rt::Clip* page = r->page();
            if (auto* sign = page ? page->child<rt::Clip>("ck_mc") : nullptr) sign->nextFrame();
            r->hitFlag1 = false;
            if (page) page->nextFrame();
        }
    });
}

ClawTargetSign::ClawTargetSign() : rt::Clip([] {
      static auto d = art01::looks(kItems, [](int f) -> rt::NodePtr {
          // The order in which the items are asked for, by sign frame. The constructor body has
          // the same list for okFlag. The two must be equal, or the sign would show one item and
          // the claw would accept another.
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
    static const int order[] = {1, 3, 2, 4, 6, 5, 7};
    for (int f = 1; f <= kItems; ++f) {
        // Showing a frame of the sign is what sets the wanted item: on frame 2 okFlag becomes 3.
        // The hit test and the tap cue both read it from the root.
        addFrameScript(f, [this, f] {
            stop();
            if (Level01Root* r = rootOf(*this)) r->okFlag = order[f - 1];
        });
    }
}

namespace {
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
        // The name carries the item number, which is how the queue entries and okFlag are turned
        // into nodes. With the start positions above, p1 and p2 are already on view and p3 to p7
        // share the entry point.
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
    addFrameScript(8, [this] {
        // The follow tick would run on through the transition, and the hit tick may be left from
        // an earlier descent. The belt's tick isn't listed here because enterHandlerMove cancels
        // it when the queue is empty.
        if (hitTick_) rt::clock().cancel(hitTick_);
        if (followTick_) rt::clock().cancel(followTick_);
        hitTick_ = followTick_ = 0;
        playTransition(*this);
    });
}

void ClawPickPage::frame1() {
    stop();
    // Back to the first request, so that okFlag starts with the first item of the order.
    if (auto* sign = child<rt::Clip>("ck_mc")) sign->gotoAndStop(1);
    // The claw keeps following the pointer during its descent too, so the player can still steer
    // it on the way down.
    followTick_ = rt::clock().addTick(this, [this] {
        if (rt::Node* claw = getChildByName("wwj_mc")) claw->x = pointer().x;
    });
    for (int k = 1; k <= kItems; ++k) {
        auto* item = child<rt::Clip>("p" + std::to_string(k));
        if (!item) continue;
        item->gotoAndStop(1);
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
        // The claw starts with empty jaws, on the last look.
        if (auto* held = claw->child<rt::Clip>("p")) held->gotoAndStop(held->totalFrames());
    }
    moveOkFlag = 0;
    // The belt moves 10 units per tick, and disFlag keeps neighbours in the queue 400 apart.
    speedFlag = 10;
    disFlag = 400;
    moveTick_ = rt::clock().addTick(this, [this] { enterHandlerMove(); });
}

void ClawPickPage::pHandler(rt::Event&) {
    Level01Root* r = rootOf(*this);
    if (!r) return;
    r->soundHandler();
    auto* claw = child<rt::Clip>("wwj_mc");
    // A press during a descent gives the click but nothing else. The event isn't looked at: a
    // press on any item lowers the claw, and what it catches depends only on where the claw is.
    if (!claw || claw->currentFrame() != 1) return;
    r->hitFlag = true;
    claw->gotoAndPlay(2);
    // After a miss the old tick is still running, merely idle while hitFlag is false, so a second
    // one must not be added.
    if (!hitTick_) hitTick_ = rt::clock().addTick(this, [this] { wwjHitHandler(); });
}

void ClawPickPage::wwjHitHandler() {
    Level01Root* r = rootOf(*this);
    auto* claw = child<rt::Container>("wwj_mc");
    auto* held = claw ? claw->child<rt::Clip>("p") : nullptr;
    rt::Node* grab = held ? held->getChildByName("hit_mc") : nullptr;
    rt::Node* target = r ? getChildByName("p" + std::to_string(r->okFlag)) : nullptr;
    // Only the item that the sign asks for is tested. The jaws pass over the others without
    // effect.
    if (!r || !r->hitFlag || !grab || !target || !levels::overlapTest(*grab, *target)) return;
    held->gotoAndStop(r->okFlag);
    // Entries of `arr` count from index 1; index 0 is left out here and in the belt code alike. If
    // the number isn't found, hitFlag1 stays false and the catch isn't counted.
    for (size_t i = 1; i < r->arr.size(); ++i) {
        if (r->arr[i] != r->okFlag) continue;
        // Hiding the item is also the mark for deleFun, which takes hidden items out of the queue
        // on a later belt tick.
        target->visible = false;
        r->delFlag = static_cast<int>(i);
        r->hitFlag1 = true;
        break;
    }
    // One catch per descent: after this the jaws are no longer tested until the next press.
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
        // The next item may leave the entry only when this one is 400 clear of it, at x 600 or
        // less. On the first tick p1 goes to 290 and p2 to 690; 690 + 400 is above 1000, so p3
        // waits. On the tenth tick p2 reaches 600 and p3 starts.
        if (i + 1 < q.size() && it->x + disFlag > 1000) {
            // Caught items are cleared out before this early return as well, and only after the
            // moving has ended, because an erase inside the loop would shift the entries still to
            // come.
            deleFun();
            return;
        }
    }
    if (q.size() <= 1) {
        // Only index 0 is left, so all items are caught and the belt stops for good.
        rt::clock().cancel(moveTick_);
        moveTick_ = 0;
        return;
    }
    // A single item has no neighbour to keep a distance from, so it comes back to the entry as
    // soon as it has left on the left side.
    if (q.size() == 2) {
        rt::Node* only = item(q[1]);
        if (!only) return;
        if (only->x <= -770) only->x = 1000;
        deleFun();
        return;
    }
    // Sends the front item to the entry and to the end of the queue: entries 1, 2, 3 become 2, 3,
    // 1. Its number is copied first, since the erase shifts the others down. Clearing moveOkFlag
    // makes the next front item wait until this one has made room.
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
    // At 600 or less the last item leaves the required gap at the entry. If the front item isn't
    // yet out at -770, the permission is kept in moveOkFlag and used on a later tick.
    if (last->x <= 600) {
        if (front->x <= -770) wrap();
        else moveOkFlag = 1;
    }
    // Read again, because a wrap just above has changed the front. That wrap also cleared
    // moveOkFlag, so a second item can't be sent back in the same tick.
    front = item(q[1]);
    if (front && moveOkFlag == 1 && front->x <= -770) wrap();
    deleFun();
}

void ClawPickPage::deleFun() {
    Level01Root* r = rootOf(*this);
    if (!r) return;
    auto& q = r->arr;
    // Runs from the end down to index 1, so an erase shifts only entries already checked. With
    // four entries it visits 3, 2 and 1.
    for (size_t i = q.size(); i-- > 1;) {
        rt::Node* it = getChildByName("p" + std::to_string(q[i]));
        if (it && !it->visible) q.erase(q.begin() + static_cast<long>(i));
    }
}

// ---------------------------------------------------------------- page 3: pour and stir

namespace {
Def pourDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(19);
    backdrop(*d, 19, 0xF1F8E9);
    d->place("pot", [] { return potArt(); }, 1, 19, at(1, 0, -150));
    // The mouth of the pot, which ItemDrag looks up by this name as the drop target. It spans the
    // whole page because all four turns use it.
    d->place("hit_mc", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(0x37474F);
        n->graphics.drawEllipse(-260, -50, 520, 100);
        n->graphics.endFill();
        return n;
    }, 1, 19, at(1, 0, -400));
    // The checklist: frame k counts k - 1 pours made.
    d->place("ck_mc", [] {
        return rt::make<kit::StillClip>(art01::looks(5, [](int f) -> rt::NodePtr {
            auto c = art01::item(200, 90, 0xFFFFFF, std::string(texts::tr(texts::kDone)) + " " + std::to_string(f - 1), 26);
            c->mouseEnabled = false;
            return c;
        }));
    }, 1, 19, at(1, 300, -720));
    // Four turns, each with its own tray, item and arrow hint.
    const uint32_t trays[4] = {0xD7CCC8, 0xBCAAA4, 0xD7CCC8, 0xBCAAA4};
    const kit::Words items[4] = {texts::kRice, texts::kWater, texts::kVinegar, texts::kSalt};
    for (int t = 0; t < 4; ++t) {
        // Turns start on frames 1, 5, 9 and 13. Within a turn the tray stays for all four frames,
        // the item and arrow for the second and third. The children reuse the same names, which
        // lets one script serve every turn as long as the ranges don't overlap.
        int first = 1 + 4 * t;
        // The colour is captured by value, since the local array no longer exists when a later
        // turn's tray is built.
        d->place("aa_mc", [c = trays[t]] { return trayArt(c); }, first, first + 3, at(first, 0, kTrayY));
        d->place("xm_mc", [name = items[t]] {
            return std::static_pointer_cast<rt::Node>(rt::make<DragItem>(twoLooks(200, 160, 0xFFFFFF, 0xFFF9C4, texts::tr(name))));
        }, first + 1, first + 2, at(first + 1, 0, 780));
        d->place("jt_mc", [] { return arrowHint(); }, first + 1, first + 2, at(first + 1, 200, 700));
    }
    d->place("in1", [] { return rt::make<TrayInClip>(8); }, 1, 1, at(1, 0, 500));
    // Each pour sits on the third frame of its turn, the one that an accepted drop leads to. The
    // four differ only in their length.
    d->place("pour", [] { return rt::make<PourClip01>(35); }, 3, 3, at(3, 0, -400));
    d->place("pour", [] { return rt::make<PourClip01>(30); }, 7, 7, at(7, 0, -400));
    d->place("pour", [] { return rt::make<PourClip01>(32); }, 11, 11, at(11, 0, -400));
    d->place("pour", [] { return rt::make<PourClip01>(31); }, 15, 15, at(15, 0, -400));
    stirChildren(*d, 17, 19, true, 0xFFFFFF, 0xFFECB3);
    d->place("adv18", [] { return rt::make<AdvanceClip>(40); }, 18, 18, at(18, 0, -150));
    d->place("shan", [] { return rt::make<levels::BigSparkleClip>(); }, 1, 19, at(1, 0, -150));
    // Decoration: three bubbles that pop when pressed.
    d->place("bubbles", [] { return rt::make<TapAwayClip>(3); }, 1, 19, at(1, kBubblesX3, kBubblesY));
    levels::parts::stepCaption(*d, 1, texts::kStepPour, 1, 16, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepStir, 17, 19, {0, kCaptionY});
    return d;
}

// Frames on which the tray goes down, and on which the next one comes up.
bool trayOutFrame(int f) { return f == 4 || f == 8 || f == 12 || f == 16; }
// Frame 1 isn't listed because the first tray comes in through the clip `in1`, and there is no
// frame 17 because stirring starts there after the fourth tray has gone.
bool trayInFrame(int f) { return f == 5 || f == 9 || f == 13; }

// The big sparkle closes the page: its "shanOver" plays the page transition.
void sparkleToTransition(levels::MakePage& page) {
    auto* shan = page.child<rt::Clip>("shan");
    if (!shan) return;
    shan->addListener(levels::kShanOver, &page, "shanOver", [&page](rt::Event&) {
        // The clip is looked up again by name, so nothing is removed if it is no longer on the
        // page.
        if (rt::Node* s = page.getChildByName("shan")) s->removeListener(levels::kShanOver, &page, "shanOver");
        playTransition(page);
    });
    // Started only after the listener is in place, so that the end event can't be missed.
    shan->gotoAndPlay(2);
}
}  // namespace

PourStirPage::PourStirPage() : levels::MakePage(pourDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1200);
    });
    for (int f : {2, 6, 10, 14}) {
        addFrameScript(f, [this] {
            // The tool is put away before the drag is armed, so that the pointer is free for the
            // item.
            if (Level01Root* r = rootOf(*this)) r->parkTool();
            stop();
            // Each turn places a new item without listeners, so the drag has to be armed on every
            // one of these frames.
            drag.arm(*this, true);
        });
    }
    for (int f = 4; f <= 16; ++f) {
        if (trayOutFrame(f)) {
            addFrameScript(f, [this] {
                Level01Root* r = rootOf(*this);
                rt::Node* tray = getChildByName("aa_mc");
                if (!r || !tray) return;
                // 1200 is the same y at which frame 1 parks the first tray.
                r->zbNum = 1200;
                r->wpMoveFun1(*tray, 1200);
            });
        } else if (trayInFrame(f)) {
            addFrameScript(f, [this] {
                slideTrayIn(*this);
            });
        }
    }
    addFrameScript(17, [this] { stir.start(*this, StirVariant::Pour); });
    addFrameScript(19, [this] { sparkleToTransition(*this); });
}

// ---------------------------------------------------------------- page 4: tap and stir

namespace {
// One empty frame plus room for eight animations. Four accepted taps use frames 2 to 5.
constexpr int kHolderFrames = 9;
Def tapDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(6);
    backdrop(*d, 6, 0xFFF8E1);
    d->place("pot", [] { return potArt(); }, 1, 6, at(1, 0, -150));
    d->place("aa_mc", [] { return trayArt(0xD7CCC8); }, 1, 6, at(1, 0, kTrayY));
    d->place("xmn_mc", [] { return pulsingButton(texts::tr(texts::kOpen)); }, 1, 4, at(1, 0, 560));
    d->place("in1", [] { return rt::make<TrayInClip>(3); }, 1, 1, at(1, 0, 500));
    for (int k = 1; k <= 4; ++k) {
        d->place("p" + std::to_string(k), [k] {
            // Items 1 to 4 take the colours at index 2 to 5 and stand at x -330, -110, 110 and
            // 330.
            return std::static_pointer_cast<rt::Node>(
                rt::make<TapItem>(twoLooks(150, 150, kItemColours[k + 1], 0xC8E6C9, std::string(texts::tr(texts::kTap)) + " " + std::to_string(k))));
        }, 3, 4, at(3, -330.0 + 220.0 * (k - 1), 300));
    }
    // The tap animations: frame k + 1 holds the k-th accepted tap's animation.
    d->place("cartoon_mc", [] {
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(kHolderFrames);
        // Each frame gets a clip of its own, so every accepted tap starts a new animation from its
        // beginning.
        for (int f = 2; f <= kHolderFrames; ++f) def->place("done", [] { return rt::make<ItemDoneClip>(); }, f, f);
        auto c = rt::make<kit::StillClip>(def);
        c->mouseEnabled = false;
        c->mouseChildren = false;
        return std::static_pointer_cast<rt::Node>(c);
    }, 3, 4, at(3, 0, 300));
    // Starts on frame 5, after the holder named `cartoon_mc` has ended with frame 4. From here on
    // that name means the motion counter of the stirring step.
    stirChildren(*d, 5, 6, true, 0xFFFFFF, 0xFFE0B2);
    d->place("shan", [] { return rt::make<levels::BigSparkleClip>(); }, 1, 6, at(1, 0, -150));
    levels::parts::stepCaption(*d, 1, texts::kStepOpen, 1, 6, {0, kCaptionY});
    return d;
}
}  // namespace

TapStirPage::TapStirPage() : levels::MakePage(tapDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1000);
    });
    addFrameScript(2, [this] {
        stop();
        armButton(*this, "xmn_mc", "xmn");
    });
    addFrameScript(3, [this] {
        Level01Root* r = rootOf(*this);
        for (int k = 1; k <= 4; ++k) {
            auto* item = child<TapItem>("p" + std::to_string(k));
            if (!item) continue;
            // The number has to be set before a tap can arrive, since tap() hands it to the root.
            // The items are looked up as TapItem, so a child of another class under these names
            // would be skipped.
            item->n = k;
            item->gotoAndStop(1);
            if (r) {
                item->addEventListener(rt::ev::MouseOver, r, &Level01Root::mouseOverFun);
                item->addEventListener(rt::ev::MouseOut, r, &Level01Root::mouseOutFun);
            }
            item->addEventListener(rt::ev::MouseDown, this, &TapStirPage::tap);
        }
        // The count of accepted taps lives on the root and must start from 0 here, because it
        // selects the holder's frame.
        if (r) r->numFlag = 0;
    });
    addFrameScript(4, [this] {
        stop();
        // A second key for the same button, as its first handler was removed with the press on
        // frame 2.
        armButton(*this, "xmn_mc", "xmn2");
    });
    addFrameScript(5, [this] { stir.start(*this, StirVariant::Tap); });
    addFrameScript(6, [this] { sparkleToTransition(*this); });
}

void TapStirPage::tap(rt::Event& e) {
    Level01Root* r = rootOf(*this);
    if (!r) return;
    r->soundHandler();
    auto* item = dynamic_cast<TapItem*>(e.currentTarget);
    // Only an item still on its normal look is accepted. A press on another one gives the click
    // but doesn't count.
    if (!item || item->currentFrame() != 1) return;
    ++r->numFlag;
    // Stored before the animation starts, because the animation needs to know which item it
    // belongs to.
    r->okFlag = item->n;
    auto* holder = child<rt::Clip>("cartoon_mc");
    if (!holder) return;
    holder->x = item->x;
    holder->y = item->y;
    // The holder goes through its empty frame 1 first and then to count + 1: the first tap shows
    // frame 2, the fourth frame 5. It was moved onto the tapped item beforehand, so the animation
    // appears there.
    holder->gotoAndStop(1);
    levels::showFrame(*holder, r->numFlag + 1);
}

// ---------------------------------------------------------------- page 6: spread rice

namespace {
Def spreadDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(16);
    backdrop(*d, 16, 0xF9FBE7);
    d->place("mat", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(0x9CCC65);
        n->graphics.drawRect(-320, -420, 640, 460);
        n->graphics.endFill();
        n->mouseEnabled = false;
        return n;
    }, 1, 16, at(1, 0, 0));
    // The drop target for all three layers. It ends with frame 14, the last frame of the third
    // turn.
    d->place("hit_mc", [] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(0x33691E, 0.25);
        n->graphics.drawRect(-200, -120, 400, 240);
        n->graphics.endFill();
        return n;
    }, 1, 14, at(1, 0, -190));
    d->place("aa_mc", [] { return trayArt(0xD7CCC8); }, 1, 5, at(1, 0, kTrayY));
    d->place("xmn_mc", [] { return pulsingButton(texts::tr(texts::kPress)); }, 1, 3, at(1, 0, 560));
    d->place("in1", [] { return rt::make<TrayInClip>(20); }, 1, 1, at(1, 0, 500));
    d->place("adv4", [] { return rt::make<TapSixClip>(); }, 4, 4, at(4, 0, -190));
    const kit::Words items[3] = {texts::kNori, texts::kRice, texts::kFish};
    for (int t = 0; t < 3; ++t) {
        // Turns start on frames 6, 9 and 12: the tray comes in, the item is dragged, the tray goes
        // out. The arrow is placed on the middle frame only, where the drag is armed.
        int first = 6 + 3 * t;
        d->place("aa_mc", [] { return trayArt(0xBCAAA4); }, first, first + 2, at(first, 0, kTrayY));
        d->place("xm_mc", [name = items[t]] {
            return std::static_pointer_cast<rt::Node>(rt::make<DragItem>(twoLooks(200, 160, 0xFFFFFF, 0xFFF9C4, texts::tr(name))));
        }, first, first + 2, at(first, 0, 780));
        d->place("jt_mc", [] { return arrowHint(); }, first + 1, first + 1, at(first + 1, 200, 700));
    }
    d->place("jdt_mc", [] { return rt::make<kit::StillClip>(art01::bar(100, 600, 40, 0x81C784)); }, 15, 16, at(15, 0, 300));
    d->place("p", [] { return makeRiceSpread01(); }, 15, 15, at(15, 0, -190));
    d->place("deco", [] { return rt::make<InertDecor>(); }, 1, 16, at(1, 400, -800));
    levels::parts::stepCaption(*d, 1, texts::kStepPress, 1, 6, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepLay, 7, 16, {0, kCaptionY});
    return d;
}
}  // namespace

SpreadRicePage::SpreadRicePage() : levels::MakePage(spreadDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1000);
    });
    addFrameScript(2, [this] {
        stop();
        armButton(*this, "xmn_mc", "xmnHandler");
    });
    addFrameScript(3, [this] {
        stop();
        // The tool is changed before the button is armed again, so it is in place when the next
        // press comes.
        if (Level01Root* r = rootOf(*this)) r->pickTool(9);
        armButton(*this, "xmn_mc", "xmnHandler111");
    });
    addFrameScript(4, [this] {
        if (Level01Root* r = rootOf(*this)) r->pickTool(8);
    });
    addFrameScript(5, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        r->parkTool();
        r->zbNum = 1000;
        if (rt::Node* tray = getChildByName("aa_mc")) r->wpMoveFun1(*tray, 1000);
    });
    for (int f : {6, 9, 12}) {
        addFrameScript(f, [this] {
            // Each turn's tray is placed at its final 740, so it is first set down to 1000 and
            // slid up from there.
            slideTrayIn(*this, 1000);
        });
    }
    for (int f : {7, 10, 13}) {
        addFrameScript(f, [this] {
            if (Level01Root* r = rootOf(*this)) r->parkTool();
            stop();
            // No hover looks here: the item shows its second look only while it is held.
            drag.arm(*this, false);
        });
    }
    for (int f : {8, 11, 14}) {
        addFrameScript(f, [this] {
            Level01Root* r = rootOf(*this);
            if (!r) return;
            // Reached through an accepted drop. The tray leaves to the same 1000 from which the
            // next one comes in.
            r->zbNum = 1000;
            if (rt::Node* tray = getChildByName("aa_mc")) r->wpMoveFun1(*tray, 1000);
        });
    }
    addFrameScript(16, [this] { playTransition(*this); });
}

// ---------------------------------------------------------------- page 7: slicing taps

namespace {
Def slicingDef() {
    auto d = std::make_shared<rt::ClipDef>();
    d->frames(11);
    backdrop(*d, 11, 0xFBE9E7);
    d->place("aa_mc", [] { return trayArt(0xD7CCC8); }, 1, 11, at(1, 0, kTrayY));
    d->place("in1", [] { return rt::make<TrayInClip>(3); }, 1, 1, at(1, 0, 500));
    // The roll, one more cut drawn on each stroke's frame.
    for (int cuts = 0; cuts <= 7; ++cuts) {
        // The uncut roll covers frames 1 and 2. Cut counts 1 to 6 have one frame each, 3 to 8, and
        // the fully cut roll stays from 9 to 11.
        int from = cuts == 0 ? 1 : cuts + 2, to = cuts == 0 ? 2 : (cuts == 7 ? 11 : cuts + 2);
        d->place("roll", [cuts] {
            auto n = rt::make<rt::Node>();
            n->graphics.lineStyle(6, 0x1B5E20);
            n->graphics.beginFill(0x2E7D32);
            n->graphics.drawRoundRect(-380, -90, 760, 180, 60);
            n->graphics.endFill();
            n->graphics.lineStyle(6, 0xFFFFFF);
            for (int c = 1; c <= cuts; ++c) {
                // Seven cuts divide the width of 760 into eight pieces of 95: the first is at x
                // -285, the last at 285.
                double x = -380 + 95.0 * c;
                n->graphics.moveTo(x, -90);
                n->graphics.lineTo(x, 90);
            }
            n->mouseEnabled = false;
            return n;
        }, from, to, at(from, 0, -150));
    }
    d->place("hit_mc1", [] {
        auto c = rt::make<rt::Container>();
        auto hit = rt::make<rt::Node>();
        // This node is added by hand and not placed on a timeline, so its name has to be set here
        // for a lookup to find it.
        hit->name = "hit1";
        hit->graphics.beginFill(0xFFFFFF, 0.01);
        hit->graphics.drawRect(-380, -40, 760, 80);
        hit->graphics.endFill();
        c->addChild(hit);
        return c;
    }, 2, 8, at(2, 0, -150));
    for (int k = 1; k <= 7; ++k) {
        d->place("p" + std::to_string(k), [] { return pressable(90, 90, 0xFFE082, "×"); }, 9, 10,
                 at(9, -360.0 + 120.0 * (k - 1), 200));
    }
    // Eight steps for seven marks: the bar starts on 1 and is full after the seventh tap.
    d->place("rs_mc", [] { return rt::make<kit::StillClip>(art01::bar(8, 600, 40, 0xFFB74D)); }, 9, 11, at(9, 0, 350));
    d->place("adv10", [] { return rt::make<AdvanceClip>(50); }, 10, 10, at(10, 0, -150));
    d->place("bubbles", [] { return rt::make<TapAwayClip>(2); }, 1, 11, at(1, kBubblesX2, kBubblesY));
    levels::parts::stepCaption(*d, 1, texts::kStepSlice, 1, 8, {0, kCaptionY});
    levels::parts::stepCaption(*d, 2, texts::kStepPieces, 9, 11, {0, kCaptionY});
    return d;
}
}  // namespace

SlicingTapPage::SlicingTapPage() : levels::MakePage(slicingDef()) {
    addFrameScript(1, [this] {
        stop();
        parkTray(*this, 1000);
    });
    addFrameScript(2, [this] {
        Level01Root* r = rootOf(*this);
        if (!r) return;
        r->pickTool(5);
        // The stroke stays armed through the cutting frames and is taken off again on frame 9,
        // when the seventh cut is drawn.
        r->armKnifeStroke();
    });
    addFrameScript(9, [this] {
        Level01Root* r = rootOf(*this);
        if (r) {
            r->parkTool();
            r->disarmKnifeStroke();
        }
        stop();
        // The marks are armed even without a root, since only the knife and the click depend on
        // it.
        for (int k = 1; k <= 7; ++k) {
            auto* mark = getChildByName("p" + std::to_string(k));
            if (!mark) continue;
            // A mark needn't be a clip. The cast skips the reset for plain containers.
            if (auto* clip = dynamic_cast<rt::Clip*>(mark)) clip->gotoAndStop(1);
            mark->addEventListener(rt::ev::MouseDown, this, &SlicingTapPage::xmnHandler);
        }
        if (rt::Node* first = getChildByName("p1")) showTapCue(*first);
    });
    addFrameScript(11, [this] { playTransition(*this); });
}

void SlicingTapPage::xmnHandler(rt::Event& e) {
    auto* mark = dynamic_cast<rt::Node*>(e.currentTarget);
    if (!mark) return;
    if (Level01Root* r = rootOf(*this)) r->soundHandler();
    mark->scaleX = mark->scaleY = 1;
    // A hidden mark counts as done: the search below looks only at visibility and needs no
    // separate counter.
    mark->visible = false;
    if (auto* bar = child<rt::Clip>("rs_mc")) bar->nextFrame();
    // Marks may be tapped in any order. The cue goes to the lowest number still visible: after p1
    // and p3 it stands on p2.
    for (int k = 1; k <= 7; ++k) {
        rt::Node* m = getChildByName("p" + std::to_string(k));
        if (m && m->visible) {
            showTapCue(*m);
            return;
        }
    }
    // Reached only when all marks are gone. The cue is taken off before the page goes on to frame
    // 10.
    hideTapCue();
    nextFrame();
}

}  // namespace levels::l01
