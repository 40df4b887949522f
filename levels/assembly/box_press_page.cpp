/*
 * Builds one timed page whose frames are the steps of filling, pressing and emptying a mould.
 * Frame 1 stops the timeline, and from there the end of a slide, a drop, a clip or a tween moves
 * it on by one frame, whose script then starts the next wait. The mould and its contents are two
 * separate children: the contents clip shows one more layer per frame, and addLayer() advances it.
 * The drawing order in drawLayer(), the order of the drops in the constructor and the frames of
 * the filling cursor must agree, or a layer shows something other than what was dropped.
 */
#include "levels/assembly/box_press_page.h"

#include <string>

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

// The mould stands with its origin at page y -400; its box reaches from x -330 to 370 of its
// own origin, so that the scoop's fixed spot (283, -450) lies over its right half.
constexpr double kMouldY = -400;
// These are in the mould's own coordinates, and the contents, the lid and the finished block are
// drawn with them too. The four line up because they come to rest at the same origin, page (-7,
// -400). There the box covers page x -337 to 363 and y -570 to -230.
constexpr double kBoxLeft = -330, kBoxW = 700, kBoxTop = -170, kBoxH = 340;
constexpr double kToolY = kToolRowY;

// The fillings of tool2, tool3, tool4 (cursor frames 1, 2, 3), as ingredient looks: salmon,
// cucumber, egg roll.
const assembly_art::Fillings kFillings = {5, 1, 2};

constexpr uint32_t kHinoki = 0xE3C389, kHinokiShade = 0xC9A465, kCavity = 0x8E6A3C;

// Layer k (1 ... 5) in the order of filling: rice, salmon, rice, cucumber, egg.
void drawLayer(rt::Graphics& g, int k, double left, double top, double w, double h) {
    // Layers 1 and 3 are rice, so the fillings take layers 2, 4 and 5, which map to kFillings 0, 1
    // and 2. That is the order in which tool2, tool3 and tool4 are used; a change to one order
    // needs the same change to the other.
    if (k == 1 || k == 3) {
        art::riceBed(g, w, h, 4, left + w / 2, top + h / 2, static_cast<uint32_t>(k));
        return;
    }
    const int look = kFillings[static_cast<size_t>(k == 2 ? 0 : k == 4 ? 1 : 2)];
    assembly_art::drawFilling(g, look, w, h, left + w / 2, top + h / 2);
}

// Stacks the layers upwards from `bottom`. The height of one is (340 - 40) / 5 = 60, so with the
// bottom at 150 layer 1 starts at y 90 and layer 5 at -150, exactly the upper edge of the cavity.
// The height comes from kLayers, so a partly filled mould keeps the proportions of a full one.
void drawLayers(rt::Graphics& g, int layers, double left, double bottom, double w) {
    const double h = (kBoxH - 40) / BoxPressPage::kLayers;
    for (int k = 1; k <= layers; ++k) drawLayer(g, k, left, bottom - k * h, w, h);
}

// The wooden mould (its front open, so the layers show): a frame of pale hinoki around a
// darker inside.
rt::NodePtr mould() {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;  // the tap names the mould itself
    auto& g = c->graphics;
    art::shadow(g, 12, kBoxTop + kBoxH + 6, kBoxW, 40);
    g.lineStyle(5, art::palette::kInk);
    g.beginFill(kHinoki);
    g.drawRect(kBoxLeft, kBoxTop, kBoxW, kBoxH);
    g.endFill();
    g.noLine();
    g.lineStyle(3, kHinokiShade);
    // Three grain lines, 4 apart, on the upper and the lower rail. They run at y -164, -160, -156
    // and at 156, 160, 164, which keeps them on the 20 wide frame and out of the cavity that
    // starts at -150.
    for (int i = 0; i < 3; ++i) {
        g.moveTo(kBoxLeft + 6, kBoxTop + 6 + i * 4);
        g.lineTo(kBoxLeft + kBoxW - 6, kBoxTop + 6 + i * 4);
        g.moveTo(kBoxLeft + 6, kBoxTop + kBoxH - 14 + i * 4);
        g.lineTo(kBoxLeft + kBoxW - 6, kBoxTop + kBoxH - 14 + i * 4);
    }
    g.noLine();
    g.lineStyle(3, art::palette::kInk, 0.8);
    g.beginFill(kCavity);
    g.drawRect(kBoxLeft + 20, kBoxTop + 20, kBoxW - 40, kBoxH - 40);
    g.endFill();
    g.noLine();
    // A darker strip under the upper rail gives the empty cavity depth. The fifth layer begins at
    // the same y and is 60 high, so it covers this strip when the mould is full.
    g.beginFill(0x7A5830);
    g.drawRect(kBoxLeft + 20, kBoxTop + 20, kBoxW - 40, 12);
    g.endFill();
    return c;
}

