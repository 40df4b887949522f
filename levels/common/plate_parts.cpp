#include "levels/common/plate_parts.h"

#include <algorithm>

#include "kit/look_table.h"
#include "kit/still_clip.h"
#include "levels/common/art.h"
#include "levels/common/level_root.h"
#include "levels/common/make_page.h"
#include "levels/common/page_parts.h"

namespace levels::first {

rt::NodePtr plate(double width) {
    return parts::deco([width](rt::Graphics& g) {
        g.lineStyle(6, 0x9FB3C8);
        g.beginFill(0xFFFFFF);
        g.drawEllipse(-width / 2, -120, width, 240);
        g.endFill();
        g.noLine();
    });
}

rt::NodePtr pointingHand() {
    auto n = rt::make<rt::Container>();
    n->mouseEnabled = false;
    n->mouseChildren = false;
    auto& g = n->graphics;
    g.lineStyle(6, 0x7A4A2A);
    g.beginFill(0xF7D7B5);
    g.drawRoundRect(-35, -150, 70, 100, 25);
    g.drawRoundRect(-12, -70, 24, 70, 12);
    g.endFill();
    g.noLine();
    return n;
}

rt::NodePtr sauceLayer(double size) {
    auto def = parts::framesDef(kit::kSauceLooks, [size](rt::Graphics& g, int f) {
        kit::drawSauce(g, f, size, size * 2 / 3);
    });
    auto c = rt::make<kit::StillClip>(def);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
}

namespace {
void pieceBody(rt::Graphics& g, uint32_t ring, uint32_t filling) {
    g.lineStyle(5, 0x1B2A1B);
    g.beginFill(ring);
    g.drawCircle(0, 0, 50);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFDF5);
    g.drawCircle(0, 0, 38);
    g.endFill();
    g.beginFill(filling);
    g.drawCircle(0, 0, 16);
    g.endFill();
}

std::shared_ptr<const rt::ClipDef> lookPieceDef() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(kToppings03);
        for (int f = 1; f <= kToppings03; ++f) {
            d->place("instanceLook" + std::to_string(f), [f] {
                return parts::deco([f](rt::Graphics& g) {
                    g.lineStyle(4, 0x8A7A5A);
                    g.beginFill(0xFFFDF5);
                    g.drawRoundRect(-55, -30, 110, 70, 26);
                    g.endFill();
                    kit::drawTopping(g, f, 120, 40, 0, -30);
                });
            }, f, f);
        }
        d->place("jiang", [] { return sauceLayer(56); }, 1, kToppings03, {1, 0, -30, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}

std::shared_ptr<const rt::ClipDef> wrapperPieceDef() {
    static const auto def = [] {
        auto d = std::make_shared<rt::ClipDef>();
        d->frames(kWrappers);
        for (int f = 1; f <= kWrappers; ++f) {
            d->place("instanceWrapper" + std::to_string(f), [f] {
                return parts::deco([f](rt::Graphics& g) { pieceBody(g, kit::wrapperLook(f).rgb, kit::toppingLook(1).rgb); });
            }, f, f);
        }
        d->place("jiang", [] { return sauceLayer(50); }, 1, kWrappers, {1, 0, -6, 1, 1, 0, 1});
        return std::shared_ptr<const rt::ClipDef>(d);
    }();
    return def;
}
}  // namespace

LookPieceClip::LookPieceClip() : rt::Clip(lookPieceDef()) {}

unsigned levelPiNum(const rt::Node& from) {
    for (rt::Container* p = from.parent(); p; p = p->parent())
        if (auto* root = dynamic_cast<LevelRoot*>(p)) return root->piNum;
    return 1;
}

WrapperPieceClip::WrapperPieceClip() : rt::Clip(wrapperPieceDef()) {
    addFrameScript(1, [this] {
        stop();
        mouseChildren = false;
        levels::showFrame(*this, levelPiNum(*this));
    });
}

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
        parts::drawCutLines(g, pieces, w, h, std::clamp(frame - firstCutFrame, 0, pieces - 1));
    }, rt::Rect{-w / 2 - 6, -h / 2 - 8, w + 12, h + 16});
}

}  // namespace levels::first
