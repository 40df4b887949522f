#include "levels/common/wrapper_slicing_page.h"

#include <algorithm>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/clips.h"
#include "levels/common/plate_parts.h"
#include "levels/common/page_parts.h"
#include "levels/common/texts.h"
#include "runtime/runtime.h"

namespace levels::first {

namespace {

constexpr double kWorkY = -300;
constexpr double kSliceGap = 110;  // level 04's slices, centre to centre

// The zones of one cut along the vertical line at x: two (above and below) or three (with
// one in the middle), `reach` from the middle.
rt::NodePtr zonesAt(double x, int zones, double reach) {
    if (zones == 3) return parts::knifeCutZones(x, {-reach, 0, reach});
    return parts::knifeCutZones(x, {-reach, reach});
}

// Cut lines over a roll of `pieces` pieces and width `w`: as many as the page's frame is past
// its first cutting frame.
rt::NodePtr cutLines(int pieces, double w, double h, int firstCutFrame) {
    return rt::make<parts::PageFrameArt>([pieces, w, h, firstCutFrame](rt::Graphics& g, int frame) {
        int cuts = std::clamp(frame - firstCutFrame, 0, pieces - 1);
        g.lineStyle(8, 0xF6EBD9);
        for (int j = 1; j <= cuts; ++j) {
            double x = -w / 2 + w * j / pieces;
            g.moveTo(x, -h / 2 - 6);
            g.lineTo(x, h / 2 + 6);
        }
        g.noLine();
    }, rt::Rect{-w / 2 - 6, -h / 2 - 8, w + 12, h + 16});
}

// ---- level 04

std::shared_ptr<const rt::ClipDef> rollDef() {
    static const auto def = parts::framesDef(kWrappers, [](rt::Graphics& g, int f) {
        const double w = 7 * kSliceGap + 30;
        g.lineStyle(6, 0x1B2A1B);
        g.beginFill(kit::wrapperLook(f).rgb);
        g.drawRoundRect(-w / 2, -75, w, 150, 60);
        g.endFill();
        g.noLine();
    });
    return def;
}

std::shared_ptr<const rt::ClipDef> slicingDef() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        const int frames = 8;
        d->frames(frames);
        parts::addInputSurface(*d, frames);
        parts::stepCaption(*d, 1, texts::kSliceCircles, 1, frames);
        d->place("sushi", [] {
            auto c = rt::make<kit::StillClip>(rollDef());
            c->mouseEnabled = false;
            c->mouseChildren = false;
            c->addChild(cutLines(7, 7 * kSliceGap, 150, 1));
            return c;
        }, 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
        for (int k = 1; k <= 7; ++k) {
            d->place("ss" + std::to_string(k), [] { return rt::make<WrapperPieceClip>(); }, 1, frames,
                     {1, (k - 4) * kSliceGap, kWorkY + 150, 1, 1, 0, 1});
        }
        for (int j = 1; j <= 6; ++j)
            d->place("hit_mc1", [j] { return zonesAt((j - 3.5) * kSliceGap, 2, 150); }, j, j,
                     {1, 0, kWorkY, 1, 1, 0, 1});
        d->place("sb", [] { return parts::knife(); }, 1, frames, {1, 430, kWorkY - 150, 1, 1, 0, 1});
        d->place("shan", [] { return rt::make<SmallSparkleClip>(); }, 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

// ---- level 05

rt::NodePtr item(bool whole) {
    auto c = rt::make<rt::Container>();
    c->mouseChildren = false;
    c->graphics.lineStyle(6, 0x8A4A2A);
    c->graphics.beginFill(0xF08A5D);
    c->graphics.drawRoundRect(-210, -60, 420, 120, 40);
    c->graphics.endFill();
    c->graphics.noLine();
    if (whole) c->addChild(parts::caption(texts::tr(texts::kLiftUp), 110));
    else c->addChild(cutLines(4, 420, 120, 3));
    return c;
}

std::shared_ptr<const rt::ClipDef> placeAndSliceDef() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        const int frames = ThreeZonePlaceAndSlicePage::kLastCutFrame;
        d->frames(frames);
        parts::addInputSurface(*d, frames);
        parts::stepCaption(*d, 1, texts::kLiftAndSliceThree, 1, frames);
        d->place("instanceBoard", [] {
            return parts::deco([](rt::Graphics& g) {
                g.lineStyle(4, 0x8A6A3A, 0.6);
                g.beginFill(0xE9C99A, 0.6);
                g.drawRoundRect(-400, -160, 800, 320, 30);
                g.endFill();
                g.noLine();
            });
        }, 1, frames, {1, ThreeZonePlaceAndSlicePage::kPlacedX, kWorkY, 1, 1, 0, 1});
        // The item, low in the tool area: a lift of 140 or more puts it above the line.
        d->place("tool1", [] { return item(true); }, 1, 2, {1, 1050, 560, 1, 1, 0, 1});
        d->place("instancePlaced", [] {
            auto c = item(false);
            c->mouseEnabled = false;
            return c;
        }, 3, frames, {1, ThreeZonePlaceAndSlicePage::kPlacedX, kWorkY, 1, 1, 0, 1});
        for (int j = 1; j <= 3; ++j)
            d->place("hit_mc1", [j] { return zonesAt(ThreeZonePlaceAndSlicePage::kPlacedX - 210 + 105.0 * j, 3, 140); }, 2 + j,
                     2 + j, {1, 0, kWorkY, 1, 1, 0, 1});
        d->place("sb", [] { return parts::knife(); }, 1, frames, {1, 430, kWorkY - 150, 1, 1, 0, 1});
        d->place("tip_drag", [] { return parts::dragHint(); }, 1, frames, {1, 0, 420, 1, 1, 0, 1}).hidden();
        d->place("shan", [] { return rt::make<BigSparkleClip>(); }, 1, frames, {1, 0, kWorkY, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

void showPiNum(MakePage& page) {
    if (auto* roll = dynamic_cast<rt::Clip*>(page.getChildByName("sushi")))
        levels::showFrame(*roll, levelPiNum(*roll));
}

}  // namespace

// ---------------------------------------------------------------- level 04

WrapperSlicingPage::WrapperSlicingPage() : KnifeStrokePage(slicingDef(), kLastCutFrame, 2) {
    addFrameScript(1, [this] {
        showPiNum(*this);
        stop();
        // The slices show one by one as they are cut.
        for (int k = 1; k <= 7; ++k)
            if (rt::Node* s = getChildByName("ss" + std::to_string(k))) s->visible = false;
        if (rt::Node* h = getChildByName("hit_mc1")) h->visible = false;
        slideRollIn(kStartX, [this] { comFun(); });
        armStroke();
    });
    addFrameScript(2, [this] {
        cutOff(1);
        showPiNum(*this);
    });
    for (int f = 3; f <= 6; ++f) addFrameScript(f, [this, f] { cutOff(f - 1); });
    addFrameScript(7, [this] {
        cutOff(6);
        cutOff(7);
    });
    addFrameScript(8, [this] { stepRoot(); });
}

void WrapperSlicingPage::cutOff(int piece) {
    auto* p = dynamic_cast<rt::Container*>(getChildByName("ss" + std::to_string(piece)));
    if (!p) return;
    p->visible = true;
    if (rt::Node* j = p->getChildByName("jiang")) j->visible = false;
}

// The hit zones of the roll show once it has arrived; strokes count before that.
void WrapperSlicingPage::comFun() {
    if (rt::Node* h = getChildByName("hit_mc1")) h->visible = true;
}

void WrapperSlicingPage::closeAfterLastCut() {
    if (auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"))) s->play();
}

// ---------------------------------------------------------------- level 05

ThreeZonePlaceAndSlicePage::ThreeZonePlaceAndSlicePage() : KnifeStrokePage(placeAndSliceDef(), kLastCutFrame, 3) {
    addFrameScript(1, [this] {
        stop();
        if (rt::Node* t = getChildByName("tool1")) wpMoveFun1(*t, kPlacedX);
    });
    addFrameScript(2, [this] {
        rt::Node* t = getChildByName("tool1");
        if (!t) return;
        DragOptions opts;
        opts.hint = getChildByName("tip_drag");
        opts.hintHide = HintHide::OnPress;
        Home home = parts::armLiftAway(*this, *t, kLiftLine, opts, 2);
        tool1_x = home.x;
        tool1_y = home.y;
    });
    addFrameScript(3, [this] {
        stop();
        armStroke();
    });
}

// The sparkle announces once per play and is not played again, so the listener stays.
void ThreeZonePlaceAndSlicePage::closeAfterLastCut() {
    auto* s = dynamic_cast<rt::Clip*>(getChildByName("shan"));
    if (!s) return;
    s->addEventListener(kShanOver, this, &ThreeZonePlaceAndSlicePage::shanOver);
    s->gotoAndPlay(2);
}

void ThreeZonePlaceAndSlicePage::shanOver(rt::Event&) { stepRoot(); }

rt::NodePtr makeWrapperSlicingPage() { return rt::make<WrapperSlicingPage>(); }
rt::NodePtr makeThreeZonePlaceAndSlicePage() { return rt::make<ThreeZonePlaceAndSlicePage>(); }

}  // namespace levels::first