// The contents of the mould: frame 1 empty, then one more layer on each frame.
rt::NodePtr mouldContents() {
    auto def = parts::framesDef(BoxPressPage::kLayers + 1, [](rt::Graphics& g, int f) {
        if (f <= 1) {
            // Nothing yet: an empty drawing of the inside keeps the clip's box in place.
            g.noLine();
            g.beginFill(0x8A6A3A, 0.0);
            g.drawRect(kBoxLeft + 20, kBoxTop + 20, kBoxW - 40, kBoxH - 40);
            g.endFill();
            return;
        }
        // Frame f holds f - 1 layers: frame 2 is the first rice, frame 6 the full stack of five.
        drawLayers(g, f - 1, kBoxLeft + 20, kBoxTop + kBoxH - 20, kBoxW - 40);
    });
    auto c = rt::make<kit::StillClip>(def);
    // The contents lie over the mould, so they take no mouse: the tap on frame 20 has to reach the
    // mould, which holds the listener.
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

// The finished block, lifted out of the mould.
rt::NodePtr block() {
    auto c = rt::make<rt::Container>();
    c->mouseEnabled = false;
    c->mouseChildren = false;
    c->addChild(parts::deco([](rt::Graphics& g) {
        art::shadow(g, 10, kBoxTop + kBoxH - 10, kBoxW - 20, 30);
        // The same call as for the full mould, with the same edges, so the block appears exactly
        // where the layers were and the cross-fade in clickHandler() shows no jump.
        drawLayers(g, BoxPressPage::kLayers, kBoxLeft + 20, kBoxTop + kBoxH - 20, kBoxW - 40);
        g.lineStyle(4, art::palette::kInk, 0.7);
        g.drawRect(kBoxLeft + 20, kBoxTop + 20, kBoxW - 40, kBoxH - 40);
        g.noLine();
    }));
    return c;
}

rt::NodePtr fillingCursor() { return assembly_art::fillingCursor(kFillings); }

// Built on the first call and then shared by the lids made later; what a single lid does at its
// frames is added in its constructor, not here.
std::shared_ptr<const rt::ClipDef> lidDef() {
    static const std::shared_ptr<const rt::ClipDef> shared = [] {
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(LidPressClip::kStopFrame);
        def->place("instanceLid",
                   [] {
                       // The wooden lid that presses the layers, with its grip.
                       return parts::deco([](rt::Graphics& g) {
                           g.lineStyle(5, art::palette::kInk);
                           g.beginFill(kHinoki);
                           // The plate's lower edge is at y 0, so the y of a key is where the lid
                           // touches. The plate is 652 wide in a cavity of 660, which leaves 4 on
                           // either side.
                           g.drawRect(kBoxLeft + 24, -60, kBoxW - 48, 60);
                           g.drawRoundRect(kBoxLeft + kBoxW / 2 - 60, -140, 120, 84, 22);
                           g.endFill();
                           g.noLine();
                           g.beginFill(kHinokiShade);
                           g.drawRect(kBoxLeft + 30, -18, kBoxW - 60, 10);
                           g.drawRoundRect(kBoxLeft + kBoxW / 2 - 44, -128, 88, 14, 7);
                           g.endFill();
                       });
                   },
                   1, LidPressClip::kStopFrame, {1, 0, kBoxTop - 40, 1, 1, 0, 1});
        // Down into the mould and back up.
        def->key({12, 0, kBoxTop + 70, 1, 1, 0, 1});
        // The same y as on frame 12, so the lid stays down from 12 to 16. Its edge goes from -210,
        // 40 above the box, to -100, which is 50 below the top of the uppermost layer.
        def->key({16, 0, kBoxTop + 70, 1, 1, 0, 1});
        def->key({LidPressClip::kStopFrame, 0, kBoxTop - 40, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(def);
    }();
    return shared;
}

std::shared_ptr<const rt::ClipDef> pageDef() {
    static const std::shared_ptr<const rt::ClipDef> shared = [] {
        constexpr int N = BoxPressPage::kFrames;
        auto def = std::make_shared<rt::ClipDef>();
        def->frames(N);
        // Rice, filling, rice, two fillings; the lid; the tap that lifts the mould off.
        parts::stepCaption(*def, 1, texts::kRiceIntoMould, 1, 4);
        parts::stepCaption(*def, 2, texts::kFillingIntoMould, 5, 7);
        parts::stepCaption(*def, 3, texts::kRiceIntoMould, 8, 10);
        parts::stepCaption(*def, 4, texts::kFillingIntoMould, 11, 16);
        parts::stepCaption(*def, 5, texts::kBoxPressing, 17, 19);
        parts::stepCaption(*def, 6, texts::kBoxPress, 20, 20);
        parts::stepCaption(*def, 7, texts::kBoxDone, 21, N);
        def->place("hezi", [] { return mould(); }, 1, N, {1, BoxPressPage::kMouldStartX, kMouldY, 1, 1, 0, 1});
        def->place("hefan", [] { return mouldContents(); }, 1, N, {1, BoxPressPage::kMouldX, kMouldY, 1, 1, 0, 1});
        def->place("gaizi",
                   [] {
                       auto lid = rt::make<LidPressClip>();
                       lid->mouseEnabled = false;
                       lid->mouseChildren = false;
                       return lid;
                   },
                   17, 19, {17, BoxPressPage::kLidStartX, kMouldY, 1, 1, 0, 1});
        def->place("fan", [] { return block(); }, 20, N, {20, BoxPressPage::kMouldX, kMouldY, 1, 1, 0, 1});
        def->place("tool1", [] { return assembly_art::riceTool(); }, 1, N,
                   {1, BoxPressPage::kToolStartX, kToolY, 1, 1, 0, 1});
        for (int k = 0; k < 3; ++k) {
            // Copied into the factory by value, because the definition is static and its factories
            // run long after this loop has ended.
            const int look = kFillings[static_cast<size_t>(k)];
            def->place("tool" + std::to_string(k + 2), [look] { return assembly_art::fillingTool(look); }, 1, N,
                       {1, BoxPressPage::kToolStartX, kToolY, 1, 1, 0, 1});
        }
        const int stop = BoxPressPage::kScoopStopFrame;
        def->place("shaozi", [stop] { return rt::make<RiceScoopClip>(stop); }, 1, N,
                   {1, kCursorParkX, BoxPressPage::kScoopY, 1, 1, 0, 1});
        def->place("cai_mouse", [] { return fillingCursor(); }, 1, N, {1, kCursorParkX, kMouldY, 1, 1, 0, 1});
        def->place("tip_drag", [] { return parts::dragHint(); }, 1, N, {1, 0, 330, 1, 1, 0, 1}).hidden();
        def->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, N,
                   {1, BoxPressPage::kMouldX, kMouldY, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(def);
    }();
    return shared;
}

}  // namespace

LidPressClip::LidPressClip() : rt::Clip(lidDef()) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(kStopFrame, [this] {
        // Stopped before the page is stepped: the page's next frame, 19, slides this same lid
        // away, and it should leave raised rather than start another press.
        stop();
        stepPageOf(*this);
    });
}

BoxPressPage::BoxPressPage() : MakePage(pageDef()) {
    addFrameScript(1, [this] {
        stop();
        if (rt::Node* s = at("shan")) s->visible = false;
        if (auto* hint = dynamic_cast<rt::Clip*>(at("tip_drag"))) {
            hint->visible = false;
            hint->stop();
        }
        if (rt::Node* m = at("hezi")) {
            m->x = kMouldStartX;
            wpMoveFun1(*m, kMouldX);
        }
    });
    // Rice.
    addFrameScript(2, [this] { slideIn("tool1", kToolInX); });
    addFrameScript(3, [this] { scoopDrop(); });
    addFrameScript(4, [this] {
        // The scoop has finished by now, so the rice layer appears as the container leaves.
        // Fillings differ: fillingDrop() adds their layer at the moment of the drop.
        slideOut("tool1", kOutX);
        addLayer();
    });
    // First filling.
    addFrameScript(5, [this] { slideIn("tool2", kToolInX); });
    addFrameScript(6, [this] { fillingDrop(2, 1); });
    addFrameScript(7, [this] { slideOut("tool2", kOutX); });
    // Rice again, from the container brought back.
    addFrameScript(8, [this] {
        // tool1 is a single child that lives through the whole page, and frame 4 has already sent
        // it off to the left. It must be set back to the right-hand start, opaque and with its
        // `mc` shown, before it can slide in a second time; the filling tools are used once and
        // need none of this.
        auto* t = dynamic_cast<rt::Container*>(at("tool1"));
        if (!t) return;
        t->x = kToolStartX;
        t->alpha = 1;
        if (rt::Node* mc = t->getChildByName("mc")) mc->visible = true;
        wpMoveFun1(*t, kToolInX);
    });
    addFrameScript(9, [this] { scoopDrop(); });
    addFrameScript(10, [this] {
        slideOut("tool1", kOutX);
        addLayer();
    });
    // Second and third fillings.
    addFrameScript(11, [this] { slideIn("tool3", kToolInX); });
    addFrameScript(12, [this] { fillingDrop(3, 2); });
    addFrameScript(13, [this] { slideOut("tool3", kOutX); });
    addFrameScript(14, [this] { slideIn("tool4", kToolInX); });
    addFrameScript(15, [this] { fillingDrop(4, 3); });
    addFrameScript(16, [this] { slideOut("tool4", kOutX); });
    // The lid.
    addFrameScript(17, [this] {
        if (rt::Node* lid = at("gaizi")) {
            lid->x = kLidStartX;
            wpMoveFun1(*lid, kMouldX);
        }
    });
    addFrameScript(18, [this] {
        if (auto* lid = dynamic_cast<rt::Clip*>(at("gaizi"))) lid->play();
    });
    addFrameScript(19, [this] { slideOut("gaizi", kLidOutX); });
    // Unmoulding, sparkle, the block leaves.
    addFrameScript(20, [this] {
        // The block is placed opaque on this frame. Without this it would cover the mould before
        // the tap, and the fade in clickHandler() would have nothing to show.
        if (rt::Node* f = at("fan")) f->alpha = 0;
        if (rt::Node* m = at("hezi")) {
            m->addEventListener(rt::ev::Click, this, &BoxPressPage::clickHandler);
            showTapCue(*m);
        }
    });
    addFrameScript(21, [this] { playSparkleThen(1, [this] { okFun(); }); });
    addFrameScript(22, [this] { slideOut("fan", kOutX); });
    addFrameScript(23, [this] { stepRoot(); });
}

void BoxPressPage::slideIn(const char* n, double x) { wpMoveFun1(n, x); }

void BoxPressPage::slideOut(const char* n, double x) { wpMoveFun2(n, x); }

// One frame further is one layer more. The five calls, on frames 4, 6, 10, 12 and 15, take the
// contents from frame 1 to frame 6, so an added or dropped call leaves the stack out of step with
// the tools.
void BoxPressPage::addLayer() {
    if (auto* contents = dynamic_cast<rt::Clip*>(at("hefan"))) contents->nextFrame();
}

void BoxPressPage::scoopDrop() {
    auto* tool = dynamic_cast<rt::Container*>(at("tool1"));
    auto* scoop = dynamic_cast<rt::Clip*>(at("shaozi"));
    rt::Node* target = at("hezi");
    if (!tool || !scoop || !target) return;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = target;
    // Played at its fixed spot; its stop frame moves the page on, whose next frame adds
    // the rice layer.
    armCursorDrag(*tool, *scoop, 1, parts::overlapping(*scoop, *target),
                  playScoopAt(*scoop, rt::Point{kScoopX, kScoopY}), opts, 1);
}

// The cursor frame is the place of the filling in kFillings counted from 1, so it is the tool
// number less one: fillingDrop(3, 2) arms tool3 with the cucumber, which becomes layer 4. The hit
// is tested between the cursor and the mould, not the contents.
void BoxPressPage::fillingDrop(int tool, int cursorFrame) {
    auto* t = dynamic_cast<rt::Container*>(getChildByName("tool" + std::to_string(tool)));
    auto* cursor = dynamic_cast<rt::Clip*>(at("cai_mouse"));
    rt::Node* target = at("hezi");
    if (!t || !cursor || !target) return;
    DragOptions opts;
    opts.hint = at("tip_drag");
    opts.toward = target;
    armCursorDrag(
        *t, *cursor, cursorFrame, parts::overlapping(*cursor, *target),
        [this] {
            addLayer();
            okFun();
        },
        opts, 2);
}

void BoxPressPage::clickHandler(rt::Event&) {
    rt::Node* m = at("hezi");
    rt::Node* contents = at("hefan");
    rt::Node* f = at("fan");
    if (!m || !f) return;
    // Removed before the tweens start, so a second tap during the fade cannot start them again and
    // move the page on twice.
    m->removeEventListener(rt::ev::Click, this, &BoxPressPage::clickHandler);
    hideTapCue();  // the tap is taken: nothing more to do here
    rt::TweenProps out;
    out.alpha = 0;
    tweenChild(m, out, rt::Ease::QuadOut);
    tweenChild(contents, out, rt::Ease::QuadOut);
    rt::TweenProps up;
    up.alpha = 1;
    up.y = f->y - kBlockRise;
    // Three tweens run, but this one alone carries the callback, so the page moves on once. The
    // block rises from y -400 to -450 as it fades in.
    tweenChild(f, up, rt::Ease::QuadOut, [this] { func(); });
}

void BoxPressPage::func() { okFun(); }

rt::NodePtr makeBoxPressPage() { return rt::make<BoxPressPage>(); }

}  // namespace levels
