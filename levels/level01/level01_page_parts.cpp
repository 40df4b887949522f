// The parts that level 01's make pages share (level01_page_parts.h).
#include "levels/level01/level01_page_parts.h"

#include <algorithm>
#include <cmath>

#include "kit/gesture_cue.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/page_parts.h"
#include "levels/level01/art01.h"
#include "levels/level01/level01.h"
#include "levels/level01/texts01.h"
#include "runtime/runtime.h"

namespace levels::l01 {

void parkTray(rt::Container& page, double parkY) {
    Level01Root* r = rootOf(page);
    rt::Node* tray = page.getChildByName("aa_mc");
    if (!r || !tray) return;
    // The resting y must be saved before the tray is moved: a tray at 600 parked at 1000 leaves
    // 600 in zbNum, which TrayInClip later slides it to. Parking it again while it is still down
    // would save 1000 instead.
    r->zbNum = tray->y;
    tray->y = parkY;
}

// Does at once what parkTray() and TrayInClip do in two steps. Without fromY the tray starts from
// the very y it is sent to; with 1000 given, a tray laid out at 600 starts at 1000 and is sent to
// 600.
void slideTrayIn(rt::Container& page, std::optional<double> fromY) {
    Level01Root* r = rootOf(page);
    rt::Node* tray = page.getChildByName("aa_mc");
    if (!r || !tray) return;
    r->zbNum = tray->y;
    if (fromY) tray->y = *fromY;
    r->wpMoveFun(*tray, r->zbNum);
}

// A keyframe at natural size, unturned and fully opaque, for children that just need a place.
rt::Keyframe at(int frame, double x, double y) { return {frame, x, y, 1, 1, 0, 1}; }

void backdrop(rt::ClipDef& d, int frames) {
    // Placed before the page colour so that it lies beneath it.
    levels::parts::addInputSurface(d, frames);
    d.place(
        "bg",
        [] {
            auto n = rt::make<rt::Node>();
            n->mouseEnabled = false;  // the input surface beneath takes the presses and moves
            n->graphics.beginFill(art01::kPage);
            n->graphics.drawRect(-540, -960, 1080, 1920);
            n->graphics.endFill();
            return n;
        },
        1, frames);
}

rt::NodePtr trayArt() {
    auto n = rt::make<rt::Container>();
    art01::tray(n->graphics);
    return n;
}

rt::NodePtr potArt() { return art01::deco(art01::pot); }

rt::NodePtr pressable(double w, double h, const std::string& text) { return art01::button(w, h, text); }

std::shared_ptr<const rt::ClipDef> itemLooks(double w, double h, std::function<void(rt::Graphics&)> draw,
                                             const kit::Words* name, SecondLook second, double nameY, double scale) {
    // Frame 1 is the plain item, frame 2 the chosen second look. The name is captured as a
    // pointer, so the words must still exist whenever a look is built.
    return art01::looks(2, [=](int f) -> rt::NodePtr {
        auto c = rt::make<rt::Container>();
        auto& g = c->graphics;
        art01::keepBox(g, w, h);
        if (f == 2 && second == SecondLook::Held) {
            g.lineStyle(6, 0xFFB74D, 0.9);
            g.beginFill(0xFFF3D6, 0.8);
            // Inset by 4 on each side, so the 6 wide outline, which reaches 3 beyond its path,
            // stays inside the item's box.
            g.drawRoundRect(-w / 2 + 4, -h / 2 + 4, w - 8, h - 8, 30);
            g.endFill();
            g.noLine();
        }
        auto pic = art01::deco(draw);
        // The scale applies to the picture alone; the box, the name and the badge keep their
        // sizes.
        pic->scaleX = pic->scaleY = scale;
        if (f == 2 && second == SecondLook::Done) pic->alpha = 0.45;
        c->addChild(pic);
        if (name) c->addChild(art01::tag(kit::tr(*name), nameY));
        // Added after the picture and the name, and not dimmed with the picture. In a box of 200 x
        // 200 the badge stands at (60, -60), towards the upper right.
        if (f == 2 && second == SecondLook::Done)
            c->addChild(art01::deco([w, h](rt::Graphics& t) { art01::tickBadge(t, w * 0.3, -h * 0.3, 44); }));
        return c;
    });
}

std::shared_ptr<const rt::ClipDef> contentsDef(bool rinse) {
    // Rinsed rice turns from cloudy to clean; seasoned rice from dull to glossy, the swirl of
    // the stirring turning round with the stages.
    return art01::looks(StirStep::kStages, [=](int f) -> rt::NodePtr {
        // Runs from 0 on the first stage to 1 on the last, so kStages must be at least 2.
        const double u = (f - 1) / double(StirStep::kStages - 1);
        // Blends the red, green and blue bytes separately, as blending the whole number would
        // carry from one colour into the next. Halfway from 0xBF to 0xD8 is 203.5, which rounds to
        // 204.
        auto mix = [u](uint32_t a, uint32_t b) {
            auto ch = [&](int s) {
                int ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
                return static_cast<uint32_t>(std::lround(ca + (cb - ca) * u)) << s;
            };
            return ch(16) | ch(8) | ch(0);
        };
        const uint32_t from = rinse ? 0xD9D3C2 : 0xE9DFC6, to = art01::kRice;
        return art01::deco([=](rt::Graphics& g) {
            g.beginFill(rinse ? mix(0xBFD9E4, 0xD8EEF7) : 0xCFC3A6);
            g.drawEllipse(-240, -130, 480, 260);
            g.endFill();
            g.beginFill(mix(from, to));
            g.drawEllipse(-222, -116, 444, 232);
            g.endFill();
            art01::riceGrains(g, 0, 0, 430, 220, 70, mix(0xC9BFA4, art01::kRiceShade));
            g.lineStyle(5, mix(0xC2B68F, 0xEDE6D2), 0.9);
            // The swirl turns 24 degrees a stage. Its three arcs start 120 degrees apart and are
            // 100 long, and the largest, 160 x 84, stays within the rice ellipse of 222 x 116.
            const double turn = f * 24.0;
            for (int k = 0; k < 3; ++k) {
                std::vector<rt::Point> sw =
                    art01::arc(0, 0, 70.0 + 45 * k, 36.0 + 24 * k, turn + 120 * k, turn + 120 * k + 100, 10);
                g.moveTo(sw[0].x, sw[0].y);
                for (size_t i = 1; i < sw.size(); ++i) g.lineTo(sw[i].x, sw[i].y);
            }
            g.noLine();
        });
    });
}

rt::NodePtr turnArrow() { return kit::GestureCue::circle(kTurnCueRadius, kTurnCueRadius); }

// Places the children that StirStep looks up by name, so the names here and there must agree, and
// start() has to run on a frame between from and to. With zone false there is no swirl, steam or
// hit2, which is what the rinse variant expects.
void stirChildren(rt::ClipDef& d, int from, int to, bool zone, bool rinse) {
    d.place(
        "p1", [rinse] { return rt::make<kit::StillClip>(contentsDef(rinse)); }, from, to, at(from, 0, -150));
    if (zone) {
        d.place(
            "jiaoban",
            [] {
                auto def = std::make_shared<rt::ClipDef>();
                def->frames(12);
                // The rice swirling round as it is stirred.
                def->place("swirl",
                           [] {
                               return art01::deco([](rt::Graphics& g) {
                                   g.lineStyle(7, 0xFFFFFF, 0.8);
                                   for (int k = 0; k < 2; ++k) {
                                       // Two arcs of 120 degrees on opposite sides: the inner one
                                       // runs from 0 to 120, the outer from 180 to 300.
                                       std::vector<rt::Point> sw = art01::arc(0, 0, 120.0 + 60 * k, 60.0 + 34 * k,
                                                                              180.0 * k, 180.0 * k + 120, 10);
                                       g.moveTo(sw[0].x, sw[0].y);
                                       for (size_t i = 1; i < sw.size(); ++i) g.lineTo(sw[i].x, sw[i].y);
                                   }
                                   g.noLine();
                               });
                           },
                           1, 12, {1, 0, 0, 1, 1, -20, 1});
                def->key({6, 0, 0, 1, 1, 10, 1});
                def->key({12, 0, 0, 1, 1, 40, 1});
                auto c = rt::make<kit::StillClip>(def);
                // The swirl lies over the rice, so it must let the pointer through to the zone.
                c->mouseEnabled = false;
                c->mouseChildren = false;
                return std::static_pointer_cast<rt::Node>(c);
            },
            from, to, at(from, 0, -150));
        // Six puffs in a row, 80 apart, at x from -200 to 200; the count must match the range of
        // the random pick in StirStep::motion().
        for (int k = 1; k <= 6; ++k) {
            d.place(
                "a" + std::to_string(k),
                [] {
                    // A puff of steam that rises out of the rice.
                    auto def = std::make_shared<rt::ClipDef>();
                    def->frames(10);
                    // The steam begins on frame 2, so a puff waiting on frame 1 shows nothing
                    // until it is played.
                    def->place("steam",
                               [] {
                                   return art01::deco([](rt::Graphics& g) {
                                       g.beginFill(0xFFFFFF, 0.85);
                                       g.drawCircle(0, 0, 18);
                                       g.drawCircle(14, -10, 12);
                                       g.drawCircle(-13, -8, 11);
                                       g.endFill();
                                   });
                               },
                               2, 10, {2, 0, 0, 0.4, 0.4, 0, 1});
                    def->key({10, 0, -80, 1.2, 1.2, 0, 0});
                    return std::static_pointer_cast<rt::Node>(rt::make<ShortAnim>(def));
                },
                from, to, at(from, -200.0 + 80.0 * (k - 1), -180));
        }
        d.place(
            "hit2",
            [] {
                auto n = rt::make<rt::Container>();
                // Larger than the 480 x 260 dish, so movements that stray a little over the rim
                // still count as stirring.
                art01::keepBox(n->graphics, 560, 360);
                n->mouseChildren = false;
                return n;
            },
            from, to, at(from, 0, -150));
    }
    d.place(
        "zhuan", [] { return turnArrow(); }, from, to, at(from, 0, -150));
    // The bar has as many frames as the contents, because one stage number is used to set both.
    d.place(
        "jdt_mc", [] { return rt::make<kit::StillClip>(art01::bar(StirStep::kStages, 600, 44, 0x66BB6A)); }, from, to,
        at(from, 0, 200));
    d.place(
        "cartoon_mc", [] { return rt::make<MotionCounter>(); }, from, to, at(from, 0, 0));
}

namespace {
constexpr double kArrowFromY = 70;  // above the item's origin
constexpr double kLandingRingRadius = 70;
}  // namespace

// The target is measured from the hint's own origin, so the hint must stand where the item stands.
// Frame 1 is the waiting look and frame 2 the dragged one.
rt::NodePtr arrowHint(rt::Point to) {
    // Waiting: from the top of the item, so that the hand does not hide what it is to take.
    // Dragged: the item has left its place, so the hand would press on nothing; a ring in the
    // cue's colours marks where the item goes.
    auto c = rt::make<kit::StillClip>(art01::looks(2, [to](int f) -> rt::NodePtr {
        if (f == 1) return kit::GestureCue::glide({0, -kArrowFromY}, to);
        return art01::deco([to](rt::Graphics& g) {
            // The edge colour is drawn 18 wide and the accent 9 wide over the same circle, which
            // leaves a rim of 4.5 on both sides of the accent.
            g.lineStyle(18, kit::GestureCue::kEdge, 0.9);
            g.drawCircle(to.x, to.y, kLandingRingRadius);
            g.lineStyle(9, kit::GestureCue::kAccent);
            g.drawCircle(to.x, to.y, kLandingRingRadius);
            g.noLine();
        });
    }));
    // The hint lies around the item and its goal, so it must not catch the presses meant for them.
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

void playTransition(const rt::Node& page) {
    Level01Root* r = rootOf(page);
    if (rt::Clip* t = r ? r->transition() : nullptr) t->gotoAndPlay(2);
}

// A press on `name` of the page: the click, scale back to 1, the page one frame on; the
// handler goes after the first press.
void armButton(levels::MakePage& page, const std::string& name, const std::string& key) {
    rt::Node* b = page.getChildByName(name);
    if (!b) return;
    // A weak pointer, as the button keeps this listener and would otherwise own itself. The page
    // is held by plain reference, so the listener must not outlast it.
    std::weak_ptr<rt::Node> w = b->ptr();
    b->addListener(rt::ev::MouseDown, &page, key, [&page, w, key](rt::Event&) {
        auto n = w.lock();
        if (!n) return;
        if (Level01Root* r = rootOf(page)) r->soundHandler();
        n->scaleX = n->scaleY = 1;
        // Removed before the page steps, so a second quick press cannot move the page two frames.
        n->removeListener(rt::ev::MouseDown, &page, key);
        page.hideTapCue();
        page.nextFrame();
    });
    page.showTapCue(*b);
}

// A button that pulses until it is pressed.
rt::NodePtr pulsingButton(const std::string& text) {
    auto b = pressable(240, 110, text);
    // Starts at 1.08, which shows the 240 x 110 button at about 259 x 119; the press handler of
    // armButton() sets it back to 1.
    b->scaleX = b->scaleY = 1.08;
    return b;
}

// The big sparkle closes the page: its "shanOver" plays the page transition.
void sparkleToTransition(levels::MakePage& page) {
    auto* shan = page.child<rt::Clip>("shan");
    if (!shan) return;
    // Listening starts before the sparkle plays, so its end cannot be missed. Without a child
    // named shan nothing is set up and the transition is not played from here.
    shan->addListener(levels::kShanOver, &page, "shanOver", [&page](rt::Event&) {
        // The listener removes itself, so playing the sparkle again would not start a second
        // transition.
        if (rt::Node* s = page.getChildByName("shan")) s->removeListener(levels::kShanOver, &page, "shanOver");
        playTransition(page);
    });
    shan->gotoAndPlay(2);
}

}  // namespace levels::l01
