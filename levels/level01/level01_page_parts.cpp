// The parts that level 01's make pages share (level01_page_parts.h).
#include "levels/level01/level01_page_parts.h"

#include <algorithm>
#include <cmath>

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
    r->zbNum = tray->y;
    tray->y = parkY;
}

void slideTrayIn(rt::Container& page, std::optional<double> fromY) {
    Level01Root* r = rootOf(page);
    rt::Node* tray = page.getChildByName("aa_mc");
    if (!r || !tray) return;
    r->zbNum = tray->y;
    if (fromY) tray->y = *fromY;
    r->wpMoveFun(*tray, r->zbNum);
}

rt::Keyframe at(int frame, double x, double y) { return {frame, x, y, 1, 1, 0, 1}; }

// The page's backdrop over the whole canvas, so that moves anywhere on the page are heard.
void backdrop(rt::ClipDef& d, int frames, uint32_t rgb) {
    d.place("bg", [rgb] {
        auto n = rt::make<rt::Node>();
        n->graphics.beginFill(rgb);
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
    n->mouseEnabled = false;
    return n;
}

// A button or item that is pressed whole.
rt::NodePtr pressable(double w, double h, uint32_t rgb, const std::string& text) {
    auto c = art01::item(w, h, rgb, text, 34);
    c->mouseChildren = false;
    return c;
}

// Two looks: normal and held (or open and done).
std::shared_ptr<const rt::ClipDef> twoLooks(double w, double h, uint32_t a, uint32_t b, const std::string& text) {
    return art01::looks(2, [=](int f) -> rt::NodePtr {
        auto c = art01::item(w, h, f == 1 ? a : b, text, 30);
        return c;
    });
}

// The contents being stirred: stage k on frame k.
std::shared_ptr<const rt::ClipDef> contentsDef(uint32_t from, uint32_t to) {
    return art01::looks(StirStep::kStages, [=](int f) -> rt::NodePtr {
        double u = (f - 1) / double(StirStep::kStages - 1);
        auto mix = [u](uint32_t a, uint32_t b, int shift) {
            int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
            return static_cast<uint32_t>(std::lround(ca + (cb - ca) * u)) << shift;
        };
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
            def->key({6, 0, 0, 1, 1, 20, 1});
            def->key({12, 0, 0, 1, 1, -20, 1});
            auto c = rt::make<kit::StillClip>(def);
            c->mouseEnabled = false;
            c->mouseChildren = false;
            return std::static_pointer_cast<rt::Node>(c);
        }, from, to, at(from, 0, -150));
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
                def->key({10, 0, -80, 1.2, 1.2, 0, 0});
                return std::static_pointer_cast<rt::Node>(rt::make<ShortAnim>(def));
            }, from, to, at(from, -200.0 + 80.0 * (k - 1), -180));
        }
        d.place("hit2", [] {
            auto n = rt::make<rt::Container>();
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
    std::weak_ptr<rt::Node> w = b->ptr();
    b->addListener(rt::ev::MouseDown, &page, key, [&page, w, key](rt::Event&) {
        auto n = w.lock();
        if (!n) return;
        if (Level01Root* r = rootOf(page)) r->soundHandler();
        n->scaleX = n->scaleY = 1;
        n->removeListener(rt::ev::MouseDown, &page, key);
        page.hideTapCue();
        page.nextFrame();
    });
    page.showTapCue(*b);
}

// A button that pulses until it is pressed.
rt::NodePtr pulsingButton(const std::string& text) {
    auto b = pressable(240, 110, 0xFFCC80, text);
    b->scaleX = b->scaleY = 1.08;
    return b;
}

// The big sparkle closes the page: its "shanOver" plays the page transition.
void sparkleToTransition(levels::MakePage& page) {
    auto* shan = page.child<rt::Clip>("shan");
    if (!shan) return;
    shan->addListener(levels::kShanOver, &page, "shanOver", [&page](rt::Event&) {
        if (rt::Node* s = page.getChildByName("shan")) s->removeListener(levels::kShanOver, &page, "shanOver");
        playTransition(page);
    });
    shan->gotoAndPlay(2);
}


}  // namespace levels::l01
